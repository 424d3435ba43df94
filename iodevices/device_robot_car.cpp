// The stepper-motor robot car: each port change steps it when its stepper patterns moved; its
// status panel has no update renderer, so a stepper hint draws it whole.
#include <cmath>
#include <cstdio>

#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"
#include "iodevices/plot_doc.h"

namespace {

constexpr int H = kCellHeight;
constexpr double kDegreesPerRadian = 57.29577951471995;
constexpr std::uint32_t kPanel = 0xE0E0E0;
constexpr std::uint32_t kBlue = 0xFF0000;

std::string Level(const char* head, const std::string& name, bool level) {
  return head + name + (level ? "=1" : "=0");
}

// A negative pattern means none is known and is shown as xx; otherwise the number itself is
// printed.
std::string Pattern(const char* head, const std::string& name, std::int32_t pattern) {
  return head + name + (pattern < 0 ? std::string("=xx") : "=" + std::to_string(pattern));
}

int Truncated(double value) {
  // Converting a NaN, an infinity or a value too large for int is undefined in C++, so these
  // become 0 before the cast. The cast drops the fraction, hence callers add 0.5: 12.6 becomes
  // 13.1 and then 13.
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(value);
}

// Null when there is no plot or the first one is of another type, so Step and Reset must accept a
// null plot.
CPlotDoc* FirstPlot() { return dynamic_cast<CPlotDoc*>(GetFirstPlotDoc()); }

}  // namespace

std::unique_ptr<IODeviceModel> MakeRobotCarModel(CIODoc& doc) {
  return std::make_unique<RobotCarDeviceModel>(doc);
}

bool RobotCarDeviceModel::IsAttached() const {
  // Both steppers are required; the sensors are optional and don't count.
  return !Slots().robot.leftStepper.name.empty() && !Slots().robot.rightStepper.name.empty();
}

bool RobotCarDeviceModel::UsesPort(std::int32_t hint) const {
  const auto address = static_cast<std::uint32_t>(hint);
  return address == Slots().robot.leftStepper.address ||
         address == Slots().robot.rightStepper.address;
}

void RobotCarDeviceModel::OnPortChange(std::int32_t, std::uint32_t nowNs) {
  // The changed port is ignored: the car gets the slot and the time on each port change and finds
  // out for itself whether a pattern moved.
  car_.Step(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::OnReset(std::uint32_t nowNs) {
  car_.Reset(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, 0, UsesPort(planner.Hint()), 2 * kCellHeight);
  // Applies to the placement just made, so it has to follow Place. Draw has a single form that
  // paints the whole panel, which would be wrong for a partial update.
  planner.DrawLastWholeUnlessSkipped();
  planner.Count(2);
}

void RobotCarDeviceModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawRobotCarStatus(s, place.x, y);
}

// The steppers' masks are the nibbles their page boxes chose.
void RobotCarDeviceModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  RobotCarSlot& r = draft.devices.robot;
  // The table holds references into the draft, so the loop below resolves each sensor in place and
  // differs only in the message.
  const struct {
    PinBinding& sensor;
    const char* literal;
  } sensors[] = {
      {r.backSensor, " is not a valid I/O port for the Back Sensor"},
      {r.frontSensor, " is not a valid I/O port for the Front Sensor"},
      {r.leftSlotSensor, " is not a valid I/O port for the Left Slot Sensor"},
      {r.rightSlotSensor, " is not a valid I/O port for the Right Slot Sensor"},
      {r.leftTrackSensor, " is not a valid I/O port for the Left Track Sensor"},
      {r.rightTrackSensor, " is not a valid I/O port for the Right Track Sensor"},
  };
  for (const auto& s : sensors)
    check.CheckOrReject(s.sensor.name, s.sensor.address, s.sensor.mask, s.literal);
  // Receives the mask found for the port name and is then dropped. Passing the steppers' own masks
  // would overwrite the nibble chosen on the page.
  std::uint8_t stepperMask = 0;
  check.CheckOrReject(r.leftStepper.name, r.leftStepper.address, stepperMask,
                      " is not a valid I/O port for the Left Stepper");
  check.CheckOrReject(r.rightStepper.name, r.rightStepper.address, stepperMask,
                      " is not a valid I/O port for the Right Stepper");
}

void RobotCarDeviceModel::StorePage(SheetPages& draft, IoPageCheck& check) {
  RobotCarSlot& r = draft.devices.robot;
  // Integer division rounds the limit down: 50 steps allow 12 slots, so 20 slots become 12 with a
  // warning.
  if (r.slotCount > r.steps / 4) {
    r.slotCount = r.steps / 4;
    check.Say(
        "Warning: the slotted-wheel sensors can have a \nmaximum of one-fourth the slots as "
        "steps.\nThe number of slots has been reduced.");
  }
}

// Takes the names from the slot and the values from the car's state, so it shows what the last
// step recorded and reads no port itself.
void RobotCarDeviceModel::DrawRobotCarStatus(IoSchematics& sc, int x, int& y) const {
  const RobotCarSlot& slot = Slots().robot;
  const RobotCarState& s = Car().State();
  // The box starts 15 above the row line and is painted first, since it would cover text drawn
  // before it.
  sc.Canvas().Box({x, y - 15, x + 144, y - 15 + 86}, kPanel, kPanel);
  const auto text = [&](int dx, int dy, const std::string& t, std::uint32_t color = kBlack) {
    sc.Canvas().Text(x + dx, y + dy, t, color);
  };
  text(5, -5, "Steppers:");
  text(5, 7, Pattern("L: ", slot.leftStepper.name, s.previousLeft));
  text(5, 19, Pattern("R: ", slot.rightStepper.name, s.previousRight));
  text(5, 33, "Bumpers:");
  text(5, 45, Level("B: ", slot.backSensor.name, s.lastBack));
  text(5, 57, Level("F: ", slot.frontSensor.name, s.lastFront));
  text(72, -5, "Slot Sensors:");
  // Slot and track sensors appear only when a pin is named, whereas the bumper lines are always
  // printed.
  if (!slot.leftSlotSensor.name.empty())
    text(72, 7, Level("L: ", slot.leftSlotSensor.name, s.lastLeftSlot));
  if (!slot.rightSlotSensor.name.empty())
    text(72, 19, Level("R: ", slot.rightSlotSensor.name, s.lastRightSlot));
  text(72, 33, "Track Sensors:");
  if (!slot.leftTrackSensor.name.empty())
    text(72, 45, Level("L: ", slot.leftTrackSensor.name, s.lastLeftTrack));
  if (!slot.rightTrackSensor.name.empty())
    text(72, 57, Level("R: ", slot.rightTrackSensor.name, s.lastRightTrack));
  char line[64];
  std::snprintf(line, sizeof line, "(x,y)=%d,%d", Truncated(s.x + s.R + 0.5),
                Truncated(s.y + s.R + 0.5));
  text(5, 69, line, kBlue);
  int heading = Truncated(s.theta * kDegreesPerRadian + 0.5);
  // Rounding can reach a full turn: 359.7 degrees plus 0.5 truncates to 360, which is shown as 0.
  if (heading == 360) heading = 0;
  std::snprintf(line, sizeof line, "Head=%d", heading);
  text(88, 69, line, kBlue);
  // Matches the height of two cells given to the planner in Place.
  y += 2 * H;
}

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

std::string Pattern(const char* head, const std::string& name, std::int32_t pattern) {
  return head + name + (pattern < 0 ? std::string("=xx") : "=" + std::to_string(pattern));
}

int Truncated(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(value);
}

CPlotDoc* FirstPlot() { return dynamic_cast<CPlotDoc*>(GetFirstPlotDoc()); }

}  // namespace

std::unique_ptr<IODeviceModel> MakeRobotCarModel(CIODoc& doc) {
  return std::make_unique<RobotCarDeviceModel>(doc);
}

bool RobotCarDeviceModel::IsAttached() const {
  return !Slots().robot.leftStepper.name.empty() && !Slots().robot.rightStepper.name.empty();
}

bool RobotCarDeviceModel::UsesPort(std::int32_t hint) const {
  const auto address = static_cast<std::uint32_t>(hint);
  return address == Slots().robot.leftStepper.address ||
         address == Slots().robot.rightStepper.address;
}

void RobotCarDeviceModel::OnPortChange(std::int32_t, std::uint32_t nowNs) {
  car_.Step(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::OnReset(std::uint32_t nowNs) {
  car_.Reset(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, 0, UsesPort(planner.Hint()), 2 * kCellHeight);
  planner.DrawLastWholeUnlessSkipped();
  planner.Count(2);
}

void RobotCarDeviceModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawRobotCarStatus(s, place.x, y);
}

void RobotCarDeviceModel::LoadPage(SheetPages& pages) {
  const RobotCarSlot& r = Slots().robot;
  StepperPage& s = pages.stepper;
  s.back = r.backSensor;
  s.front = r.frontSensor;
  s.leftStepper = r.leftStepper;
  s.rightStepper = r.rightStepper;
  s.leftSlot = r.leftSlotSensor;
  s.rightSlot = r.rightSlotSensor;
  s.leftTrack = r.leftTrackSensor;
  s.rightTrack = r.rightTrackSensor;
  s.type = r.type;
  s.analog = r.analog;
  s.steps = r.steps;
  s.maxSpeed = r.maxSpeed;
  s.slotCount = r.slotCount;
  s.tireCircumference = r.tireCircumference;
  s.wheelbase = r.wheelbase;
  s.carLength = r.carLength;
  s.arenaSize = r.arenaSize;
  s.wallBounce = r.wallBounce;
}

void RobotCarDeviceModel::CheckPage(SheetPages& pages, IoPageCheck& check) {
  StepperPage& s = pages.stepper;
  RobotCarSlot& r = Slots().robot;
  const struct {
    std::string& field;
    PinBinding& slot;
    const char* literal;
  } sensors[] = {
      {s.back.name, r.backSensor, " is not a valid I/O port for the Back Sensor"},
      {s.front.name, r.frontSensor, " is not a valid I/O port for the Front Sensor"},
      {s.leftSlot.name, r.leftSlotSensor, " is not a valid I/O port for the Left Slot Sensor"},
      {s.rightSlot.name, r.rightSlotSensor, " is not a valid I/O port for the Right Slot Sensor"},
      {s.leftTrack.name, r.leftTrackSensor, " is not a valid I/O port for the Left Track Sensor"},
      {s.rightTrack.name, r.rightTrackSensor,
       " is not a valid I/O port for the Right Track Sensor"},
  };
  for (const auto& sensor : sensors)
    check.CheckOrReject(sensor.field, sensor.slot.address, sensor.slot.mask, sensor.literal);
  std::uint8_t stepperMask = 0;
  check.CheckOrReject(s.leftStepper.name, r.leftStepper.address, stepperMask,
                      " is not a valid I/O port for the Left Stepper");
  check.CheckOrReject(s.rightStepper.name, r.rightStepper.address, stepperMask,
                      " is not a valid I/O port for the Right Stepper");
}

void RobotCarDeviceModel::StorePage(SheetPages& pages, IoPageCheck& check) {
  const StepperPage& s = pages.stepper;
  RobotCarSlot& r = Slots().robot;
  r.type = s.type;
  r.backSensor.name = s.back.name;
  r.frontSensor.name = s.front.name;
  r.leftStepper.name = s.leftStepper.name;
  r.rightStepper.name = s.rightStepper.name;
  r.leftSlotSensor.name = s.leftSlot.name;
  r.rightSlotSensor.name = s.rightSlot.name;
  r.arenaSize = s.arenaSize;
  r.tireCircumference = s.tireCircumference;
  r.carLength = s.carLength;
  r.slotCount = s.slotCount;
  r.wheelbase = s.wheelbase;
  r.leftStepper.mask = s.leftStepper.mask;
  r.rightStepper.mask = s.rightStepper.mask;
  r.steps = s.steps;
  r.maxSpeed = s.maxSpeed;
  r.analog = s.analog;
  if (r.slotCount > r.steps / 4) {
    r.slotCount = r.steps / 4;
    check.Say(
        "Warning: the slotted-wheel sensors can have a \nmaximum of one-fourth the slots as "
        "steps.\nThe number of slots has been reduced.");
  }
  r.leftTrackSensor.name = s.leftTrack.name;
  r.rightTrackSensor.name = s.rightTrack.name;
  r.wallBounce = s.wallBounce;
}

void RobotCarDeviceModel::DrawRobotCarStatus(IoSchematics& sc, int x, int& y) const {
  const RobotCarSlot& slot = Slots().robot;
  const RobotCarState& s = Car().State();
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
  if (heading == 360) heading = 0;
  std::snprintf(line, sizeof line, "Head=%d", heading);
  text(88, 69, line, kBlue);
  y += 2 * H;
}

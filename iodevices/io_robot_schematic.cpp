// The robot car's status panel in the I/O window.
#include <cmath>
#include <cstdio>

#include "iodevices/io_doc.h"
#include "iodevices/io_schematics.h"

namespace {
constexpr int H = kCellHeight;
constexpr double kDegreesPerRadian = 57.29577951471995;
constexpr std::uint32_t kPanel = 0xE0E0E0;
// Blue is the top byte, as colours are 0x00BBGGRR.
constexpr std::uint32_t kBlue = 0xFF0000;

std::string Level(const char* head, const std::string& name, bool level) {
  return head + name + (level ? "=1" : "=0");
}

// A negative pattern shows as "=xx"; with head "L: ", name "PB" and pattern 5 the text is "L:
// PB=5".
std::string Pattern(const char* head, const std::string& name, std::int32_t pattern) {
  return head + name + (pattern < 0 ? std::string("=xx") : "=" + std::to_string(pattern));
}

// Converting a double outside int's range is undefined, so NaN, infinities and magnitudes above
// 1e9 become 0. The limit also bounds the digits, so both coordinates fit the 64-character line.
int Truncated(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(value);
}
}  // namespace

// Draws the panel from the robot's present state, with text offsets counted from x and y; the box
// reaches from 15 above y to 71 below. y then moves down two cells for whatever the caller draws
// next.
void IoSchematics::DrawRobotCarStatus(int x, int& y) {
  const RobotCarSlot& slot = doc_.Devices.robot;
  const RobotCarState& s = doc_.Robot().State();
  canvas_.Box({x, y - 15, x + 144, y - 15 + 86}, kPanel, kPanel);
  const auto text = [&](int dx, int dy, const std::string& t, std::uint32_t color = kBlack) {
    canvas_.Text(x + dx, y + dy, t, color);
  };
  text(5, -5, "Steppers:");
  text(5, 7, Pattern("L: ", slot.leftStepper.name, s.previousLeft));
  text(5, 19, Pattern("R: ", slot.rightStepper.name, s.previousRight));
  text(5, 33, "Bumpers:");
  text(5, 45, Level("B: ", slot.backSensor.name, s.lastBack));
  text(5, 57, Level("F: ", slot.frontSensor.name, s.lastFront));
  text(72, -5, "Slot Sensors:");
  // An empty name means the sensor is not connected: its line is left out, while the heading above
  // stays.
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
  // Adding 0.5 before the cut rounds to the nearest whole number, so 12.6 shows as 13.
  std::snprintf(line, sizeof line, "(x,y)=%d,%d", Truncated(s.x + s.R + 0.5),
                Truncated(s.y + s.R + 0.5));
  text(5, 69, line, kBlue);
  int heading = Truncated(s.theta * kDegreesPerRadian + 0.5);
  // Rounding can reach a full turn: 359.6 degrees becomes 360 and is shown as 0.
  if (heading == 360) heading = 0;
  std::snprintf(line, sizeof line, "Head=%d", heading);
  text(88, 69, line, kBlue);
  y += 2 * H;
}

// The stepper-motor robot car on its map: stepper patterns decoded on the half-step ring move
// and turn the car, bumpers, slot and track sensors report on port pins, the pose can go to five
// A/D inputs, and the field and the car's path are drawn into the first plot document.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "iodevices/io_device_table.h"

class CPlotDoc;

// The C standard's example generator: 15-bit values, seed 1.
class RobotRandom {
 public:
  int operator()() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ / 65536u) % 32768u);
  }

 private:
  std::uint32_t next_ = 1;
};

struct RobotCarState {
  RobotCarState() { world.fill(' '); }
  double x = 0, y = 0, theta = 0;
  double rightWheel = 0, leftWheel = 0;
  std::int32_t previousLeft = -1, previousRight = -1;
  // The left pattern the last run read: a set-up starts from it, as the rotor stays where the
  // last pattern left it whatever the port reads after a reset.
  std::int32_t lastLeftRead = -1;
  bool illegalPattern = false, frontHit = false, backHit = false;
  bool lastFront = false, lastBack = false, lastLeftSlot = false, lastRightSlot = false;
  bool lastLeftTrack = false, lastRightTrack = false;
  double d = 0, wheelStep = 0, R = 500, L = 0, W = 0, halfW = 0;
  std::uint32_t slotCount = 0, steps = 0;
  double a = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, fullStep = 0;
  std::uint32_t penWidth = 5;
  std::uint32_t minStepInterval = 0;  // ns
  std::uint32_t lastStepTime = 0;     // ns
  bool analog = false;
  std::uint32_t mapWidth = 99;
  std::array<char, kMapCells> world;
};

// The step from the previous pattern to the new one on the ring 5, 4, 6, 2, 10, 8, 9, 1:
// -2..2, or nothing for a pair that is not a legal transition.
std::optional<int> DecodeStepperStep(std::int32_t previous, std::int32_t next);
double LawOfCosines(double a, double angle, double b);

class RobotCarModel {
 public:
  // The set-up at every simulation reset (and at the first step).
  void Reset(const RobotCarSlot& slot, CPlotDoc* plot, std::uint32_t nowNs);
  // One model run: a step event when the patterns moved.
  void Step(const RobotCarSlot& slot, CPlotDoc* plot, std::uint32_t nowNs);
  const RobotCarState& State() const { return state_; }
  RobotCarState& MutableState() { return state_; }
  void SetRandom(std::function<int()> random) { random_ = std::move(random); }

  char MapCellAt(double x, double y) const;
  bool IsObstacle(double x, double y) const;
  int BlockedSides(double x, double y) const;
  bool IsTrackCell(double x, double y) const;

 private:
  void Geometry(const RobotCarSlot& slot);
  void Output(const PinBinding& pin, bool value, bool& last);
  // The car's line in plot units: from the axle's middle to the front bumper.
  std::array<std::int32_t, 4> CarLine() const;
  void MoveCarLine(CPlotDoc* plot) const;
  void AnalogInputs() const;
  void SensorPoints(double x, double y, double theta, double points[4][2]) const;

  RobotCarState state_;
  std::function<int()> random_ = RobotRandom();
};

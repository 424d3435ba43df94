/*
 * Simulates a car with two stepper-driven wheels whose coils are read from port pins. Step turns
 * each change of the coil patterns into half steps, looks the pair up in a motion table and tests
 * the new place against the map. It then writes the sensor pins and moves the car's line in the
 * plot. Reset loads the settings and the map, finds the start cell and draws the field; Step calls
 * it when no earlier left pattern is known. Both work on one state record, in which a previous
 * pattern of -1 means none was read yet.
 */
#include "iodevices/robot_car.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/pin_interrupts.h"
#include "engine/front_end_values.h"
#include "iodevices/plot_doc.h"

namespace {

// The constants as the car's program has always used them.
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.283185307;
constexpr double kHalfPi = 1.57079632675;
constexpr double kUnitsPerRadian = 162.97466173075898;  // 512 / pi
constexpr double kInversePi = 0.31830988619288864;

// The coil patterns in half-step order, closed to a ring; two places along is a full step. From 5,
// pattern 4 is +1, 6 is +2, 1 is -1 and 9 is -2.
constexpr std::array<std::int32_t, 8> kRing = {5, 4, 6, 2, 10, 8, 9, 1};

enum class Travel { None, HalfStep, FullStep, C1, C2, C3, C4 };
struct Motion {
  int left, right;
  int turn;  // in units of a
  Travel travel;
  int direction;   // +1 forward, -1 backward
  bool alongNew;   // along the new heading, else the old one
};
// One row for each pair of wheel steps from -2 to 2 except 0, 0, which Step handles before the
// lookup. The turn is right minus left: 2 and -1 give -3, a turn to the right. A new row must keep
// that rule.
constexpr Motion kMotions[] = {
    {2, 2, 0, Travel::FullStep, 1, false},  {-2, -2, 0, Travel::FullStep, -1, false},
    {1, 1, 0, Travel::HalfStep, 1, false},  {-1, -1, 0, Travel::HalfStep, -1, false},
    {2, -2, -4, Travel::None, 0, false},    {-2, 2, 4, Travel::None, 0, false},
    {1, -1, -2, Travel::None, 0, false},    {-1, 1, 2, Travel::None, 0, false},
    {2, 0, -2, Travel::C2, 1, true},        {0, 2, 2, Travel::C2, 1, true},
    {-2, 0, 2, Travel::C2, -1, true},       {0, -2, -2, Travel::C2, -1, true},
    {1, 0, -1, Travel::C1, 1, true},        {0, 1, 1, Travel::C1, 1, true},
    {-1, 0, 1, Travel::C1, -1, true},       {0, -1, -1, Travel::C1, -1, true},
    {2, 1, -1, Travel::C4, 1, true},        {1, 2, 1, Travel::C4, 1, true},
    {-2, -1, 1, Travel::C4, -1, true},      {-1, -2, -1, Travel::C4, -1, true},
    {2, -1, -3, Travel::C3, 1, true},       {-1, 2, 3, Travel::C3, 1, true},
    {-2, 1, 3, Travel::C3, -1, true},       {1, -2, -3, Travel::C3, -1, true},
};

// The colour of a map cell in the plot, or none.
std::optional<std::uint32_t> CellColor(char cell) {
  static constexpr std::array<std::uint32_t, 10> kDigits = {
      0x808080, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF,
      0x008080, 0x808000, 0x008000, 0x800000, 0x000080};
  if (cell >= '0' && cell <= '9') return kDigits[static_cast<std::size_t>(cell - '0')];
  if (cell >= 0x41 && cell <= 0x7A) return 0x000000;
  return std::nullopt;
}

// Corrects by one turn at most, so the angle must lie within a turn of the range 0 to kTwoPi.
// Exactly kTwoPi is left as it is.
double Normalised(double angle) {
  if (angle < 0) angle += kTwoPi;
  if (angle > kTwoPi) angle -= kTwoPi;
  return angle;
}

// A double that a file's settings may make anything, as an int for the plot.
std::int32_t ToPlotUnits(double value) {
  // Converting a double that does not fit the integer is undefined in C++, so the limits are
  // tested before the cast.
  if (!std::isfinite(value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<std::int32_t>(value);
}

// An A/D input from a pose value: 0..1023, else 1023.
std::uint32_t AdcValue(double value) {
  if (!std::isfinite(value) || value <= -1 || value >= 1024) return 1023;
  return static_cast<std::uint32_t>(value < 0 ? 0.0 : value);
}

// A map index from a field position: truncated toward zero, read unsigned and limited to 99;
// what would be negative after truncation, or is no number, is 99.
std::size_t CellIndex(double v) {
  if (!std::isfinite(v) || v <= -1 || v >= 99) return 99;
  return static_cast<std::size_t>(v < 0 ? 0.0 : v);
}
std::size_t CellColumn(const RobotCarState& s, double x) {
  return CellIndex((x + s.R) * s.mapWidth * 0.5 / s.R);
}
// Rows count downward while y counts upward: with R 500 and a map width of 10, y = 500 is row 0
// and y = 0 is row 5.
std::size_t CellRow(const RobotCarState& s, double y) {
  return CellIndex((s.R - y) * s.mapWidth * 0.5 / s.R);
}

std::int32_t StepperPattern(const PinBinding& pin) {
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  // The motor sits on either half of the port: 0xA5 gives 10 with mask 0xF0 and 5 with any other
  // mask.
  return pin.mask == 0xF0 ? (value >> 4) & 0x0F : value & 0x0F;
}

}  // namespace

// Finds the previous pattern on the ring and tries the places one and two away on both sides.
// There is no answer for a jump of three or four places, or when the previous pattern is not on
// the ring, such as 0 after the coils were off.
std::optional<int> DecodeStepperStep(std::int32_t previous, std::int32_t next) {
  // An unchanged pattern is no step, whatever it is (coils switched off included).
  if (next == previous) return 0;
  for (int i = 0; i < 8; ++i) {
    if (kRing[static_cast<std::size_t>(i)] != previous) continue;
    for (int step : {1, 2, -1, -2})
      if (kRing[static_cast<std::size_t>((i + step + 8) % 8)] == next) return step;
    return std::nullopt;
  }
  return std::nullopt;
}

double LawOfCosines(double a, double angle, double b) {
  // Rounding at a tiny angle can leave the square just below zero, and its root would be no
  // number.
  const double square = a * a + b * b - 2 * a * b * std::cos(angle);
  return square < 0 ? 0.0 : std::sqrt(square);
}

char RobotCarModel::MapCellAt(double x, double y) const {
  const RobotCarState& s = state_;
  // The map is stored column by column, so the column is multiplied by the side.
  return s.world[CellColumn(s, x) * kMapSide + CellRow(s, y)];
}

bool RobotCarModel::IsObstacle(double x, double y) const {
  const double R = state_.R;
  // Tested before the map lookup, because CellIndex would turn a place outside into an edge cell.
  if (x > R || y > R || x < -R || y < -R) return true;
  return static_cast<unsigned char>(MapCellAt(x, y)) >= 0x41;
}

// Tells which way the wall at a point runs: bit 2 when an obstacle continues in a neighbouring
// column, bit 1 when it continues in a neighbouring row. Step mirrors the heading by these bits. A
// point outside the field gives 0, so leaving the field does not turn the car by itself.
int RobotCarModel::BlockedSides(double x, double y) const {
  const RobotCarState& s = state_;
  if (x > s.R || y > s.R || x < -s.R || y < -s.R) return 0;
  const std::size_t column = CellColumn(s, x), row = CellRow(s, y);
  const auto obstacle = [&](std::size_t c, std::size_t r) {
    return static_cast<unsigned char>(s.world[c * kMapSide + r]) >= 0x41;
  };
  int sides = 0;
  if ((column > 1 && obstacle(column - 1, row)) || (column < 99 && obstacle(column + 1, row)))
    sides |= 2;
  if ((row > 1 && obstacle(column, row - 1)) || (row < 99 && obstacle(column, row + 1)))
    sides |= 1;
  return sides;
}

bool RobotCarModel::IsTrackCell(double x, double y) const {
  const char cell = MapCellAt(x, y);
  return cell >= '0' && cell <= '9';
}

void RobotCarModel::Geometry(const RobotCarSlot& slot) {
  RobotCarState& s = state_;
  s.steps = slot.steps;
  // The way of one half step, with two half steps to each motor step: a circumference of 400 and
  // 200 steps give 1. Zero steps leave the car without motion.
  s.d = s.steps ? slot.tireCircumference * 0.5 / s.steps : 0.0;
  s.wheelStep = s.steps ? kPi / s.steps : 0.0;
  // Only a damaged file holds an arena below 2; it gets the default field.
  s.R = slot.arenaSize / 2 == 0 ? 500.0 : static_cast<double>(slot.arenaSize / 2);
  s.L = slot.carLength;
  s.W = slot.wheelbase;
  s.halfW = s.W / 2;
  s.slotCount = slot.slotCount;
  // The heading change for one half step of difference between the wheels; the table's turns are
  // multiples of it.
  s.a = s.W != 0.0 ? s.d / s.W : 0.0;
  // Straight distances covered by the car's centre as it swings about a turning point. That point
  // is the standing wheel, W/2 away, for c1 and c2. It lies W/6 from the centre when the wheels go
  // 2 and -1, and 1.5 W away when they go 2 and 1.
  s.c1 = LawOfCosines(s.halfW, s.a, s.halfW);
  s.c2 = LawOfCosines(s.halfW, 2 * s.a, s.halfW);
  s.c3 = LawOfCosines(s.W / 6, 3 * s.a, s.W / 6);
  s.c4 = LawOfCosines(1.5 * s.W, s.a, 1.5 * s.W);
  s.fullStep = 2 * s.d;
  const double pen = s.W * 100 / s.R;
  // Limited to 2 through 1000 before the cast: W 100 with R 500 gives 20.
  s.penWidth = std::isfinite(pen) && pen > 2 ? static_cast<std::uint32_t>(std::min(pen, 1000.0)) : 2;
  // In nanoseconds, as Step divides by 1000 to report microseconds: 200 steps and a maxSpeed of 5
  // give 1000000. Zero in either setting means no limit.
  s.minStepInterval =
      s.steps && slot.maxSpeed ? 1000000000u / s.steps / slot.maxSpeed : 0u;
  s.analog = slot.analog != 0;
  // Kept within 1 to 99, since Reset divides by it.
  s.mapWidth = slot.mapWidth == 0 || slot.mapWidth > 99 ? 99 : slot.mapWidth;
}

void RobotCarModel::SensorPoints(double x, double y, double theta, double p[4][2]) const {
  const RobotCarState& s = state_;
  // Fr, Fl, Pr, Pl.
  const double plx = x + s.halfW * std::cos(theta + kHalfPi), ply = y + s.halfW * std::sin(theta + kHalfPi);
  const double prx = x + s.halfW * std::cos(theta - kHalfPi), pry = y + s.halfW * std::sin(theta - kHalfPi);
  const double fx = s.L * std::cos(theta), fy = s.L * std::sin(theta);
  // The order is relied on: Step counts the first two points as front hits and the last two as
  // back hits.
  p[0][0] = prx + fx, p[0][1] = pry + fy;
  p[1][0] = plx + fx, p[1][1] = ply + fy;
  p[2][0] = prx, p[2][1] = pry;
  p[3][0] = plx, p[3][1] = ply;
}

// Writes the pin only when the value changes, and reads the port first to keep its other bits.
// InputPinChanged follows the write and gets the new byte. The last value is noted even for a pin
// without a name, so Step still sees the change.
void RobotCarModel::Output(const PinBinding& pin, bool value, bool& last) {
  if (!pin.name.empty() && value != last) {
    std::uint8_t port = 0;
    PeekByte(pin.address, port);
    port = value ? (port | pin.mask) : (port & ~pin.mask);
    PokeByte(pin.address, port);
    InputPinChanged(pin.address, port, pin.mask);
  }
  last = value;
}

// Maps the field from -R to R onto 0 to 360 units and turns y over, because the plot counts
// downward. With R 500 a car at 0, 0 starts its line at 180, 180.
std::array<std::int32_t, 4> RobotCarModel::CarLine() const {
  const RobotCarState& s = state_;
  // Multiplied before dividing, so that a whole unit is not truncated to the one below.
  const auto units = [&s](double v) { return ToPlotUnits(v * 180 / s.R); };
  return {units(s.R + s.x), units(s.R - s.y), units(s.R + s.x + s.L * std::cos(s.theta)),
          units(s.R - s.y - s.L * std::sin(s.theta))};
}

void RobotCarModel::MoveCarLine(CPlotDoc* plot) const {
  if (!plot) return;
  const auto [x1, y1, x2, y2] = CarLine();
  plot->MoveLine(x1, y1, x2, y2);
}

void RobotCarModel::AnalogInputs() const {
  const RobotCarState& s = state_;
  // The range -R to R becomes 0 to 1023: x = -R gives 0, x = 0 gives 512, and x = R reaches
  // 1024.5, which AdcValue limits to 1023.
  SetAtdInput(0, AdcValue((s.x + s.R) * 512 / s.R + 0.5));
  SetAtdInput(1, AdcValue((s.y + s.R) * 512 / s.R + 0.5));
  SetAtdInput(2, AdcValue(s.theta * kUnitsPerRadian + 0.5));
  SetAtdInput(3, AdcValue(s.rightWheel * kUnitsPerRadian + 0.5));
  SetAtdInput(4, AdcValue(s.leftWheel * kUnitsPerRadian + 0.5));
}

void RobotCarModel::Reset(const RobotCarSlot& slot, CPlotDoc* plot, std::uint32_t now) {
  RobotCarState& s = state_;
  // Makes the next read of the right motor a starting point instead of a step.
  s.previousRight = -1;
  s.x = s.y = s.theta = s.rightWheel = s.leftWheel = 0;
  s.lastFront = s.lastBack = false;
  // The rest belongs to an attached car: without one the plot, sensors and A/D stay alone.
  if (slot.leftStepper.name.empty()) return;
  s.lastLeftSlot = s.lastRightSlot = s.lastLeftTrack = s.lastRightTrack = false;
  // Step stores lastLeftRead before it calls Reset, so the current pattern becomes the starting
  // point.
  s.previousLeft = s.lastLeftRead;
  Geometry(slot);
  s.world = slot.map;
  const double w = s.mapWidth;
  // The car starts at the cell marked '0'. With several, the last one in column order wins; with
  // none, the car stays at the centre. Column 5 of 10 with R 500 gives x = 0.
  for (std::size_t column = 0; column < kMapSide; ++column)
    for (std::size_t row = 0; row < kMapSide; ++row)
      if (s.world[column * kMapSide + row] == '0') {
        s.x = 2 * static_cast<double>(column) * s.R / w - s.R;
        s.y = s.R - 2 * static_cast<double>(row) * s.R / w;
      }
  if (plot) {
    plot->DeleteContents();
    // For a map width of 10 a cell is 36 units; the 2 added below make neighbouring squares
    // overlap, so no gap shows between them.
    const std::uint32_t cell = 360 / s.mapWidth;
    for (std::uint32_t column = 0; column < kMapSide; ++column)
      for (std::uint32_t row = 0; row < kMapSide; ++row)
        if (const auto color = CellColor(s.world[column * kMapSide + row]))
          plot->AddPoint(static_cast<std::int32_t>(column * 360 / s.mapWidth),
                         static_cast<std::int32_t>(row * 360 / s.mapWidth), cell + 2, *color);
    const auto [x1, y1, x2, y2] = CarLine();
    // Begun after the cells so that the car is drawn over them; MoveCarLine later moves this line.
    plot->BeginLine(x1, y1, x2, y2, s.penWidth, 0x0000FF);
    double p[4][2];
    SensorPoints(s.x, s.y, s.theta, p);
    // Unlike Output, this writes the pin even when the value is unchanged and does not call
    // InputPinChanged.
    const auto track = [](const PinBinding& pin, bool value, bool& last) {
      if (!pin.name.empty()) {
        std::uint8_t port = 0;
        PeekByte(pin.address, port);
        PokeByte(pin.address, value ? (port | pin.mask) : (port & ~pin.mask));
      }
      last = value;
    };
    track(slot.leftTrackSensor, IsTrackCell(p[0][0], p[0][1]), s.lastLeftTrack);
    track(slot.rightTrackSensor, IsTrackCell(p[1][0], p[1][1]), s.lastRightTrack);
    AnalogInputs();
    plot->UpdateAllViews(nullptr);
  }
  s.lastStepTime = now;
}

// Takes one reading of the motors through to the new pose and the pins. A call that finds no
// movement ends before the time, the pose or the pins are touched.
void RobotCarModel::Step(const RobotCarSlot& slot, CPlotDoc* plot, std::uint32_t now) {
  RobotCarState& s = state_;
  if (slot.leftStepper.name.empty()) return;
  s.illegalPattern = s.frontHit = s.backHit = false;
  double forward = 1.0, backward = 1.0;
  int left = 0, right = 0;
  const std::int32_t leftPattern = StepperPattern(slot.leftStepper);
  s.lastLeftRead = leftPattern;
  // On the first reading both steps stay 0, so the call only sets the starting point.
  if (s.previousLeft == -1) {
    Reset(slot, plot, now);
  } else {
    const auto step = DecodeStepperStep(s.previousLeft, leftPattern);
    // An illegal change counts as no step, yet its pattern becomes the one the next change is
    // measured from.
    s.illegalPattern = s.illegalPattern || !step;
    left = step.value_or(0);
    s.previousLeft = leftPattern;
  }
  if (!slot.rightStepper.name.empty()) {
    const std::int32_t rightPattern = StepperPattern(slot.rightStepper);
    if (s.previousRight == -1) {
      s.previousRight = rightPattern;
    } else {
      const auto step = DecodeStepperStep(s.previousRight, rightPattern);
      s.illegalPattern = s.illegalPattern || !step;
      right = step.value_or(0);
      s.previousRight = rightPattern;
    }
  }
  if (slot.type == 1) {
    const char here = MapCellAt(s.x, s.y);
    if (here >= '1' && here <= '9') {
      // The step is lost when the cell's digit exceeds r: a draw of 10000 gives r = 3, so cells 4
      // to 9 swallow it. The new coil pattern is already stored, so a lost step is not made up
      // later.
      const auto r = static_cast<int>(static_cast<std::int64_t>(random_()) * 12 / 32767);
      if (here - '0' > r) left = right = 0;
    }
  } else if (slot.type == 2) {
    char here = MapCellAt(s.x, s.y);
    if (here == ' ') here = '0';
    if (here >= '0' && here <= '9') {
      const char ahead = MapCellAt(s.x + s.L * std::cos(s.theta), s.y + s.L * std::sin(s.theta));
      // Digits act as heights: from 5 to 3 the difference is 2, so forward travel grows to 1.2 and
      // backward travel shrinks to 0.8. A cell ahead that is more than 9 away, such as a wall
      // letter seen from a low digit, leaves both at 1.
      const int diff = here - ahead;
      if (diff >= -9 && diff <= 9) {
        forward = 1 + 0.1 * diff;
        backward = 1 - 0.1 * diff;
      }
    }
  }
  if (left == 0 && right == 0) return;
  // Unsigned subtraction stays right when the clock wraps: now 100 after 4294967196 gives 200.
  const std::uint32_t dt = now - s.lastStepTime;
  s.lastStepTime = now;
  // A step that comes too soon is dropped, but its time is already stored, so the next interval is
  // measured from it.
  if (dt < s.minStepInterval) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Stepper motor output rate exceeded.\nTime difference was %d us; minumum time "
                  "difference is %d us\n",
                  static_cast<int>(dt / 1000), static_cast<int>(s.minStepInterval / 1000));
    LogError(text);
    return;
  }
  double theta = s.theta, x = s.x, y = s.y;
  for (const Motion& m : kMotions) {
    if (m.left != left || m.right != right) continue;
    theta = s.theta + m.turn * s.a;
    double t = 0;
    switch (m.travel) {
      case Travel::None: break;
      case Travel::HalfStep: t = s.d; break;
      case Travel::FullStep: t = s.fullStep; break;
      case Travel::C1: t = s.c1; break;
      case Travel::C2: t = s.c2; break;
      case Travel::C3: t = s.c3; break;
      case Travel::C4: t = s.c4; break;
    }
    const double along = m.alongNew ? theta : s.theta;
    const double scaled = m.direction > 0 ? t * forward : -t * backward;
    x = s.x + scaled * std::cos(along);
    y = s.y + scaled * std::sin(along);
    break;
  }
  theta = Normalised(theta);
  const double rightWheel = Normalised(s.rightWheel + right * s.wheelStep * forward);
  const double leftWheel = Normalised(s.leftWheel + left * s.wheelStep * forward);

  double p[4][2];
  SensorPoints(x, y, s.theta, p);
  int blocked = 0;
  for (int i = 0; i < 4; ++i) {
    if (!IsObstacle(p[i][0], p[i][1])) continue;
    (i < 2 ? s.frontHit : s.backHit) = true;
    blocked |= BlockedSides(p[i][0], p[i][1]);
  }
  // Taken before the outputs change the last values, for the comparison at the end.
  const bool before[] = {s.lastFront, s.lastBack, s.lastLeftSlot, s.lastRightSlot,
                         s.lastLeftTrack, s.lastRightTrack};
  Output(slot.frontSensor, s.frontHit, s.lastFront);
  Output(slot.backSensor, s.backHit, s.lastBack);
  bool moved = false;
  // The new pose is accepted only when no corner touches an obstacle; otherwise position and wheel
  // angles stay as they were.
  if (!s.frontHit && !s.backHit) {
    s.x = x, s.y = y, s.theta = Normalised(theta);
    s.rightWheel = rightWheel, s.leftWheel = leftWheel;
    moved = true;
  } else if (slot.wallBounce) {
    // A bounce changes only the heading. Bit 1 reverses the motion in x, bit 2 the motion in y,
    // and both together turn the car about.
    if (blocked & 1) s.theta = kPi - s.theta;
    if (blocked & 2) s.theta = kTwoPi - s.theta;
    s.theta = Normalised(s.theta);
    moved = blocked != 0;
  }
  // The signal is the parity of the half slots passed: with 10 slots a full wheel turn counts to
  // 20, so the bit goes through ten on and off pairs.
  const auto slotBit = [&](double wheel) {
    const double turns = s.slotCount * wheel * kInversePi;
    return std::isfinite(turns) && (static_cast<std::int64_t>(turns) & 1) != 0;
  };
  Output(slot.rightSlotSensor, slotBit(s.rightWheel), s.lastRightSlot);
  Output(slot.leftSlotSensor, slotBit(s.leftWheel), s.lastLeftSlot);
  Output(slot.leftTrackSensor, IsTrackCell(p[0][0], p[0][1]), s.lastLeftTrack);
  Output(slot.rightTrackSensor, IsTrackCell(p[1][0], p[1][1]), s.lastRightTrack);
  const bool after[] = {s.lastFront, s.lastBack, s.lastLeftSlot, s.lastRightSlot,
                        s.lastLeftTrack, s.lastRightTrack};
  bool changed = moved;
  for (int i = 0; i < 6; ++i) changed = changed || before[i] != after[i];
  // The windows are refreshed only when the pose or a sensor changed, which spares the redraw for
  // a blocked car.
  if (changed) {
    RefreshUCDoc();
    MoveCarLine(plot);
  }
  if (s.analog) AnalogInputs();
}

/*
 * Drives the robot car model through simulated port writes and compares its pose, sensors, log
 * text and plot with values worked out by hand. Each run reads the two stepper patterns, decodes
 * them against the previous ones into steps of -2 to 2, and turns these into a move and a turn,
 * unless the step rate, an obstacle or friction prevents it. Reset sets up the map and start
 * position but keeps the last patterns read. Memory, the log registry and the plot list are
 * global, so the fixture resets the engine and unregisters its log. Map parsing and loading are
 * tested at the end.
 */
#include "iodevices/robot_car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <fstream>
#include <unistd.h>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/plot_doc.h"
#include "iodevices/robot_map.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/rich_edit_view.h"
#include "tests/iodevices/support/fake_computer.h"

namespace {

// A file in the temporary folder that no other run of these tests uses at the same time.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
      .string();
}

constexpr double kPi = 3.1415926535;
constexpr std::uint32_t kLeftPort = 0x00;   // PA, low nibble
constexpr std::uint32_t kRightPort = 0x01;  // PB, low nibble

// Every previous pattern (rows) against every next pattern (columns) on the half-step ring
// 5, 4, 6, 2, 10, 8, 9, 1: the step, or X for a pair that is no transition.
constexpr int X = 99;
// A step is the shortest way along the ring: 5 to 6 is two places on, +2, and 5 to 1 is one place
// back, -1. Pairs three or more places apart, such as 5 to 2, are X. An unchanged pattern is 0,
// even one that is not on the ring.
constexpr int kRingSteps[16][16] = {
    // next: 0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15
    /* 0 */ {0,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X},
    /* 1 */ {X,  0,  X,  X,  2,  1,  X,  X, -2, -1,  X,  X,  X,  X,  X,  X},
    /* 2 */ {X,  X,  0,  X, -2,  X, -1,  X,  2,  X,  1,  X,  X,  X,  X,  X},
    /* 3 */ {X,  X,  X,  0,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X},
    /* 4 */ {X, -2,  2,  X,  0, -1,  1,  X,  X,  X,  X,  X,  X,  X,  X,  X},
    /* 5 */ {X, -1,  X,  X,  1,  0,  2,  X,  X, -2,  X,  X,  X,  X,  X,  X},
    /* 6 */ {X,  X,  1,  X, -1, -2,  0,  X,  X,  X,  2,  X,  X,  X,  X,  X},
    /* 7 */ {X,  X,  X,  X,  X,  X,  X,  0,  X,  X,  X,  X,  X,  X,  X,  X},
    /* 8 */ {X,  2, -2,  X,  X,  X,  X,  X,  0,  1, -1,  X,  X,  X,  X,  X},
    /* 9 */ {X,  1,  X,  X,  X,  2,  X,  X, -1,  0, -2,  X,  X,  X,  X,  X},
    /*10 */ {X,  X, -1,  X,  X,  X, -2,  X,  1,  2,  0,  X,  X,  X,  X,  X},
    /*11 */ {X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  0,  X,  X,  X,  X},
    /*12 */ {X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  0,  X,  X,  X},
    /*13 */ {X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  0,  X,  X},
    /*14 */ {X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  0,  X},
    /*15 */ {X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  0},
};

TEST(StepperRing, EveryPatternPair) {
  for (std::int32_t p = 0; p < 16; ++p)
    for (std::int32_t n = 0; n < 16; ++n) {
      const int expected = kRingSteps[p][n];
      EXPECT_EQ(DecodeStepperStep(p, n),
                expected == X ? std::nullopt : std::optional<int>(expected))
          << p << "->" << n;
    }
}

class RobotCarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    logDoc_.AddView(&logView_);
    RegisterLogView(&logDoc_);
    slot_.leftStepper = {"PA0", kLeftPort, 0x0F};
    slot_.rightStepper = {"PB0", kRightPort, 0x0F};
    // 200 full steps to a turn of 20 make a half step 20 x 0.5 / 200 = 0.05, and with a wheelbase
    // of 4 one wheel's half step turns the car by 0.05 / 4 = 0.0125.
    slot_.steps = 200;
    slot_.tireCircumference = 20.0;
    slot_.wheelbase = 4.0;
    slot_.carLength = 10.0;
    slot_.arenaSize = 500;
    slot_.maxSpeed = 1000;
    PokeByte(kLeftPort, 5);
    PokeByte(kRightPort, 5);
  }
  // The registry holds a pointer to a member, so it is released before the fixture goes away.
  void TearDown() override { UnregisterLogView(&logDoc_); }
  void Start() {
    car_.Reset(slot_, nullptr, now_);
    car_.Step(slot_, nullptr, now_);  // the right stepper's first pattern
  }
  // A fresh car started with both steppers on pattern 5.
  void Restart() {
    // Reset alone would carry over the patterns of the previous run, so a new model replaces the
    // old one.
    car_ = RobotCarModel();
    PokeByte(kLeftPort, 5);
    PokeByte(kRightPort, 5);
    Start();
  }
  void Drive(std::uint8_t left, std::uint8_t right) {
    // Time is in nanoseconds. 10 us between runs stays above the 5 us minimum that the fixture's
    // top speed of 1000 allows.
    now_ += 10000;
    PokeByte(kLeftPort, left);
    PokeByte(kRightPort, right);
    car_.Step(slot_, nullptr, now_);
  }
  const RobotCarState& S() const { return car_.State(); }

  platform::Document logDoc_;
  platform::RichEditView logView_;
  RobotCarSlot slot_;
  RobotCarModel car_;
  std::uint32_t now_ = 100000;
};

// The pattern k places on from 5 along the ring.
std::uint8_t RingPattern(int k) {
  constexpr std::uint8_t kRing[] = {5, 4, 6, 2, 10, 8, 9, 1};
  // Adding 8 keeps the index from going negative: k = -2 gives place 6, pattern 9. It holds for k
  // from -8 up.
  return kRing[(k + 8) % 8];
}

// Folds an angle into -pi to pi, so that a heading stored just below a full turn compares equal to
// a small negative one.
double Wrapped(double angle) { return std::remainder(angle, 6.283185307); }

TEST_F(RobotCarTest, EveryPatternPairOnEachMotor) {
  for (const bool leftMotor : {true, false})
    for (std::uint8_t p = 0; p < 16; ++p)
      for (std::uint8_t n = 0; n < 16; ++n) {
        SCOPED_TRACE(std::string(leftMotor ? "left " : "right ") + std::to_string(p) + "->" +
                     std::to_string(n));
        const std::uint32_t port = leftMotor ? kLeftPort : kRightPort;
        RobotCarModel car;
        PokeByte(kLeftPort, 5);
        PokeByte(kRightPort, 5);
        PokeByte(port, p);
        // A new model takes its first run as set-up and only remembers the patterns; the second
        // run is the first that can decode a step.
        car.Step(slot_, nullptr, now_ += 10000);  // the set-up: both previous patterns
        PokeByte(port, n);
        car.Step(slot_, nullptr, now_ += 10000);
        const RobotCarState& s = car.State();
        const int expected = kRingSteps[p][n];
        EXPECT_EQ(s.illegalPattern, expected == X);
        // The new pattern is remembered even after an illegal pair, so the next step is decoded
        // from it.
        EXPECT_EQ(leftMotor ? s.previousLeft : s.previousRight, n);
        const int step = expected == X ? 0 : expected;
        // One wheel alone: the left turns the car clockwise, the right counter-clockwise.
        EXPECT_NEAR(Wrapped(s.theta - (leftMotor ? -step : step) * s.a), 0.0, 1e-12);
        // One half step turns a wheel by pi / 200, half of a full step's 2 pi / 200.
        EXPECT_NEAR(Wrapped((leftMotor ? s.leftWheel : s.rightWheel) - step * kPi / 200), 0.0,
                    1e-12);
        // A single turning wheel swings the axle about the other one, so its middle moves with any
        // step other than 0.
        EXPECT_EQ(s.x != 0.0 || s.y != 0.0, step != 0);
      }
}

// Covers the 25 combinations of left and right steps. The turn is right minus left in units of a,
// so left 2 with right -1 gives -3.
TEST_F(RobotCarTest, EveryRowOfTheMotionTable) {
  // travel: 'F' a full step 2d, 'H' a half step d, '1'..'4' the chords c1..c4, '-' none.
  struct Row {
    int left, right, turn;
    char travel;
    int sign;       // +1 forward, -1 backward
    bool alongNew;  // along the new heading, else the old one
  };
  const Row rows[] = {
      {2, 2, 0, 'F', 1, false},   {-2, -2, 0, 'F', -1, false}, {1, 1, 0, 'H', 1, false},
      {-1, -1, 0, 'H', -1, false}, {2, -2, -4, '-', 0, false}, {-2, 2, 4, '-', 0, false},
      {1, -1, -2, '-', 0, false},  {-1, 1, 2, '-', 0, false},  {2, 0, -2, '2', 1, true},
      {0, 2, 2, '2', 1, true},     {-2, 0, 2, '2', -1, true},  {0, -2, -2, '2', -1, true},
      {1, 0, -1, '1', 1, true},    {0, 1, 1, '1', 1, true},    {-1, 0, 1, '1', -1, true},
      {0, -1, -1, '1', -1, true},  {2, 1, -1, '4', 1, true},   {1, 2, 1, '4', 1, true},
      {-2, -1, 1, '4', -1, true},  {-1, -2, -1, '4', -1, true}, {2, -1, -3, '3', 1, true},
      {-1, 2, 3, '3', 1, true},    {-2, 1, 3, '3', -1, true},  {1, -2, -3, '3', -1, true},
      {0, 0, 0, '-', 0, false},
  };
  // The geometry of the fixture's car: d = 20 x 0.5 / 200, W = 4, a = d / W.
  const double d = 0.05, W = 4.0, a = d / W, theta = 0.7;
  // A chord of a circle of radius r turned by phi.
  const auto chord = [](double r, double phi) { return 2 * r * std::sin(phi / 2); };
  // A fresh car starts each row on pattern 5, so RingPattern gives the exact step wanted.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.left) + "," + std::to_string(row.right));
    Restart();
    car_.MutableState().theta = theta;
    Drive(RingPattern(row.left), RingPattern(row.right));
    double t = 0;
    switch (row.travel) {
      case 'F': t = 2 * d; break;
      case 'H': t = d; break;
      case '1': t = chord(W / 2, a); break;
      case '2': t = chord(W / 2, 2 * a); break;
      // With steps 2 and -1 the middle advances half a half step while the car turns 3a, so it
      // circles at W / 6. The chord is about 0.025.
      case '3': t = chord(W / 6, 3 * a); break;
      // With steps 2 and 1 the turn is only a and the circle 1.5 W wide in radius, which gives a
      // chord of about 0.075, or 1.5 d.
      case '4': t = chord(1.5 * W, a); break;
    }
    const double turned = theta + row.turn * a;
    const double along = row.alongNew ? turned : theta;
    EXPECT_NEAR(S().theta, turned, 1e-12);
    EXPECT_NEAR(S().x, row.sign * t * std::cos(along), 1e-12);
    EXPECT_NEAR(S().y, row.sign * t * std::sin(along), 1e-12);
    EXPECT_NEAR(Wrapped(S().rightWheel - row.right * kPi / 200), 0.0, 1e-12);
    EXPECT_NEAR(Wrapped(S().leftWheel - row.left * kPi / 200), 0.0, 1e-12);
  }
}

TEST_F(RobotCarTest, LeftHalfStepsTurnClockwiseAboutTheRightWheel) {
  Start();
  const double a = S().a;
  ASSERT_NEAR(a, 20.0 * 0.5 / 200 / 4.0, 1e-12);
  double x = S().x, y = S().y;
  int n = 0;
  // Neighbours on the ring after 5, so each run is one half step forward of the left wheel.
  for (std::uint8_t pattern : {4, 6, 2}) {
    Drive(pattern, 5);
    ++n;
    // The heading is kept between 0 and a full turn, so a clockwise turn from 0 counts down from 2
    // pi.
    EXPECT_NEAR(S().theta, 6.283185307 - n * a, 1e-9) << n;
    EXPECT_NEAR(std::hypot(S().x - x, S().y - y), S().c1, 1e-9) << n;
    x = S().x, y = S().y;
  }
}

TEST_F(RobotCarTest, LeftFullStepsTurnByTwoA) {
  Start();
  const double a = S().a;
  Drive(6, 5);
  EXPECT_NEAR(S().theta, 6.283185307 - 2 * a, 1e-9);
  Drive(10, 5);
  Drive(9, 5);
  // 5 to 6, 6 to 10 and 10 to 9 are three full steps of 2a each: 6 x 0.0125 = 0.075 in all.
  EXPECT_NEAR(S().theta, 6.283185307 - 6 * a, 1e-9);
}

TEST_F(RobotCarTest, FullStepsTogetherMoveStraightOppositeOnesTurnOnTheSpot) {
  Start();
  Drive(6, 6);
  EXPECT_NEAR(S().x, 2 * S().d, 1e-12);
  EXPECT_NEAR(S().y, 0.0, 1e-12);
  EXPECT_NEAR(S().theta, 0.0, 1e-12);
  const double x = S().x;
  // Left goes from 6 to 10 and right from 6 back to 5. The car turns by -4a = -0.05 while its
  // middle stays where it is.
  Drive(10, 5);  // left +2, right -2
  EXPECT_NEAR(S().theta, 6.283185307 - 4 * S().a, 1e-9);
  EXPECT_NEAR(S().x, x, 1e-12);
}

TEST_F(RobotCarTest, IllegalPatternsCountNothing) {
  Start();
  // 5 and 8 lie three places apart on the ring, so the direction cannot be told and the car stays
  // put.
  Drive(8, 5);
  EXPECT_TRUE(S().illegalPattern);
  EXPECT_EQ(S().x, 0.0);
}

TEST_F(RobotCarTest, StepRateLimit) {
  slot_.maxSpeed = 1000;  // 5 us
  Start();
  EXPECT_EQ(S().minStepInterval, 5000u);
  Drive(6, 6);
  EXPECT_GT(S().x, 0.0);
  // The minimum interval is inversely proportional to the speed: 1000 gives 5000 ns and 100 gives
  // 50000 ns. The same 10 us between runs is now too short.
  slot_.maxSpeed = 100;  // 50 us
  PokeByte(kLeftPort, 5);
  PokeByte(kRightPort, 5);
  Start();
  EXPECT_EQ(S().minStepInterval, 50000u);
  // Emptied after the start, so the comparison below sees only the message of the next run.
  logView_.Clear();
  Drive(6, 6);
  EXPECT_EQ(S().x, 0.0);
  EXPECT_EQ(logView_.GetText(),
            "Stepper motor output rate exceeded.\nTime difference was 10 us; minumum time "
            "difference is 50 us\n");
}

TEST_F(RobotCarTest, ObstacleStopsTheCarAndPressesTheFrontBumper) {
  slot_.frontSensor = {"PT0", 0xAE, 0x01};
  // A wall of obstacles a little ahead: the front points reach it after a few steps.
  for (std::size_t row = 0; row < kMapSide; ++row) slot_.map[52 * kMapSide + row] = 'X';
  // A cell is then 500 / 99, about 5.05, and column 52 begins near x = 12.6. The loop's 200 steps
  // of 0.1 are more than enough for a car of length 10 to reach it.
  slot_.mapWidth = 99;
  Start();
  std::uint8_t pattern = 5;
  int writes = 0;
  std::uint8_t previous = 0;
  for (int i = 0; i < 200; ++i) {
    // 5, 6, 10, 9 and back to 5 are two places apart on the ring, so each run is a full step
    // forward.
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    Drive(pattern, pattern);
    std::uint8_t port = 0;
    PeekByte(0xAE, port);
    // Counts the changes of the sensor bit. One change means it is pressed once and stays pressed
    // while the car keeps pushing.
    if ((port & 1) != previous) ++writes, previous = port & 1;
  }
  EXPECT_TRUE(S().frontHit);
  EXPECT_EQ(writes, 1);
  const double x = S().x;
  Drive(pattern == 5 ? 6 : 5, pattern == 5 ? 6 : 5);
  EXPECT_EQ(S().x, x);
}

TEST_F(RobotCarTest, WallBounceOnAVerticalWall) {
  slot_.wallBounce = 1;
  for (std::size_t row = 0; row < kMapSide; ++row) slot_.map[52 * kMapSide + row] = 'X';
  Start();
  std::uint8_t pattern = 5;
  // The loop ends at the first change of heading, which is the bounce: heading 0 mirrored at a
  // vertical wall is pi.
  for (int i = 0; i < 200 && S().theta == 0.0; ++i) {
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    Drive(pattern, pattern);
  }
  EXPECT_NEAR(S().theta, kPi, 1e-9);
}

// Drives full steps forward until the heading changes; the pose before that step.
struct Bounce {
  double x, y, theta;
};

TEST_F(RobotCarTest, WallBounceMirrorsTheHeadingAtAnAngle) {
  struct Case {
    const char* name;
    bool vertical;  // a column of obstacles, else a row
    double heading, expected;
  };
  // A vertical wall turns the heading h into pi - h, 0.3 into about 2.84; a horizontal one turns
  // it into 2 pi - h, 1.3 into about 4.98.
  const Case cases[] = {{"VerticalWall", true, 0.3, kPi - 0.3},
                        {"HorizontalWall", false, 1.3, 6.283185307 - 1.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the wall of the previous case.
    slot_.map.fill(' ');
    slot_.mapWidth = 99;
    slot_.wallBounce = 1;
    // One cell thick: column 55 (right of the car) or row 40 (above it).
    for (std::size_t i = 0; i < kMapSide; ++i)
      slot_.map[c.vertical ? 55 * kMapSide + i : i * kMapSide + 40] = 'X';
    Restart();
    car_.MutableState().theta = c.heading;
    std::uint8_t pattern = 5;
    double x = 0, y = 0;
    for (int i = 0; i < 1000 && S().theta == c.heading; ++i) {
      // Remembers the position before each step, so that after the loop it is the one before the
      // bounce.
      x = S().x, y = S().y;
      pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
      Drive(pattern, pattern);
    }
    EXPECT_NEAR(S().theta, c.expected, 1e-12);
    EXPECT_TRUE(S().frontHit);
    EXPECT_EQ(S().x, x);  // the position stays
    EXPECT_EQ(S().y, y);
  }
}

TEST(RobotRandom, TheStandardsExampleSequence) {
  // A default-constructed generator starts from a fixed seed, so its sequence can be compared
  // number by number.
  RobotRandom random;
  std::vector<int> values;
  for (int i = 0; i < 5; ++i) values.push_back(random());
  EXPECT_EQ(values, (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
}

TEST_F(RobotCarTest, FrictionWithTheProgramsGenerator) {
  slot_.type = 1;
  // At one in four, 400 steps on '9' let about 100 through, and 60 to 140 leaves room for chance.
  // On '0' and on a blank cell no step may be lost.
  for (const auto& [cell, least, most] :
       std::initializer_list<std::tuple<char, int, int>>{{'9', 60, 140}, {'0', 400, 400},
                                                         {' ', 400, 400}}) {
    SCOPED_TRACE(cell);
    slot_.map.fill(cell);
    Restart();
    car_.MutableState().x = car_.MutableState().y = 0;  // not at the last '0' in a corner
    int moved = 0;
    std::uint8_t pattern = 5;
    for (int i = 0; i < 400; ++i) {
      const double x = S().x;
      pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
      Drive(pattern, pattern);
      // The heading stays 0 here, so a step that went through always shows in x.
      moved += S().x != x ? 1 : 0;
    }
    // On '9' a step goes through only when r is 9..12: about one in four.
    EXPECT_GE(moved, least);
    EXPECT_LE(moved, most);
  }
}

TEST_F(RobotCarTest, FrictionLosesStepsByTheGenerator) {
  slot_.type = 1;
  slot_.map.fill('9');
  int next = 0;
  // The values are spread over 0 to 32767 so that they scale to r = 0 to 12 in turn: 9 gives 24575
  // and 12 gives 32767. The steps with r = 9, 10, 11 and 12 go through, four of the thirteen.
  car_.SetRandom([&next] { return next++ * 32767 / 12; });  // r = 0, 1, ..., 12
  Start();
  int moved = 0;
  std::uint8_t pattern = 5;
  for (int i = 0; i < 13; ++i) {
    const double x = S().x;
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    Drive(pattern, pattern);
    moved += S().x != x ? 1 : 0;
  }
  EXPECT_EQ(moved, 4);  // lost while 9 > r
}

TEST_F(RobotCarTest, GravityFromFiveTowardsThree) {
  slot_.type = 2;
  slot_.map.fill('3');
  slot_.mapWidth = 99;
  Start();
  // The cell under the car is '5', the one ahead '3'.
  RobotCarState& s = car_.MutableState();
  // Changes the model's working map after the set-up, so no further reset is needed. At x = 0 with
  // 99 columns, 250 x 99 / 500 = 49.5, so the car stands in column 49.
  for (std::size_t row = 0; row < kMapSide; ++row) s.world[49 * kMapSide + row] = '5';
  Drive(6, 6);
  // Towards the lower cell a full step of 0.1 becomes 0.12; stepping back from it, below, gives
  // only 0.08.
  EXPECT_NEAR(S().x, 1.2 * 2 * S().d, 1e-12);
  const double x = S().x;
  Drive(5, 5);
  EXPECT_NEAR(x - S().x, 0.8 * 2 * S().d, 1e-12);
}

// A reset does not turn the motors: the set-up starts from the pattern the last run read, not
// from what the port holds after the reset, and a set-up before any run leaves the first run
// to start the car.
TEST_F(RobotCarTest, SetUpStartsFromThePatternReadLast) {
  car_.Reset(slot_, nullptr, now_);
  // -1 marks a motor whose pattern has not been read yet.
  EXPECT_EQ(S().previousLeft, -1);
  Start();
  Drive(6, 5);
  ASSERT_EQ(S().previousLeft, 6);
  // Were this 0 taken as the starting pattern, the next move from 0 to 5 would be illegal; kept at
  // 6, it is a full step back of the left wheel, which turns the car by +2a.
  PokeByte(kLeftPort, 0);
  car_.Reset(slot_, nullptr, now_);
  EXPECT_EQ(S().previousLeft, 6);
  const double theta = S().theta;
  Drive(5, 5);  // 6 back to 5: two places back
  EXPECT_FALSE(S().illegalPattern);
  EXPECT_NEAR(Wrapped(S().theta - theta - 2 * S().a), 0.0, 1e-12);
}

TEST_F(RobotCarTest, SetUpWithoutAPlotLeavesTracksAndAnalogInputs) {
  slot_.leftTrackSensor = {"PT1", 0xAE, 0x02};
  slot_.map.fill('1');
  PokeByte(0xAE, 0x00);
  // A marker value: if the set-up wrote the track sensors' analog input, 77 would be gone.
  SetAtdInput(0, 77);
  car_.Reset(slot_, nullptr, now_);
  std::uint8_t port = 0;
  PeekByte(0xAE, port);
  EXPECT_EQ(port, 0);
  EXPECT_EQ(GetAtdInput(0), 77u);
}

TEST_F(RobotCarTest, SetUpWithoutACarLeavesThePlotTracksAndAnalogInputs) {
  // With one stepper unattached there is no car, so neither the set-up nor a later run may clear
  // or add to the user's drawing.
  slot_.leftStepper = {};
  slot_.leftTrackSensor = {"PT1", 0xAE, 0x02};
  slot_.map.fill('1');
  PokeByte(0xAE, 0x00);
  SetAtdInput(0, 77);
  CPlotDoc plot;
  plot.AddLine(1, 2, 3, 4);
  car_.Reset(slot_, &plot, now_);
  car_.Step(slot_, &plot, now_ + 100000);
  ASSERT_EQ(plot.GetLineCount(), 1u);
  EXPECT_EQ(plot.GetLine(0), (CLine{1, 2, 3, 4, 16, 0x0000FF}));
  std::uint8_t port = 0;
  PeekByte(0xAE, port);
  EXPECT_EQ(port, 0);
  EXPECT_EQ(GetAtdInput(0), 77u);
}

TEST_F(RobotCarTest, SetUpWithAPlotDrawsTheFieldAndStartsAtTheLastZero) {
  slot_.leftTrackSensor = {"PT1", 0xAE, 0x02};
  slot_.map[10 * kMapSide + 20] = '0';
  // Cells are stored column by column, index = column x kMapSide + row. Of several '0' cells the
  // last in this order wins, and the car starts at x = 50, y = 200.
  slot_.map[30 * kMapSide + 5] = '0';  // later in column order: the start
  slot_.map[40 * kMapSide + 40] = 'X';
  slot_.mapWidth = 50;
  CPlotDoc plot;
  car_.Reset(slot_, &plot, now_);
  EXPECT_NEAR(S().x, 2.0 * 30 * 250 / 50 - 250, 1e-9);
  EXPECT_NEAR(S().y, 250 - 2.0 * 5 * 250 / 50, 1e-9);
  ASSERT_EQ(plot.GetLineCount(), 4u);  // three cells and the car's line
  EXPECT_EQ(plot.GetLine(2).color, 0x000000u);
  // In whole numbers 360 / 50 is 7, plus 2 makes 9, so that neighbouring cells overlap a little.
  EXPECT_EQ(plot.GetLine(0).width, 360u / 50 + 2);
  EXPECT_EQ(plot.GetLine(3).color, 0x0000FFu);
}

class HintRecorder : public platform::View {
 public:
  void OnUpdate(platform::View*, long hint, const std::uint32_t* object) override {
    // A hint may come without an object; it is recorded as 0.
    hints.emplace_back(hint, object ? *object : 0u);
  }
  std::vector<std::pair<long, std::uint32_t>> hints;
};

// The first model run with a stepper attached runs the set-up itself: the car's path starts in
// the first plot window then, without a simulation reset, and later runs move that line.
TEST_F(RobotCarTest, TheFirstRunStartsThePathInTheFirstPlot) {
  CIODoc io;
  ASSERT_TRUE(io.OnNewDocument());
  RobotCarSlot& car = io.Devices.robot;
  car = slot_;
  car.wheelbase = 8.0;  // pen width 8 x 100 / 250 = 3
  car.mapWidth = 20;
  car.map[5 * kMapSide + 10] = '0';  // the start: x = -125, y = 0
  car.map[6 * kMapSide + 10] = '1';
  CPlotDoc first, second;
  ASSERT_TRUE(first.OnNewDocument());
  ASSERT_TRUE(second.OnNewDocument());
  first.AddLine(1, 1, 2, 2);  // a drawing of the user's, cleared by the set-up
  second.AddLine(3, 3, 4, 4);
  HintRecorder view;
  first.AddView(&view);
  ASSERT_EQ(io.Robot().State().previousLeft, -1);

  // Stands in for a program's write to the port: the open document hears of the change and runs
  // the model.
  ReportPortChange(static_cast<std::int32_t>(kLeftPort));
  ASSERT_EQ(first.GetLineCount(), 3u);
  EXPECT_EQ(first.GetLine(0), (CLine{90, 180, 90, 180, 20, 0x808080}));
  // Column 6 of 20 lies at x = -100, and (250 - 100) x 180 / 250 = 108. The width is 360 / 20 + 2
  // = 20.
  EXPECT_EQ(first.GetLine(1), (CLine{108, 180, 108, 180, 20, 0x00FFFF}));
  // From the axle's middle ((R + x) x 180 / R, (R - y) x 180 / R) to the front bumper.
  EXPECT_EQ(first.GetLine(2), (CLine{90, 180, 97, 180, 3, 0x0000FF}));
  ASSERT_EQ(second.GetLineCount(), 1u);
  EXPECT_EQ(io.Robot().State().previousLeft, 5);
  ASSERT_FALSE(view.hints.empty());
  EXPECT_EQ(view.hints.back().first, 0);  // the set-up repaints the whole plot

  std::uint8_t pattern = 5;
  for (int i = 0; i < 50; ++i) {
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    PokeByte(kLeftPort, pattern);
    PokeByte(kRightPort, pattern);
    // Moves the simulated clock on, since steps that follow one another too quickly are not
    // counted.
    Engine().timeBase.cycleCounter += 8000;
    ReportPortChange(static_cast<std::int32_t>(kLeftPort));
  }
  EXPECT_NEAR(io.Robot().State().x, -120.0, 1e-9);
  // The same line moved, each move drawn with the line as hint.
  ASSERT_EQ(first.GetLineCount(), 3u);
  // Fifty full steps of 0.1 bring x from -125 to -120. The ends are 130 x 180 / 250 = 93.6 and 140
  // x 180 / 250 = 100.8, cut to 93 and 100.
  EXPECT_EQ(first.GetLine(2), (CLine{93, 180, 100, 180, 3, 0x0000FF}));
  EXPECT_EQ(view.hints.back(), (std::pair<long, std::uint32_t>{kPlotLineHint, 2u}));
  EXPECT_EQ(second.GetLineCount(), 1u);
  // The recorder is a local object, so the document must forget it before it is destroyed.
  first.RemoveView(&view);
  first.OnCloseDocument();
  second.OnCloseDocument();
  io.OnCloseDocument();
}

TEST_F(RobotCarTest, MapCellsAtFieldPositions) {
  // The column is (x + 250) / 50 and the row (250 - y) / 50. At y = 30 the row is 4.4, cut to 4,
  // and x = 300 gives column 11.
  slot_.mapWidth = 10;  // cells of 50 x 50 on the field of 500
  slot_.map[0 * kMapSide + 0] = '1';
  slot_.map[0 * kMapSide + 4] = '2';
  slot_.map[11 * kMapSide + 4] = '3';
  slot_.map[99 * kMapSide + 4] = '4';
  slot_.map[0 * kMapSide + 99] = '5';
  Start();
  struct Row {
    double x, y;
    char cell;
  };
  const Row rows[] = {
      {-250, 250, '1'},  {-249, 249, '1'},
      {-250.5, 30, '2'},  // just outside: truncated toward zero, column 0
      {300, 30, '3'},     // outside the field the column still counts on
      {-400, 30, '4'},    // negative: read unsigned, 99
      {-250, std::nan(""), '5'},
  };
  for (const Row& r : rows) EXPECT_EQ(car_.MapCellAt(r.x, r.y), r.cell) << r.x << "," << r.y;
  // A point outside the field is an obstacle whatever its cell holds, here '2', yet no side is
  // reported as blocked.
  EXPECT_TRUE(car_.IsObstacle(-250.5, 30));
  EXPECT_EQ(car_.BlockedSides(-250.5, 30), 0);
  EXPECT_TRUE(car_.IsTrackCell(-249, 249));
}

TEST_F(RobotCarTest, DamagedSettingsRunClean) {
  // Each case spoils one setting that enters the geometry. With 0 steps, for example, the half
  // step 20 x 0.5 / steps would be infinite. The position has to stay finite through set-up and
  // motion, with a plot to draw on.
  for (const auto& damage : std::initializer_list<void (*)(RobotCarSlot&)>{
           [](RobotCarSlot& s) { s.steps = 0; }, [](RobotCarSlot& s) { s.maxSpeed = 0; },
           [](RobotCarSlot& s) { s.mapWidth = 0; }, [](RobotCarSlot& s) { s.arenaSize = 0; },
           [](RobotCarSlot& s) { s.arenaSize = 1; }, [](RobotCarSlot& s) { s.wheelbase = 0; }}) {
    RobotCarSlot slot = slot_;
    damage(slot);
    RobotCarModel car;
    CPlotDoc plot;
    car.Reset(slot, &plot, now_);
    for (std::uint8_t pattern : {6, 10, 9, 1}) {
      PokeByte(kLeftPort, pattern);
      car.Step(slot, &plot, now_ += 100000);
    }
    EXPECT_TRUE(std::isfinite(car.State().x));
  }
}

TEST(RobotMap, Files) {
  struct Case {
    const char* name;
    std::string text;
    // The width comes from the longest line ended by a carriage return and line feed, 99 at most.
    // A text without such a line counts as 99 wide.
    std::uint32_t width;
  };
  const Case cases[] = {
      {"TwoLines", "ab\r\nabc\r\n", 3},
      {"NoCarriageReturn", "abc\ndef\n", 99},
      {"Empty", "", 99},
      {"LongLine", std::string(150, 'x') + "\r\n", 99},
      {"SkippedBytes", "a\tb\x7B" "c\r\n", 3},
  };
  for (const Case& c : cases) {
    const RobotMap map = ParseRobotMap(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
    EXPECT_EQ(map.width, c.width) << c.name;
  }
  // The literal is split because a hex escape takes in the hex digits after it, and c is one. The
  // tab and the byte 0x7B take up no cell, so a, b and c fill columns 0 to 2.
  const std::string skipped = "a\tb\x7B" "c\r\n";
  const RobotMap map = ParseRobotMap(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(skipped.data()), skipped.size()));
  EXPECT_EQ(map.cells[0], 'a');
  EXPECT_EQ(map.cells[kMapSide], 'b');
  EXPECT_EQ(map.cells[2 * kMapSide], 'c');
  const std::string longLine = std::string(150, 'x') + "\r\n";
  const RobotMap wide = ParseRobotMap(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(longLine.data()), longLine.size()));
  // Column 99 is still filled although the width is limited to 99, so the cells hold one column
  // more.
  EXPECT_EQ(wide.cells[99 * kMapSide], 'x');
  // The kept text is cut at kMapTextLimit rather than the file being refused.
  const std::string big(20000, 'y');
  EXPECT_EQ(ParseRobotMap(std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(big.data()), big.size()))
                .text.size(),
            kMapTextLimit);
}

}  // namespace


namespace {

TEST(RobotMapCommand, LoadsTheFileAndResets) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  FakeComputer computer;
  // Registered so that the resets asked for by loading a map reach the fake, which counts them.
  RegisterUCDoc(&computer);
  platform::CapturedMessageBoxes boxes;
  CIODoc doc;
  const std::string path = TempPath("murgo_robot_map.txt");
  {
    // Binary mode keeps the carriage returns exactly as written, and the block closes the file
    // before it is read.
    std::ofstream out(path, std::ios::binary);
    out << "  X\r\n 0 \r\n";
  }
  doc.LoadRobotMap(path);
  EXPECT_EQ(doc.Devices.robot.mapWidth, 3u);
  EXPECT_EQ(doc.Devices.robot.map[2 * kMapSide + 0], 'X');
  EXPECT_EQ(doc.Devices.robot.map[1 * kMapSide + 1], '0');
  EXPECT_EQ(doc.Devices.robot.mapText, "  X\r\n 0 \r\n");
  EXPECT_EQ(computer.resets, 1);
  // A file that cannot be read does not keep the previous map: after the message the map is blank
  // and 99 wide, and the computer is reset again.
  doc.LoadRobotMap(path + ".missing");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error while reading an ASCII text file\nCannot read " + path +
                                     ".missing: No such file or directory");
  EXPECT_EQ(doc.Devices.robot.mapWidth, 99u);
  EXPECT_EQ(doc.Devices.robot.map[2 * kMapSide + 0], ' ');
  EXPECT_EQ(computer.resets, 2);
  std::filesystem::remove(path);
  UnregisterUCDoc(&computer);
}

}  // namespace

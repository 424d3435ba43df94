#include "iodevices/robot_car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/output_windows.h"
#include "engine/registry.h"
#include "iodevices/io_doc.h"
#include "iodevices/plot_doc.h"
#include "iodevices/robot_map.h"
#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/rich_edit_view.h"
#include "tests/iodevices/support/fake_computer.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr std::uint32_t kLeftPort = 0x00;   // PA, low nibble
constexpr std::uint32_t kRightPort = 0x01;  // PB, low nibble

TEST(StepperRing, Transitions) {
  struct Row {
    std::int32_t previous, next;
    std::optional<int> step;
  };
  const Row rows[] = {{5, 5, 0},  {5, 4, 1},  {5, 6, 2},  {5, 1, -1},  {5, 9, -2},
                      {1, 5, 1},  {9, 5, 2},  {4, 5, -1}, {6, 5, -2},  {10, 8, 1},
                      {5, 8, {}}, {5, 10, {}}, {0, 5, {}}, {3, 3, {}}, {5, 0, {}}};
  for (const Row& r : rows)
    EXPECT_EQ(DecodeStepperStep(r.previous, r.next), r.step) << r.previous << "->" << r.next;
  int legal = 0;
  for (std::int32_t p = 0; p < 16; ++p)
    for (std::int32_t n = 0; n < 16; ++n) legal += DecodeStepperStep(p, n) ? 1 : 0;
  EXPECT_EQ(legal, 8 * 5);
}

class RobotCarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupMC68HC812A4();
    logDoc_.AddView(&logView_);
    RegisterLogView(&logDoc_);
    slot_.leftStepper = {"PA0", kLeftPort, 0x0F};
    slot_.rightStepper = {"PB0", kRightPort, 0x0F};
    slot_.steps = 200;
    slot_.tireCircumference = 20.0;
    slot_.wheelbase = 4.0;
    slot_.carLength = 10.0;
    slot_.arenaSize = 500;
    slot_.maxSpeed = 1000;
    PokeByte(kLeftPort, 5);
    PokeByte(kRightPort, 5);
  }
  void TearDown() override { UnregisterLogView(&logDoc_); }
  void Start() {
    car_.Reset(slot_, nullptr, now_);
    car_.Step(slot_, nullptr, now_);  // the right stepper's first pattern
  }
  void Drive(std::uint8_t left, std::uint8_t right) {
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

TEST_F(RobotCarTest, LeftHalfStepsTurnClockwiseAboutTheRightWheel) {
  Start();
  const double a = S().a;
  ASSERT_NEAR(a, 20.0 * 0.5 / 200 / 4.0, 1e-12);
  double x = S().x, y = S().y;
  int n = 0;
  for (std::uint8_t pattern : {4, 6, 2}) {
    Drive(pattern, 5);
    ++n;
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
  EXPECT_NEAR(S().theta, 6.283185307 - 6 * a, 1e-9);
}

TEST_F(RobotCarTest, FullStepsTogetherMoveStraightOppositeOnesTurnOnTheSpot) {
  Start();
  Drive(6, 6);
  EXPECT_NEAR(S().x, 2 * S().d, 1e-12);
  EXPECT_NEAR(S().y, 0.0, 1e-12);
  EXPECT_NEAR(S().theta, 0.0, 1e-12);
  const double x = S().x;
  Drive(10, 5);  // left +2, right -2
  EXPECT_NEAR(S().theta, 6.283185307 - 4 * S().a, 1e-9);
  EXPECT_NEAR(S().x, x, 1e-12);
}

TEST_F(RobotCarTest, IllegalPatternsCountNothing) {
  Start();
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
  slot_.maxSpeed = 100;  // 50 us
  PokeByte(kLeftPort, 5);
  PokeByte(kRightPort, 5);
  Start();
  EXPECT_EQ(S().minStepInterval, 50000u);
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
  slot_.mapWidth = 99;
  Start();
  std::uint8_t pattern = 5;
  int writes = 0;
  std::uint8_t previous = 0;
  for (int i = 0; i < 200; ++i) {
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    Drive(pattern, pattern);
    std::uint8_t port = 0;
    PeekByte(0xAE, port);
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
  for (int i = 0; i < 200 && S().theta == 0.0; ++i) {
    pattern = pattern == 5 ? 6 : pattern == 6 ? 10 : pattern == 10 ? 9 : 5;
    Drive(pattern, pattern);
  }
  EXPECT_NEAR(S().theta, kPi, 1e-9);
}

TEST_F(RobotCarTest, FrictionLosesStepsByTheGenerator) {
  slot_.type = 1;
  slot_.map.fill('9');
  int next = 0;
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
  for (std::size_t row = 0; row < kMapSide; ++row) s.world[49 * kMapSide + row] = '5';
  Drive(6, 6);
  EXPECT_NEAR(S().x, 1.2 * 2 * S().d, 1e-12);
  const double x = S().x;
  Drive(5, 5);
  EXPECT_NEAR(x - S().x, 0.8 * 2 * S().d, 1e-12);
}

TEST_F(RobotCarTest, SetUpWithoutAPlotLeavesTracksAndAnalogInputs) {
  slot_.leftTrackSensor = {"PT1", 0xAE, 0x02};
  slot_.map.fill('1');
  PokeByte(0xAE, 0x00);
  SetAtdInput(0, 77);
  car_.Reset(slot_, nullptr, now_);
  std::uint8_t port = 0;
  PeekByte(0xAE, port);
  EXPECT_EQ(port, 0);
  EXPECT_EQ(GetAtdInput(0), 77u);
}

TEST_F(RobotCarTest, SetUpWithAPlotDrawsTheFieldAndStartsAtTheLastZero) {
  slot_.leftTrackSensor = {"PT1", 0xAE, 0x02};
  slot_.map[10 * kMapSide + 20] = '0';
  slot_.map[30 * kMapSide + 5] = '0';  // later in column order: the start
  slot_.map[40 * kMapSide + 40] = 'X';
  slot_.mapWidth = 50;
  CPlotDoc plot;
  car_.Reset(slot_, &plot, now_);
  EXPECT_NEAR(S().x, 2.0 * 30 * 250 / 50 - 250, 1e-9);
  EXPECT_NEAR(S().y, 250 - 2.0 * 5 * 250 / 50, 1e-9);
  ASSERT_EQ(plot.GetLineCount(), 4u);  // three cells and the car's line
  EXPECT_EQ(plot.GetLine(2).color, 0x000000u);
  EXPECT_EQ(plot.GetLine(0).width, 360u / 50 + 2);
  EXPECT_EQ(plot.GetLine(3).color, 0x0000FFu);
}

TEST_F(RobotCarTest, DamagedSettingsRunClean) {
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
  const std::string skipped = "a\tb\x7B" "c\r\n";
  const RobotMap map = ParseRobotMap(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(skipped.data()), skipped.size()));
  EXPECT_EQ(map.cells[0], 'a');
  EXPECT_EQ(map.cells[kMapSide], 'b');
  EXPECT_EQ(map.cells[2 * kMapSide], 'c');
  const std::string longLine = std::string(150, 'x') + "\r\n";
  const RobotMap wide = ParseRobotMap(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(longLine.data()), longLine.size()));
  EXPECT_EQ(wide.cells[99 * kMapSide], 'x');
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
  Cpu12SetupMC68HC812A4();
  FakeComputer computer;
  RegisterUCDoc(&computer);
  platform::CapturedMessageBoxes boxes;
  CIODoc doc;
  const std::string path =
      (std::filesystem::temp_directory_path() / "murgo_robot_map.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "  X\r\n 0 \r\n";
  }
  doc.LoadRobotMap(path);
  EXPECT_EQ(doc.Devices.robot.mapWidth, 3u);
  EXPECT_EQ(doc.Devices.robot.map[2 * kMapSide + 0], 'X');
  EXPECT_EQ(doc.Devices.robot.map[1 * kMapSide + 1], '0');
  EXPECT_EQ(doc.Devices.robot.mapText, "  X\r\n 0 \r\n");
  EXPECT_EQ(computer.resets, 1);
  doc.LoadRobotMap(path + ".missing");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error while reading an ASCII text file");
  EXPECT_EQ(doc.Devices.robot.mapWidth, 99u);
  EXPECT_EQ(doc.Devices.robot.map[2 * kMapSide + 0], ' ');
  EXPECT_EQ(computer.resets, 2);
  std::filesystem::remove(path);
  UnregisterUCDoc(&computer);
}

}  // namespace

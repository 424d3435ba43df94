/*
 * Checks where PlanIoLayout puts each attached device in the view's grid and what a redraw pass
 * should do with it. Each table case attaches devices to a fresh document, gives a hint and a
 * column height, and lists the expected kinds, positions, actions and cell total. The hint is
 * either a full pass, a port address or a special device hint, and it decides between Full, Update
 * and Skip while positions stay the same. Separate tests cover the helpers for column height,
 * column change and keypad size.
 */
#include "iodevices/io_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/io_notify.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

using Kind = IoDeviceKind;
using Act = IoPassAction;

// What one placement must look like: the index counts within the kind, and x and y are the
// device's position in the view.
struct Placed {
  Kind kind;
  int index, x, y;
  Act action;
};

struct LayoutCase {
  const char* name;
  // Run inside the test body rather than while the table is built, because the address ResolvedPin
  // gives depends on the microcomputer selected in SetUp.
  std::function<void(IoDevices&)> attach;
  std::int32_t hint;
  int rowsPerColumn;
  std::vector<Placed> expected;
  int cells;
};

// Row pins use slots 0 to 3 and column pins start at slot 4. The digit in the name picks the slot:
// in "PA1", '1' - '0' is 1.
void Keypad2x4(IoDevices& d) {
  for (const char* row : {"PA0", "PA1"}) d.keypad.pins[row[2] - '0'] = ResolvedPin(row);
  for (int c = 0; c < 4; ++c) d.keypad.pins[4 + c] = ResolvedPin("PB" + std::to_string(c));
}

// Both lines share the port at 0xD6 and differ by mask, so a hint for that port concerns both
// unless a case moves one of them.
void Serial(IoDevices& d) {
  d.crt.txdName = "PS1";
  d.crt.rxdName = "PS0";
  d.crt.txdAddress = d.crt.rxdAddress = 0xD6;
  d.crt.txdMask = 2;
  d.crt.rxdMask = 1;
}

void Led0(IoDevices& d) { d.leds[0].pin = ResolvedPin("PT0"); }

// The first column is at x = 5, the next at 150, then every 150 further, and each starts at y =
// 38. A port hint updates the devices on that port and skips the rest, but a skipped device still
// takes up its place.
const LayoutCase kCases[] = {
    {"NothingAttached", [](IoDevices&) {}, kFullPass, 5, {}, 0},
    {"OneLedFull", Led0, kFullPass, 5, {{Kind::Led, 0, 5, 38, Act::Full}}, 1},
    {"OneLedItsPort", Led0, 0xAE, 5, {{Kind::Led, 0, 5, 38, Act::Update}}, 1},
    {"OneLedOtherPort", Led0, 0x01, 5, {{Kind::Led, 0, 5, 38, Act::Skip}}, 1},
    {"TerminalKeypadRemoteStartsSecondColumn",
     [](IoDevices& d) {
       // The terminal's two lines and the keypad's two cells make 4 of the 5 rows, yet the remote
       // is expected at the top of the next column. Its own 3 cells bring the total to 7.
       Serial(d);
       Keypad2x4(d);
       d.ir.primary = ResolvedPin("PT1");
     },
     kFullPass,
     5,
     {{Kind::Terminal, 0, 5, 38, Act::Full},
      {Kind::Terminal, 1, 5, 88, Act::Full},
      {Kind::Keypad, 0, 5, 138, Act::Full},
      {Kind::IrRemote, 0, 150, 38, Act::Full}},
     7},
    {"TxdHintUpdatesOnlyTxd",
     [](IoDevices& d) {
       Serial(d);
       // Moves the receive line to another port, so the hint 0xD6 matches the transmit line alone.
       d.crt.rxdAddress = 0xC6;
     },
     0xD6,
     5,
     {{Kind::Terminal, 0, 5, 38, Act::Update}, {Kind::Terminal, 1, 5, 88, Act::Skip}},
     2},
    {"BouncingKeyUpdatesTheKeypad",
     Keypad2x4,
     kIOHintBouncingKey,
     5,
     {{Kind::Keypad, 0, 5, 38, Act::Update}},
     2},
    {"KeypadRowPortUpdatesIt", Keypad2x4, 0x00, 5, {{Kind::Keypad, 0, 5, 38, Act::Update}}, 2},
    {"AnalogMotorAndSwitchOnTheirHints",
     [](IoDevices& d) {
       // The hint names one device type, so the motor and the switch are skipped. The motor is
       // taller than a plain row: it moves y from 88 to 163, yet it adds one cell.
       d.analog.name = "PAD0";
       d.motor.actuatorName = "PH";
       d.motor.tachometerName = "PAD1";
       d.switches[2].pin = ResolvedPin("PT2");
     },
     kIOHintAnalogSource,
     5,
     {{Kind::AnalogSource, 0, 5, 38, Act::Update},
      {Kind::DcMotor, 0, 5, 88, Act::Skip},
      {Kind::Switch, 2, 5, 163, Act::Skip}},
     3},
    {"MotorHint",
     [](IoDevices& d) {
       d.motor.actuatorName = "PH";
       d.motor.tachometerName = "PAD1";
     },
     kIOHintPlant,
     5,
     {{Kind::DcMotor, 0, 5, 38, Act::Update}},
     1},
    {"MotorNeedsBothNames", [](IoDevices& d) { d.motor.actuatorName = "PH"; }, kFullPass, 5, {}, 0},
    {"LcdCarAndDisplayKeepTheirPlaces",
     [](IoDevices& d) {
       // The hint 0x24 is the port of the car's stepper pins. The car is redrawn with Full where
       // other devices on a hinted port get Update.
       d.display.ports[1] = ResolvedPin("PB4");
       d.lcd.dataMsNibble = ResolvedPin("PA4");
       d.robot.leftStepper = ResolvedPin("PH0");
       d.robot.rightStepper = ResolvedPin("PH4");
       Led0(d);
     },
     static_cast<std::int32_t>(0x24),
     9,
     {{Kind::SevenSegment, 0, 5, 38, Act::Skip},
      {Kind::Hd44780, 0, 5, 88, Act::Skip},
      {Kind::RobotCar, 0, 5, 188, Act::Full},
      {Kind::Led, 0, 5, 288, Act::Skip}},
     6},
    {"OneDevicePerColumnUpToTheEighth",
     [](IoDevices& d) {
       // With one row per column, eight LEDs fill the eight columns. The last column has no
       // successor, so the two switches continue downwards in it at y = 88 and 138.
       for (int i = 0; i < 8; ++i) d.leds[i].pin = ResolvedPin("PT" + std::to_string(i));
       for (int i = 0; i < 2; ++i) d.switches[i].pin = ResolvedPin("PB" + std::to_string(i));
     },
     kFullPass,
     1,
     {{Kind::Led, 0, 5, 38, Act::Full},
      {Kind::Led, 1, 150, 38, Act::Full},
      {Kind::Led, 2, 300, 38, Act::Full},
      {Kind::Led, 3, 450, 38, Act::Full},
      {Kind::Led, 4, 600, 38, Act::Full},
      {Kind::Led, 5, 750, 38, Act::Full},
      {Kind::Led, 6, 900, 38, Act::Full},
      {Kind::Led, 7, 1050, 38, Act::Full},
      {Kind::Switch, 0, 1050, 88, Act::Full},
      {Kind::Switch, 1, 1050, 138, Act::Full}},
     10},
};

class IoLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // The engine state is global, so it is reset before the derivative is chosen, and this happens
  // before each case resolves its pins.
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
  }
};

TEST_P(IoLayoutTest, PlacesTheDevicesAndChoosesThePass) {
  const LayoutCase& c = GetParam();
  CIODoc doc;
  c.attach(doc.Devices);
  const IoLayout layout = PlanIoLayout(doc, c.hint, c.rowsPerColumn);
  // Stops the test on a wrong count, because the loop below indexes the planned devices by the
  // expected list.
  ASSERT_EQ(layout.deviceCount, static_cast<int>(c.expected.size()));
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    const IoPlacement& got = layout.devices[i];
    const Placed& want = c.expected[i];
    EXPECT_EQ(got.kind, want.kind) << i;
    EXPECT_EQ(got.index, want.index) << i;
    EXPECT_EQ(got.x, want.x) << i;
    EXPECT_EQ(got.y, want.y) << i;
    EXPECT_EQ(got.action, want.action) << i;
  }
  EXPECT_EQ(layout.cellCount, c.cells);
}

// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Mixes, IoLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result never falls below one row, even for height 0. The larger heights agree with rows of
// 50 after 50 at the top: (1000 - 50) / 50 = 19.
TEST(IoLayout, RowsPerColumnFromTheHeight) {
  struct Row {
    int height, rows;
  };
  for (const Row& r : {Row{0, 1}, Row{99, 1}, Row{100, 1}, Row{150, 2}, Row{1000, 19}})
    EXPECT_EQ(RowsPerColumn(r.height), r.rows) << r.height;
}

// A column is full when the count reaches rows times the column's number: in the second column
// with 5 rows, 9 stays and 10 moves on to x = 300, y = 38. At x = 1050 even a count of 20 changes
// nothing.
TEST(IoLayout, NextGridCellMovesOnlyWhenTheColumnIsFull) {
  struct Row {
    int x, y, rows, count, newX, newY;
  };
  const Row rows[] = {
      {5, 300, 5, 4, 5, 300},    {5, 300, 5, 5, 150, 38},   {150, 300, 5, 9, 150, 300},
      {150, 300, 5, 10, 300, 38}, {900, 90, 1, 7, 1050, 38}, {1050, 90, 1, 20, 1050, 90},
  };
  for (const Row& r : rows) {
    int x = r.x, y = r.y;
    NextGridCell(x, y, r.rows, r.count);
    EXPECT_EQ(x, r.newX) << r.x << " " << r.count;
    EXPECT_EQ(y, r.newY) << r.x << " " << r.count;
  }
}

TEST(IoLayout, KeypadExtent) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  IoDevices d;
  Keypad2x4(d);
  KeypadExtent e = MeasureKeypad(d.keypad);
  EXPECT_EQ(e.height, 106);
  EXPECT_EQ(e.advance, 126);
  EXPECT_EQ(e.cells, 2);
  // Using the slot after the rows and columns makes the keypad 20 taller, from 106 to 126, and
  // adds a third cell.
  d.keypad.pins[8] = ResolvedPin("PB7");
  e = MeasureKeypad(d.keypad);
  EXPECT_EQ(e.height, 126);
  EXPECT_EQ(e.cells, 3);
}

}  // namespace

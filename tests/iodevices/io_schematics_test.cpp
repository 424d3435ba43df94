/*
 * Runs the schematic drawing code against a canvas that records its calls, then compares the
 * recorded texts, lines, fills and hit rectangles with exact coordinates. Each fixture test wires
 * devices into doc_, pokes port levels into the emulated memory, and has a model or an
 * IoSchematics draw. The document, canvas and hit rectangles are shared by reference through the
 * fixture, so a test that draws twice replaces the canvas contents in between to see just the
 * second drawing. The engine memory is global and is reset before each fixture test.
 */
#include "iodevices/io_schematics.h"

#include <gtest/gtest.h>

#include <bit>

#include "cpu12/cpu12_setup.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

constexpr int H = kCellHeight;

// schematics_ is built from the three members above it, and members are initialised in declaration
// order, so it must stay last. Assigning a new RecordingCanvas to canvas_ empties the recording
// without breaking schematics_, which goes on drawing into the same object.
class IoSchematicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
  }
  IoSchematics Draw() { return IoSchematics(canvas_, doc_, hits_); }
  // The cast is unchecked: the caller must name the model class that belongs to the kind, or the
  // behaviour is undefined.
  template <class Model>
  const Model& ModelOf(IoDeviceKind kind) const {
    return static_cast<const Model&>(doc_.Model(kind));
  }
  // Lines drawn 4 units wide (the display's segments, sign and points).
  std::vector<std::vector<IoPoint>> ThickLines() const {
    std::vector<std::vector<IoPoint>> thick;
    // lines and lineWidths run in parallel, so index i gives a line and the width it was drawn
    // with.
    for (std::size_t i = 0; i < canvas_.lines.size(); ++i)
      if (canvas_.lineWidths[i] == 4) thick.push_back(canvas_.lines[i]);
    return thick;
  }
  // Matches two-point lines in the drawn direction only: a line recorded from b to a does not
  // count.
  bool HasThickLine(IoPoint a, IoPoint b) const {
    for (const auto& line : ThickLines())
      if (line.size() == 2 && line[0] == a && line[1] == b) return true;
    return false;
  }

  CIODoc doc_;
  RecordingCanvas canvas_;
  IoHitRects hits_;
  IoSchematics schematics_{canvas_, doc_, hits_};
};

TEST(IoSchematicTexts, Values) {
  // The argument is in hundredths of a volt. -5 checks that the sign survives when the whole part
  // is zero, because -5 / 100 is 0 in integer arithmetic.
  EXPECT_EQ(VoltageText(-5), "-0.05");
  EXPECT_EQ(VoltageText(1250), "12.50");
  EXPECT_EQ(VoltageText(0), "0.00");
  // A 10-bit reading maps to 0 to 5 volts: 512 * 5 / 1023 is about 2.502, shown with one decimal
  // as 2.5.
  EXPECT_EQ(AnalogVoltageText(1023), "5.0");
  EXPECT_EQ(AnalogVoltageText(512), "2.5");
  EXPECT_EQ(AnalogVoltageText(0), "0.0");
  // The mask, not the pin number in the name, gives the bit range: 0xF0 covers bits 7 to 4.
  EXPECT_EQ(NibblePortText("PB4", 0xF0), "PB7-4");
  EXPECT_EQ(NibblePortText("PB0", 0x0F), "PB3-0");
  // The number is a width in bits counted from bit 0, so 3 gives 2-0. One bit shows the plain pin
  // name, and 0 gives the same text as 8.
  EXPECT_EQ(DacPortText("PT0", 8), "PT7-0");
  EXPECT_EQ(DacPortText("PT0", 1), "PT0");
  EXPECT_EQ(DacPortText("PT0", 3), "PT2-0");
  EXPECT_EQ(DacPortText("PT0", 0), "PT7-0");
  EXPECT_EQ(LevelText(1), "5");
  EXPECT_EQ(LevelText(0), "0");
  EXPECT_EQ(LevelText(-1), "z");
  EXPECT_EQ(LevelText(-2), "f");
  EXPECT_EQ(AnalogShapeName(2), "Sine wave");
  EXPECT_EQ(AnalogShapeName(9), "Pressure");
}

TEST_F(IoSchematicsTest, VoltageTagText) {
  Draw().DrawVoltage(100, 200, -5);
  Draw().DrawVoltage(100, 200, 1250);
  ASSERT_EQ(canvas_.texts.size(), 2u);
  EXPECT_EQ(canvas_.texts[0].text, "-0.05");
  EXPECT_EQ(canvas_.texts[1].text, "12.50");
  // The tag's text starts 8 units left of and 8 above the given point: 100 - 8 and 200 - 8.
  EXPECT_EQ(canvas_.texts[0].x, 92);
  EXPECT_EQ(canvas_.texts[0].y, 192);
}

TEST_F(IoSchematicsTest, SixteenDigitsBySegmentTable) {
  // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle
  const char* lit[16] = {"abcdef", "bc",   "abdeg",  "abcdg", "bcfg",  "acdfg", "acdefg", "abc",
                         "abcdefg", "abcdfg", "abcefg", "cdefg", "adef", "bcdeg", "adefg", "aefg"};
  // Each segment's ends for a digit at (0, 0) with h 10.
  const std::array<std::pair<IoPoint, IoPoint>, 7> ends = {{{{0, -20}, {8, -20}},
                                                            {{8, -20}, {8, -10}},
                                                            {{8, -10}, {8, 0}},
                                                            {{0, 0}, {8, 0}},
                                                            {{0, 0}, {0, -10}},
                                                            {{0, -10}, {0, -20}},
                                                            {{0, -10}, {8, -10}}}};
  for (std::uint32_t digit = 0; digit < 16; ++digit) {
    canvas_ = RecordingCanvas();
    Draw().DrawSevenSegDigit(0, 0, 10, digit);
    // The total number of lines together with the check of each expected segment proves that no
    // other segment was drawn. Digit 1, "bc", must give exactly two lines.
    EXPECT_EQ(canvas_.lines.size(), std::string(lit[digit]).size()) << digit;
    for (char segment : std::string(lit[digit])) {
      // The letter is the index into the ends: 'c' - 'a' is 2, the line from (8, -10) to (8, 0).
      const auto& [a, b] = ends[static_cast<std::size_t>(segment - 'a')];
      EXPECT_TRUE(HasThickLine(a, b)) << digit << " " << segment;
    }
  }
}

// The expected look for one value of the sign nibble. Across the cases, bit 3 takes away the
// upright stroke of the plus, and bits 2, 1 and 0 light the points at index 0, 1 and 2: 0x03 keeps
// the plus and lights the last two.
struct SignCase {
  std::uint8_t sign;
  bool plus;
  std::array<bool, 3> points;
};

TEST_F(IoSchematicsTest, SignNibbleGivesSignAndPoints) {
  SevenSegmentSlot& display = doc_.Devices.display;
  display.ports[0] = ResolvedPin("PA4");  // sign in the upper nibble of port A
  // The display reads a whole nibble, so the mask is set to all four bits after the pin is
  // resolved.
  display.ports[0].mask = 0xF0;
  display.ports[1] = ResolvedPin("PA0");
  display.ports[1].mask = 0x0F;
  display.ports[2] = ResolvedPin("PB4");
  display.ports[2].mask = 0xF0;
  display.ports[3] = ResolvedPin("PB0");
  display.ports[3].mask = 0x0F;
  const int x = 5, y0 = 100;
  for (const SignCase& c : {SignCase{0x08, false, {false, false, false}},
                            SignCase{0x04, true, {true, false, false}},
                            SignCase{0x03, true, {false, true, true}}}) {
    canvas_ = RecordingCanvas();
    // The sign goes into the upper nibble and digit 1 into the lower: sign 0x08 gives 0x81. The
    // next poke supplies digits 2 and 3.
    PokeByte(0x00, static_cast<std::uint8_t>(c.sign << 4 | 0x1));
    PokeByte(0x01, 0x23);
    int y = y0;
    ModelOf<SevenSegmentModel>(IoDeviceKind::SevenSegment)
        .DrawSevenSegDisplay(schematics_, x, y, false);
    // y is passed by reference, and the display moves it down by one cell.
    EXPECT_EQ(y, y0 + H);
    // The horizontal bar belongs to both signs. Only the upright stroke through its middle, at x +
    // 63, tells plus from minus.
    EXPECT_TRUE(HasThickLine({x + 59, y0}, {x + 67, y0}));
    EXPECT_EQ(HasThickLine({x + 63, y0 - 4}, {x + 63, y0 + 4}), c.plus) << int(c.sign);
    for (int i = 0; i < 3; ++i) {
      // The points are 20 units apart. With x = 5, xd is 79, 99 and 119, and each point is a
      // one-unit line made visible by its width of 4.
      const int xd = x + 74 + 20 * i;
      EXPECT_EQ(HasThickLine({xd - 5, y0 + H / 4 - 2}, {xd - 6, y0 + H / 4 - 2}), c.points[i])
          << int(c.sign) << " " << i;
    }
  }
  EXPECT_NE(canvas_.FindText("PA7-4"), nullptr);
  EXPECT_NE(canvas_.FindText("PA3-0"), nullptr);
  EXPECT_NE(canvas_.FindText("PB7-4"), nullptr);
}

TEST_F(IoSchematicsTest, NegativeLogicLedOnALowPinIsLit) {
  doc_.Devices.ledLogic = 1;
  doc_.Devices.leds[0].pin = ResolvedPin("PT0");
  doc_.Devices.leds[0].color = 0x00FF00;
  // A second LED is needed for the layout check below, which compares two neighbouring rows.
  doc_.Devices.leds[1].pin = ResolvedPin("PT1");
  PokeByte(doc_.Devices.leds[0].pin.address, 0x00);
  const IODeviceModel& leds = doc_.Model(IoDeviceKind::Led);
  leds.Draw(schematics_, {IoDeviceKind::Led, 0, 5, 100, IoPassAction::Full, &leds});
  // The next LED's row is one cell below.
  const IoLayout layout = PlanIoLayout(doc_, kFullPass, 20);
  ASSERT_EQ(layout.deviceCount, 2);
  EXPECT_EQ(layout.devices[1].y, layout.devices[0].y + 50);
  // Pin tag at x + 42 and the driver's output tag at x + 42 + 20 + 1.5 s.
  const int end = 5 + 42 + 20 + 25 + 12;
  bool pinTag = false, outputTag = false;
  for (const DrawnText& t : canvas_.texts) {
    if (t.x == 5 + 42 - 3 && t.y == 92) pinTag = t.text == "0";
    if (t.x == end - 3 && t.y == 92) outputTag = t.text == "0";
  }
  EXPECT_TRUE(pinTag);
  EXPECT_TRUE(outputTag);
  // back() on an empty vector is undefined, so the test stops here if nothing was filled.
  ASSERT_FALSE(canvas_.polygonFills.empty());
  EXPECT_EQ(canvas_.polygonFills.back(), 0x00FF00u);
  EXPECT_EQ(canvas_.ellipses, 0);  // a plain driver, no bubble

  canvas_ = RecordingCanvas();
  PokeByte(doc_.Devices.leds[0].pin.address, 0x01);
  // The update pass must repaint the lamp itself: with negative logic, a high pin turns it dark.
  leds.Draw(schematics_, {IoDeviceKind::Led, 0, 5, 100, IoPassAction::Update, &leds});
  EXPECT_EQ(canvas_.polygonFills.back(), kDarkDevice);
}

TEST_F(IoSchematicsTest, KeyLabelsAndHitRectangles) {
  Draw().DrawKeyButton(hits_.keypadKeys, false, 3, 100, 50, "1");
  // A pressed key's label moves one unit to the right, 104 to 105, and changes colour.
  Draw().DrawKeyButton(hits_.keypadKeys, true, 4, 100, 50, "7");
  // A longer label is cut to two characters and starts further left, at 100.
  Draw().DrawKeyButton(hits_.keypadKeys, false, 5, 100, 50, "Fn1");
  ASSERT_EQ(canvas_.texts.size(), 3u);
  EXPECT_EQ(canvas_.texts[0].x, 104);  // origin x - 1, then 5 units in
  EXPECT_EQ(canvas_.texts[0].y, 46);
  EXPECT_EQ(canvas_.texts[1].x, 105);
  EXPECT_EQ(canvas_.texts[1].color, kPressedKeyText);
  EXPECT_EQ(canvas_.texts[2].x, 100);
  EXPECT_EQ(canvas_.texts[2].text, "Fn");
  // The clickable area is a square of 17 units standing on the given y: 50 - 17 = 33. It is stored
  // at the key's index.
  EXPECT_EQ(hits_.keypadKeys[3], (IoRect{100, 33, 117, 50}));
}

TEST_F(IoSchematicsTest, KeyWithAnEmptyLabelIsNeitherDrawnNorClickable) {
  KeypadSlot& pad = doc_.Devices.keypad;
  pad.pins[0] = ResolvedPin("PA0");
  // Pins 0 to 3 are the rows and 4 to 7 the columns. Key indexes count along a row, so key 4 is
  // the first key of row 1.
  for (int c = 0; c < 4; ++c) pad.pins[4 + c] = ResolvedPin("PB" + std::to_string(c));
  pad.keyLabels[2] = "";
  int y = 100;
  const int cells = ModelOf<KeypadModel>(IoDeviceKind::Keypad)
                        .DrawKeypad(schematics_, 5, y, IoSchematics::Part::KeysOnly);
  // The width in whole cells, by integer division: 87 / 40 is 2.
  EXPECT_EQ(cells, (19 + 68) / 40);
  EXPECT_EQ(canvas_.texts.size(), 3u);
  EXPECT_TRUE(hits_.keypadKeys[2].IsEmpty());
  EXPECT_FALSE(hits_.keypadKeys[3].IsEmpty());
  EXPECT_TRUE(hits_.keypadKeys[4].IsEmpty());  // row 1 is not wired
  // Columns at 63, 82, 101 and 120 from the cell's edge, keys 7 below the row line.
  EXPECT_EQ(hits_.keypadKeys[0], (IoRect{5 + 63, 90, 5 + 80, 107}));
  // Keys are 19 units apart, so the fourth column lies at 63 + 3 * 19 = 120.
  EXPECT_EQ(hits_.keypadKeys[3].left, 5 + 120);
}

TEST_F(IoSchematicsTest, KeypadAdvancesByItsHeight) {
  KeypadSlot& pad = doc_.Devices.keypad;
  pad.pins[0] = ResolvedPin("PA0");
  pad.pins[1] = ResolvedPin("PA1");
  for (int c = 0; c < 4; ++c) pad.pins[4 + c] = ResolvedPin("PB" + std::to_string(c));
  int y = 100;
  EXPECT_EQ(ModelOf<KeypadModel>(IoDeviceKind::Keypad)
                .DrawKeypad(schematics_, 5, y, IoSchematics::Part::Full),
            2);
  // The return value is the width in cells, while the height comes back through y: two wired rows
  // take 126 units.
  EXPECT_EQ(y, 226);
}

TEST_F(IoSchematicsTest, SerialPinsShowTheLineVoltage) {
  CrtSlot& crt = doc_.Devices.crt;
  crt.txdName = "PS1";
  crt.txdAddress = 0xD6;
  crt.txdMask = 2;
  // Bit 1 is the masked pin. A high level appears as -12 on the line and a low one as +12, because
  // the driver inverts.
  PokeByte(0xD6, 0x02);
  int y = 100;
  ModelOf<TerminalModel>(IoDeviceKind::Terminal).DrawTxd(schematics_, 5, y, false);
  EXPECT_NE(canvas_.FindText("-12"), nullptr);
  EXPECT_NE(canvas_.FindText("1488"), nullptr);
  EXPECT_NE(canvas_.FindText("in"), nullptr);
  PokeByte(0xD6, 0x00);
  canvas_ = RecordingCanvas();
  // y went in by reference, so it is set again to put the second drawing in the same place.
  y = 100;
  ModelOf<TerminalModel>(IoDeviceKind::Terminal).DrawTxd(schematics_, 5, y, true);
  // The update pass redraws just the pin level and the line voltage, not the chip's fixed labels.
  ASSERT_EQ(canvas_.texts.size(), 2u);
  EXPECT_EQ(canvas_.texts[0].text, "0");
  EXPECT_EQ(canvas_.texts[1].text, "+12");
}

}  // namespace

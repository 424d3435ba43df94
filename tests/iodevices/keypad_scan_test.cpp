/*
 * Builds a keypad on simulated ports, runs ScanKeypad once or twice, and checks what it leaves
 * behind. Rows are read from a port and its direction register, pressed keys join rows to columns,
 * and the scan writes the column levels and their AND back to a port. It also records a level per
 * pin in scanState and puts a conflict in the global simulation error text. Memory, key states and
 * that text are shared engine state, so each test resets the engine and sets ports and keys before
 * scanning.
 */
#include <gtest/gtest.h>

#include "cpu12/cpu12_setup.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/pin_names.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

constexpr std::uint32_t kPortA = 0x00, kPortB = 0x01, kDdrA = 0x02, kDdrB = 0x03;

// In levels, 0 is low, 1 is high, -1 is a row that drives nothing or has no pin, and -2 is a
// column driven both ways. Keys number four to a row, so key 4 is row 1, column 0.
struct ScanCase {
  const char* name;
  std::uint8_t ddrA, portA;  // rows on PA0 and PA1
  std::uint8_t ddrB, portB;  // columns on PB0..PB3, the AND output on PB4
  std::vector<std::uint32_t> keys;
  std::uint8_t expectedPortB;
  std::array<std::int32_t, 9> levels;  // rows 0-3, columns 0-3, AND
  const char* fault;
};

// Must stay above kCases, which stores its c_str() pointer: objects in one file are initialised in
// order of definition.
const std::string kFault0 =
    "Hardware fault on keyboard column 0\nYou are driving this line both high and low\n";

const ScanCase kCases[] = {
    {"NoKey", 0x03, 0x00, 0x00, 0x00, {}, 0x1F, {0, 0, -1, -1, 1, 1, 1, 1, 1}, ""},
    {"Row0LowKey1", 0x03, 0x02, 0x00, 0xFF, {1}, 0xED, {0, 1, -1, -1, 1, 0, 1, 1, 0}, ""},
    {"Row0LowRow1HighKeys0And4", 0x03, 0x02, 0x00, 0x1F, {0, 4}, 0x0E,
     {0, 1, -1, -1, -2, 1, 1, 1, 0}, kFault0.c_str()},
    {"InputRowsDriveNothing", 0x00, 0x00, 0x00, 0x00, {1, 5}, 0x1F,
     {-1, -1, -1, -1, 1, 1, 1, 1, 1}, ""},
    {"OutputColumnIsNeverWritten", 0x03, 0x00, 0x01, 0x01, {0, 1}, 0x0D,
     {0, 0, -1, -1, 0, 0, 1, 1, 0}, ""},
};

class KeypadScanTest : public ::testing::TestWithParam<ScanCase> {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
  }
  static void Attach(KeypadSlot& pad, std::size_t index, const std::string& name) {
    pad.pins[index] = ResolvedPin(name);
    // The direction lookup takes its name by reference and upper-cases it, so it gets a copy of
    // the const argument.
    std::string typed = name;
    ResolvePinDirection(typed, pad.directions[index].address, pad.directions[index].mask);
  }
  static void AttachAll(KeypadSlot& pad) {
    Attach(pad, 0, "PA0");
    Attach(pad, 1, "PA1");
    for (int c = 0; c < 4; ++c) Attach(pad, 4 + c, "PB" + std::to_string(c));
    // Slot 8 takes the AND of the columns. For Row0LowKey1, column 1 (bit 1) and the AND (bit 4)
    // go low, turning 0xFF into 0xED.
    Attach(pad, 8, "PB4");
  }
};

TEST_P(KeypadScanTest, ColumnsFollowRowsAndKeys) {
  const ScanCase& c = GetParam();
  CIODoc doc;
  AttachAll(doc.Devices.keypad);
  PokeByte(kDdrA, c.ddrA);
  PokeByte(kPortA, c.portA);
  PokeByte(kDdrB, c.ddrB);
  PokeByte(kPortB, c.portB);
  for (std::uint32_t key : c.keys) SetKeypadKeyState(key, 1);
  // Cleared just before the scan, so the text compared below can only come from it.
  SetSimError("");
  doc.ScanKeypad();
  std::uint8_t portB = 0;
  PeekByte(kPortB, portB);
  EXPECT_EQ(portB, c.expectedPortB);
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(static_cast<std::int32_t>(doc.Devices.keypad.scanState[i]), c.levels[i]) << i;
  EXPECT_EQ(GetSimError(), c.fault);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeypadScanTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 6811 with the rows on port C in wired-or mode: a row written 1 drives nothing, a row
// written 0 still pulls its keys' columns low. The registers sit at $1000, or at $0000 on the
// parts that start there.
TEST(KeypadScanWiredOr, HighRowsDriveNothingLowRowsStillDo) {
  for (std::uint32_t code : {11u, 211u}) {
    ResetEngineState();
    SetMicrocomputer(code);
    const std::uint32_t base = code == 211 ? 0x0000 : 0x1000;
    SetIORange(base, base + 0x3F);
    CIODoc doc;
    KeypadSlot& pad = doc.Devices.keypad;
    for (std::size_t r = 0; r < 2; ++r) {
      pad.pins[r] = {"PC" + std::to_string(r), base + 0x03, static_cast<std::uint8_t>(1u << r)};
      pad.directions[r] = {base + 0x07, static_cast<std::uint8_t>(1u << r)};
    }
    for (std::size_t c = 0; c < 4; ++c) {
      pad.pins[4 + c] = {"PE" + std::to_string(c), base + 0x0A, static_cast<std::uint8_t>(1u << c)};
      pad.directions[4 + c] = {0, kInputOnlyMask};
    }
    PokeByte(base + 0x07, 0x03);  // rows are outputs
    PokeByte(base + 0x03, 0x01);  // row 0 high, row 1 low
    PokeByte(base + 0x0A, 0x00);
    SetKeypadKeyState(0, 1);      // row 0, column 0
    SetKeypadKeyState(5, 1);      // row 1, column 1
    SetKeypadKeyState(4, 1);      // row 1, column 0
    PokeByte(base + 0x02, 0x20);  // wired-or
    SetSimError("");
    doc.ScanKeypad();
    std::uint8_t columns = 0;
    PeekByte(base + 0x0A, columns);
    EXPECT_EQ(columns, 0x0C) << code;  // no conflict on column 0: row 0 does not drive high
    EXPECT_EQ(GetSimError(), "") << code;
    // With wired-or off, row 0 drives high through key 0 while row 1 pulls low through key 4, so
    // the same keys now conflict on column 0.
    PokeByte(base + 0x02, 0x00);
    doc.ScanKeypad();
    EXPECT_EQ(GetSimError(), kFault0) << code;
  }
}

TEST(KeypadPortTest, BouncingKeyHintWithoutAKeypad) {
  ResetEngineState();
  CIODoc doc;
  // Hint -4 counts as a keypad port even though no keypad is attached, while -2 does not.
  EXPECT_TRUE(doc.IsKeypadPort(-4));
  EXPECT_FALSE(doc.IsKeypadPort(-2));
  EXPECT_FALSE(doc.IsKeypadAttached());
}

}  // namespace

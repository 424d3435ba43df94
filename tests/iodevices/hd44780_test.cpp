/*
 * Drives a model of a character LCD controller through two port bytes, as a program on the
 * simulated chip would, and checks the controller's state, the error text, the log or the dumped
 * display. Pulse, Read and the tests themselves go through Control, which writes E, RS and R/W and
 * then runs the model once. Command and Data are pulses with RS low or high. Time is the fixture's
 * own counter and stands still unless a test adds to it, so a busy time that one transfer starts
 * is still running at the next.
 */
#include "iodevices/hd44780.h"

#include <gtest/gtest.h>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "iodevices/io_device_table.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr std::uint32_t kData = 0x00;     // PA: DB7..DB4 in bits 7..4, DB3..DB0 in bits 3..0
constexpr std::uint32_t kControl = 0x01;  // PB0 E, PB1 RS, PB2 R/W
constexpr std::uint32_t kMs = 1000000;    // ns

class Hd44780Test : public ::testing::Test {
 protected:
  // The engine state is global, so it is reset before the chip is chosen. The log view is attached
  // because one test reads the logged text back, and the error text is emptied because several
  // tests compare it with "".
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    logDoc_.AddView(&logView_);
    RegisterLogView(&logDoc_);
    Wire(true);
    SetSimError("");
  }
  // The log document is a member of the fixture, so its registration has to end before the fixture
  // is destroyed.
  void TearDown() override { UnregisterLogView(&logDoc_); }

  // Without eightBit the low nibble's binding stays empty. A byte then needs two pulses, each with
  // its nibble in bits 7..4 of the data port.
  void Wire(bool eightBit) {
    slot_.dataMsNibble = {"PA4", kData, 0xF0};
    slot_.dataLsNibble = eightBit ? PinBinding{"PA0", kData, 0x0F} : PinBinding{};
    slot_.enable = {"PB0", kControl, 0x01};
    slot_.registerSelect = {"PB1", kControl, 0x02};
    slot_.readWrite = {"PB2", kControl, 0x04};
  }
  void Run() { lcd_.Run(slot_, now_); }
  void Control(bool e, bool rs, bool rw) {
    // The bits match the masks set in Wire: a data write with E high is 1 | 2 = 0x03, a status
    // read with E high is 1 | 4 = 0x05.
    PokeByte(kControl, static_cast<std::uint8_t>((e ? 1 : 0) | (rs ? 2 : 0) | (rw ? 4 : 0)));
    Run();
  }
  // One E pulse carrying the bus value.
  void Pulse(bool rs, bool rw, std::uint8_t bus) {
    PokeByte(kData, bus);
    // RS and R/W take their values while E is still low, so the model sees them settled before the
    // rising edge.
    Control(false, rs, rw);
    Control(true, rs, rw);
    Control(false, rs, rw);
  }
  void Command(std::uint8_t byte) { Pulse(false, false, byte); }
  void Data(std::uint8_t byte) { Pulse(true, false, byte); }
  // A read: the byte the model drove onto the data port while E was high.
  std::uint8_t Read(bool rs) {
    // The port is zeroed first, so bits found set afterwards were driven by the model. The byte is
    // taken before E falls again.
    PokeByte(kData, 0);
    Control(false, rs, true);
    Control(true, rs, true);
    std::uint8_t bus = 0;
    PeekByte(kData, bus);
    Control(false, rs, true);
    return bus;
  }
  const LcdControllerState& State() const { return lcd_.State(); }

  platform::Document logDoc_;
  platform::RichEditView logView_;
  Hd44780Slot slot_;
  Hd44780Controller lcd_;
  std::uint32_t now_ = 1000;
};

// The byte present when E rises is the one stored. 'B' and 'C' arrive while E stays high, and the
// counter at 1 shows that they made no further transfer.
TEST_F(Hd44780Test, EHeldHighMakesOneTransfer) {
  PokeByte(kData, 'A');
  Control(false, true, false);
  Control(true, true, false);
  PokeByte(kData, 'B');
  Run();
  PokeByte(kData, 'C');
  Run();
  Control(false, true, false);
  EXPECT_EQ(State().ddram[0], 'A');
  EXPECT_EQ(State().ddram[1], kLcdBlank);
  EXPECT_EQ(State().addressCounter, 1);
}

// The clock does not move between the Clear and the write, so a busy time of any length would show
// up here.
TEST_F(Hd44780Test, BusyModeZeroIsNeverBusy) {
  slot_.busyMode = 0;
  Command(0x01);
  Data('x');
  EXPECT_EQ(State().busyUntil, 0u);
  EXPECT_EQ(GetSimError(), "");
  EXPECT_EQ(State().ddram[0], 'x');
}

TEST_F(Hd44780Test, ClearKeepsTheControllerBusyFor154Ms) {
  slot_.busyMode = 2;
  Data('q');
  // One millisecond lets the busy time of the 'q' write run out, so the Clear itself is accepted.
  now_ += kMs;
  Command(0x01);
  EXPECT_EQ(State().ddram[0], kLcdBlank);
  // At 1.53 ms after the Clear the controller is still busy: the write of 'a' sets the error and
  // is dropped, which leaves cell 0 blank.
  now_ += 1530000;
  Data('a');
  EXPECT_EQ(GetSimError(), "LCD command issued while busy is set");
  EXPECT_EQ(State().ddram[0], kLcdBlank);
  SetSimError("");
  now_ += 10000;  // 1.54 ms after the Clear
  Data('b');
  EXPECT_EQ(GetSimError(), "");
  EXPECT_EQ(State().ddram[0], 'b');
}

TEST_F(Hd44780Test, OnlyTheFirstNibbleIsCheckedForBusy) {
  Wire(false);
  slot_.busyMode = 2;
  Command(0x20);  // 4-bit interface from four wired lines (8-bit transfer)
  ASSERT_FALSE(State().eightBit);
  // The clock stands still here, so the interface command before must leave no busy time that
  // would refuse this nibble. 0x40 and then 0x10 make 0x41, 'A'.
  Pulse(true, false, 0x40);  // high nibble of 'A'
  // A busy time starts with the first nibble; the second is not checked.
  Pulse(true, false, 0x10);
  EXPECT_EQ(GetSimError(), "");
  EXPECT_EQ(State().ddram[0], 'A');
  Pulse(true, false, 0x40);  // the next first nibble while busy
  EXPECT_EQ(GetSimError(), "LCD command issued while busy is set");
}

// The address command sets the counter to 5 and the write moves it to 6. The flag is still set 10
// us after the write and gone at 20.001 us, so this mode's busy time ends between the two. Reading
// the status is allowed while busy.
TEST_F(Hd44780Test, BusyFlagReadShowsBit7AndTheAddress) {
  slot_.busyMode = 1;
  Command(0x80 | 0x05);
  Data('z');
  now_ += 10000;
  EXPECT_EQ(Read(false), 0x80 | 0x06);
  now_ += 10001;
  EXPECT_EQ(Read(false), 0x06);
}

// The write moves the counter to 1 and 0x80 sets it back to 0. The read returns the cell at 0
// without stepping on, unlike a write.
TEST_F(Hd44780Test, DataReadLeavesTheCounter) {
  Data('k');
  Command(0x80);
  EXPECT_EQ(Read(true), 'k');
  EXPECT_EQ(State().addressCounter, 0);
}

// In two-line mode the first line is RAM 0 to 39 and the second 64 to 103, and the counter jumps
// between them. The 41st character, '0', lands at 64. Going left from 64 gives 39, and a
// decrementing write at 0 wraps to 103.
TEST_F(Hd44780Test, TwoLineAddressing) {
  slot_.lines = 2;
  Command(0x38);
  ASSERT_TRUE(State().twoLines);
  for (int i = 0; i < 41; ++i) Data(static_cast<std::uint8_t>('0' + i % 10));
  EXPECT_EQ(State().ddram[64], '0');
  EXPECT_EQ(State().addressCounter, 65);
  Command(0x80 | 64);
  Command(0x10);  // cursor left
  EXPECT_EQ(State().addressCounter, 39);
  Command(0x04);  // decrement
  Command(0x80);
  Data('d');
  EXPECT_EQ(State().addressCounter, 103);
}

TEST_F(Hd44780Test, FourBitInitialisationOnTwoLineHardware) {
  Wire(false);
  slot_.lines = 2;
  // With four wired lines each command is a single pulse while the interface is still 8-bit. Each
  // 0x30 has the line bit clear and logs the mismatch once. The 0x20 that follows adds no log
  // line, and the state then reads as two-line.
  for (int i = 0; i < 3; ++i) Command(0x30);
  Command(0x20);
  EXPECT_FALSE(State().eightBit);
  EXPECT_TRUE(State().twoLines);
  const std::string line = "LCD hardware is 2-line, but software initialized it to 1 line\n";
  std::string expected;
  for (int i = 0; i < 3; ++i) expected += line;
  EXPECT_EQ(logView_.GetText(), expected);
}

TEST_F(Hd44780Test, LargeFontIsRefused) {
  Command(0x34);
  EXPECT_EQ(GetSimError(), "LCD simulation only supports 5x7 fonts");
  EXPECT_FALSE(State().largeFont);
}

// The 0x40 command stores 8 in cgAddress but leaves the display address at 3, so the next data
// byte still goes to display RAM.
TEST_F(Hd44780Test, CgRamAddressThenDataStoresInDisplayRam) {
  Command(0x80 | 0x03);
  Command(0x40 | 0x08);
  Data('g');
  EXPECT_EQ(State().ddram[3], 'g');
  EXPECT_EQ(State().cgAddress, 0x08);
}

TEST_F(Hd44780Test, EntryShiftShowsTheNextAddresses) {
  slot_.charsPerLine = 8;
  Command(0x0C);  // display on
  Command(0x07);  // increment, shift on entry
  // Ten characters fill RAM 0 to 9, two more than the line shows, so cell 7 has an 'i' to show
  // from address 8 after the shift. These writes shift the display too, which the home command
  // undoes.
  for (int i = 0; i < 10; ++i) Data(static_cast<std::uint8_t>('a' + i));
  Command(0x02);  // home: shift 0
  Command(0x80);
  Data('a');  // one entry shift left
  for (int cell = 0; cell < 8; ++cell) EXPECT_EQ(lcd_.AddressAt(0, cell), static_cast<std::size_t>(cell + 1));
  EXPECT_EQ(DumpLcd(slot_, lcd_), "LCD1: |bcdefghi|\n");
}

TEST_F(Hd44780Test, FortyCharacterLinesAndTheHiddenRam) {
  slot_.charsPerLine = 40;
  slot_.lines = 2;
  Command(0x38);
  Command(0x0E);  // display and cursor on
  // The dump is 24 cells wide: columns 0 to 20 hold 'A' to 'U', then comes a blank, then columns
  // 38 and 39. Those hold characters 38 % 26 = 12, 'M', and 39 % 26 = 13, 'N'.
  for (int i = 0; i < 40; ++i) Data(static_cast<std::uint8_t>('A' + i % 26));
  EXPECT_EQ(DumpLcd(slot_, lcd_),
            "LCD1: |ABCDEFGHIJKLMNOPQRSTU MN|\nLCD2: |                        |\n");
  EXPECT_EQ(VisibleColumn(40, 21), -1);
  EXPECT_EQ(VisibleColumn(40, 22), 38);
  Command(0x80 | 25);
  int line = 0;
  EXPECT_EQ(lcd_.ColumnOfCursor(line), 25);  // not drawn: beyond column 20
  Command(0x80 | 50);
  EXPECT_EQ(lcd_.ColumnOfCursor(line), -1);  // RAM that is never shown
}

// Two-line hardware before the program's Function set (one-line mode): line 1 shows the
// one-line RAM, line 2 the RAM from 64, blank at start rather than a copy of line 1.
TEST_F(Hd44780Test, OneLineModeOnTwoLineHardwareShowsTheRamFrom64OnLine2) {
  slot_.charsPerLine = 8;
  slot_.lines = 2;
  Command(0x0C);  // display on; no Function set
  ASSERT_FALSE(State().twoLines);
  // 'i' and 'j' go to RAM 8 and 9, beyond the eight cells shown. A second line that continued the
  // first would show them.
  for (int i = 0; i < 10; ++i) Data(static_cast<std::uint8_t>('a' + i));
  EXPECT_EQ(DumpLcd(slot_, lcd_), "LCD1: |abcdefgh|\nLCD2: |        |\n");
  for (int cell = 0; cell < 8; ++cell)
    EXPECT_EQ(lcd_.AddressAt(1, cell), static_cast<std::size_t>(64 + cell));
  Command(0x80 | 64);
  Data('x');
  Data('y');
  EXPECT_EQ(DumpLcd(slot_, lcd_), "LCD1: |abcdefgh|\nLCD2: |xy      |\n");
}

TEST_F(Hd44780Test, AddressesBeyondTheRam) {
  Data('r');
  // The two-line RAM ends at 103 (0x67), so 0x68 is the first address past it. A read there gives
  // a blank and a write is dropped.
  for (std::uint8_t address : {0x68, 0x70, 0x7F}) {
    Command(static_cast<std::uint8_t>(0x80 | address));
    EXPECT_EQ(Read(true), kLcdBlank) << int(address);
    Data('w');
  }
  // The whole RAM is searched, so a write that wrapped round to some other cell would be found as
  // a 'w'.
  for (std::int32_t cell : State().ddram) EXPECT_TRUE(cell == kLcdBlank || cell == 'r');
}

TEST_F(Hd44780Test, DumpWithoutDisplay) {
  EXPECT_EQ(DumpLcd(slot_, lcd_), "LCD: off\n");
  // The display is still off here, so "none" shows that missing data wiring is reported ahead of
  // the display's state.
  slot_.dataMsNibble = {};
  EXPECT_EQ(DumpLcd(slot_, lcd_), "LCD: none\n");
}

}  // namespace

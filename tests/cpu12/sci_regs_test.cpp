// The CPU12 SCI and port S registers, written and read by the CPU through the register maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_ports.h"
#include "cpu12/cpu12_sci_regs.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

using cpu12test::DerivativeTest;

// --- Refusals and what each write leaves
// ----------------------------------------------------------

struct WriteCase {
  // Becomes the gtest instance name through the lambda at the end of the table, so it must be
  // unique and hold only letters, digits or underscores.
  const char* name;
  std::uint32_t code;
  std::uint32_t address;
  std::uint8_t value;
  // 1 makes writes of unimplemented bits fail with a message; 0 lets them through. The read-only
  // registers refuse under both settings.
  std::uint32_t option;  // HaltOnUnimplementedIo
  // What Write must return: 1 for a write that is taken, 0 for one that is refused with a message.
  std::uint32_t accepted;
  // The whole message, compared exactly; the empty text on accepted rows also checks that nothing
  // was reported.
  const char* text;
  std::uint8_t stored;  // the register afterwards (it holds $5A before)
};

class SciRegisterWriteTest : public DerivativeTest,
                             public ::testing::WithParamInterface<WriteCase> {};

// Seeds the register through WriteIO, which stores without the register's own handler. A row that
// ends in $5A thus shows that the handler stored nothing, and any other result shows what it
// stored. The message and the register are checked whether or not the write was accepted.
TEST_P(SciRegisterWriteTest, AcceptsOrRefusesInTheChipsWords) {
  const WriteCase& c = GetParam();
  Select(c.code);
  WriteIO(c.address, 0x5A);
  SetHaltOnUnimplementedIo(c.option);
  EXPECT_EQ(Write(c.address, c.value), c.accepted);
  EXPECT_EQ(GetSimError(), c.text);
  EXPECT_EQ(ReadIO(c.address), c.stored);
}

constexpr std::uint32_t k812 = kMc68hc812a4;
constexpr std::uint32_t kC32 = kMc9s12c32;
constexpr std::uint32_t kDp = kMc9s12dp512;

// BDH rows store the value masked to five bits even when refused: $E5 & $1F = $05. A refused CR1
// or CR2 write leaves $5A. With the option off, CR1 takes $10 but reads $00, while CR2 stores $6C
// whole. In $6C it is TCIE ($40) that causes the refusal, since $2C passes. On the DP512 the SR2
// message depends on the bits: $07 names RAF, $04 and $02 name BK13 and TXDIR, and $00 and $F8,
// with none of the low three bits set, give the "are zero" text.
INSTANTIATE_TEST_SUITE_P(
    Writes, SciRegisterWriteTest,
    ::testing::Values(
        WriteCase{"Sc0BdhHighBits", k812, 0x00C0, 0xE5, 1, 0, "SC0BDH bits 7,6,5 not implemented",
                  0x05},
        WriteCase{"Sc0BdhHighBitsOptionOff", k812, 0x00C0, 0xE5, 0, 1, "", 0x05},
        WriteCase{"Sc0BdhLowBits", kC32, 0x00C8, 0x1F, 1, 1, "", 0x1F},
        WriteCase{"Sci1BdhHighBits", kDp, 0x00D0, 0x20, 1, 0, "SCI1BDH bits 7,6,5 not implemented",
                  0x00},
        WriteCase{"Sc0Cr1NonZero", k812, 0x00C2, 0x10, 1, 0, "Only SC0CR1=0 mode implemented",
                  0x5A},
        WriteCase{"Sc0Cr1NonZeroOptionOff", kC32, 0x00CA, 0x10, 0, 1, "", 0x00},
        WriteCase{"Sc0Cr1Zero", k812, 0x00C2, 0x00, 1, 1, "", 0x00},
        WriteCase{"Sci1Cr1NonZero", kDp, 0x00D2, 0x01, 1, 0, "Only SCI1CR1=0 mode implemented",
                  0x5A},
        WriteCase{"Sc0Cr2Tcie", k812, 0x00C3, 0x6C, 1, 0, "TCIE, ILIE, RWU, SBK not implemented",
                  0x5A},
        WriteCase{"Sc0Cr2TcieOptionOff", kDp, 0x00CB, 0x6C, 0, 1, "", 0x6C},
        WriteCase{"Sc0Cr2Accepted", kC32, 0x00CB, 0x2C, 1, 1, "", 0x2C},
        WriteCase{"Sci1Cr2Sbk", kDp, 0x00D3, 0x01, 1, 0, "TCIE, ILIE, RWU, SBK not implemented",
                  0x5A},
        WriteCase{"Sc0Sr1", k812, 0x00C4, 0x00, 0, 0, "SC0SR1 is read only", 0x5A},
        WriteCase{"Sci0Sr1", kDp, 0x00CC, 0xFF, 1, 0, "SC0SR1 is read only", 0x5A},
        WriteCase{"Sci1Sr1", kDp, 0x00D4, 0x80, 0, 0, "SCI1SR1 is read only", 0x5A},
        WriteCase{"Sc0Sr2Hc12", k812, 0x00C5, 0x00, 0, 0, "SC0SR2 is read only", 0x5A},
        WriteCase{"Sc0Sr2C32", kC32, 0x00CD, 0x01, 0, 0, "SC0SR2 is read only", 0x5A},
        WriteCase{"Sci0Sr2Raf", kDp, 0x00CD, 0x07, 0, 0, "RAF is read only", 0x5A},
        WriteCase{"Sci0Sr2Zero", kDp, 0x00CD, 0x00, 0, 0, "These SCI0SR2 are zero", 0x5A},
        WriteCase{"Sci1Sr2Zero", kDp, 0x00D5, 0xF8, 0, 0, "These SCI1SR2 are zero", 0x5A},
        WriteCase{"Sci1Sr2Bk13", kDp, 0x00D5, 0x04, 0, 0, "BK13 and TXDIR are not implemented",
                  0x5A},
        WriteCase{"Sci0Sr2Txdir", kDp, 0x00CD, 0x02, 1, 0, "BK13 and TXDIR are not implemented",
                  0x5A},
        WriteCase{"DrhNineBits", k812, 0x00C6, 0x80, 1, 0, "9 bit data mode not implemented", 0x5A},
        WriteCase{"DrhOptionOff", kDp, 0x00D6, 0x80, 0, 1, "", 0x80}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Baud and control
// ------------------------------------------------------------------------------

class SciRegistersTest : public DerivativeTest {};

// The bit time is the 13-bit divisor times 16 cycles. Writing the high byte only stores it; the
// write of the low byte combines both and changes the rate, so a program has to write BDH first.
TEST_F(SciRegistersTest, BaudDivisorTakesEffectAtTheLowByte) {
  Select(kMc68hc812a4);
  EXPECT_EQ(GetSciBitCycles(), 64u) << "the reset's rate, a divisor of 4";
  EXPECT_EQ(Write(0x00C0, 0x01), 1u);
  // Still 4 * 16 = 64, as the low byte has not been written yet.
  EXPECT_EQ(GetSciBitCycles(), 64u);
  EXPECT_EQ(Write(0x00C1, 0x20), 1u);
  // High byte $01 and low byte $20 give $0120 = 288, so a bit lasts 288 * 16 = 4608 cycles.
  EXPECT_EQ(GetSciBitCycles(), 0x120u * 16);
  EXPECT_EQ(ReadIO(0x00C1), 0x20);
  Write(0x00C0, 0x00);
  // The high byte was cleared just before, so the divisor is 52 and not $0134: 52 * 16 = 832.
  Write(0x00C1, 52);
  EXPECT_EQ(GetSciBitCycles(), 832u);
  Write(0x00C1, 0);
  EXPECT_EQ(GetSciBitCycles(), 0u) << "divisor 0: generator off";
}

// Both SCIs of the DP512 write into one SciState. The latest write to either control register
// decides the enables and also which SCI's vectors the interrupts use.
TEST_F(SciRegistersTest, EitherDp512SciSetsTheOneModel) {
  Select(kMc9s12dp512);
  Write(0x00D0, 0x00);
  Write(0x00D1, 13);
  EXPECT_EQ(GetSciBitCycles(), 13u * 16);
  // $2C is the receive interrupt enable ($20) with TE ($08) and RE ($04).
  Write(0x00D3, 0x2C);
  // A reference, so the checks after the later SCI0 write see the updated state.
  const SciState& sci = Engine().sci;
  EXPECT_EQ(sci.receiverEnabled != 0 && sci.transmitterEnabled != 0, true);
  EXPECT_EQ(sci.receiveInterruptEnabled != 0, true);
  EXPECT_EQ(Engine().interrupts.receiveVector, kSci1Vector);
  Write(0x00CB, 0x88);  // TIE, TE on SCI0
  // $88 has no RE bit, so the SCI0 write switches off the receiver that the SCI1 write had
  // switched on.
  EXPECT_EQ(sci.receiverEnabled, 0u);
  EXPECT_EQ(Engine().interrupts.transmitVector, kSci0Vector);
  EXPECT_EQ(Engine().interrupts.sciTxRequest, 1u) << "TDRE and TIE";
}

// $4C carries TE and RE along with the unimplemented TCIE ($40). The refusal covers the whole
// byte, so even the two valid enables must not reach the model; the sum is 0 only if both are off.
TEST_F(SciRegistersTest, RefusedControlWriteChangesNothing) {
  Select(kMc68hc812a4);
  SetHaltOnUnimplementedIo(1);
  EXPECT_EQ(Write(0x00C3, 0x4C), 0u);
  EXPECT_EQ(Engine().sci.transmitterEnabled + Engine().sci.receiverEnabled, 0u);
}

// Wires the terminal to port S pins 1 (transmit) and 0 (receive), then sends one character each
// way through the data register. With a 125 ns cycle, 64 cycles last 8 microseconds, which matches
// the terminal's 125000 baud.
TEST_F(SciRegistersTest, DataRegisterReachesTheModel) {
  Select(kMc68hc812a4);
  SetTerminalTxD(1, 0x00D6, 0x02);
  SetTerminalRxD(1, 0x00D6, 0x01);
  SetTerminalBaud(125000);
  SetSciBitCycles(64);
  ResetSimulation();
  Write(0x00C3, 0x0C);
  EXPECT_EQ(Write(0x00C7, 'x'), 1u);
  EXPECT_EQ(IsSciTransmitterActive(), 1u);
  ASSERT_EQ(TerminalKey('k'), 1u);
  // One frame is ten bits, a start bit, eight data bits and a stop bit: 10 * 64 = 640 cycles.
  TickDevices(640);
  EXPECT_EQ(Read(0x00C4) & kSciRdrf, kSciRdrf);
  EXPECT_EQ(Read(0x00C7), 'k');
  // The data has been read by now, so the flag must be down; the check before that read proves
  // that it had been up.
  EXPECT_EQ(Read(0x00C4) & kSciRdrf, 0);
  EXPECT_EQ(HasSimError(), 0u);
}

// Masks $08 and $04 at $0248 are the pins of SCI1, so the reset sets TDRE in SCI1's status and
// leaves SCI0's at 0. The wiring is looked at during the reset, which is why each change of it is
// followed by ResetSimulation.
TEST_F(SciRegistersTest, ResetLeavesTdreInTheTerminalsSci) {
  Select(kMc9s12dp512);
  SetTerminalTxD(1, 0x0248, 0x08);
  SetTerminalRxD(1, 0x0248, 0x04);
  ResetSimulation();
  EXPECT_EQ(ReadIO(0x00D4), kSciTdre) << "SCI1";
  EXPECT_EQ(ReadIO(0x00CC), 0);
  SetTerminalTxD(0, 0, 0);
  SetTerminalRxD(0, 0, 0);
  ResetSimulation();
  EXPECT_EQ(ReadIO(0x00CC), kSciTdre) << "no terminal: SCI0";
}

// --- Port S
// ------------------------------------------------------------------------------------------

struct PortSCase {
  const char* name;
  std::uint32_t code;
  // Control register 2 of the SCI under test; its TE and RE bits decide which port pins the SCI
  // holds.
  std::uint32_t cr2Address;
  std::uint8_t cr2;
  std::uint32_t pts;
  std::uint32_t ddrs;
  // A set bit makes the pin an output; a clear bit makes it an input, which a port write leaves
  // alone.
  std::uint8_t ddrsValue;
  std::uint8_t before;
  std::uint8_t written;
  std::uint8_t after;
};

class PortSTest : public DerivativeTest, public ::testing::WithParamInterface<PortSCase> {};

// Prepares the three registers with plain stores, then makes one port write through the handler.
// The write is accepted in each case, even when no pin changes.
TEST_P(PortSTest, OutputPinsTakeTheValueButSciPinsKeepTheirLevel) {
  const PortSCase& c = GetParam();
  Select(c.code);
  WriteIO(c.cr2Address, c.cr2);
  WriteIO(c.ddrs, c.ddrsValue);
  WriteIO(c.pts, c.before);
  // Drops whatever the preparation recorded, so that only hints from the write below are counted.
  io.hints.clear();
  EXPECT_EQ(Write(c.pts, c.written), 1u);
  EXPECT_EQ(ReadIO(c.pts), c.after);
  // The view gets one hint with the port's address if the register changed, and none if it kept
  // its value.
  EXPECT_EQ(io.hints,
            c.after != c.before ? std::vector<std::uint32_t>{c.pts} : std::vector<std::uint32_t>{});
}

// TE holds pin 1 and RE pin 0, so with TE set $FF over $00 gives $FD, and with both set $00 over
// $03 leaves $03. With DDRS $0F, the upper pins of $F0 stay and the lower ones take $0F, giving
// $FF. The C32 has four pins, so $FF gives $0F. SCI1 of the DP512 holds pins 2 and 3, hence $F3.
INSTANTIATE_TEST_SUITE_P(
    Writes, PortSTest,
    ::testing::Values(
        PortSCase{"Hc12TeKeepsPs1", k812, 0x00C3, 0x08, 0x00D6, 0x00D7, 0xFF, 0x00, 0xFF, 0xFD},
        PortSCase{"Hc12ReTeKeepBoth", kMc68hc912b32, 0x00C3, 0x0C, 0x00D6, 0x00D7, 0xFF, 0x03, 0x00,
                  0x03},
        PortSCase{"Hc12InputsKeep", kMc68hc912d60, 0x00C3, 0x00, 0x00D6, 0x00D7, 0x0F, 0xF0, 0x0F,
                  0xFF},
        PortSCase{"Hc12NoChangeNoNotice", k812, 0x00C3, 0x00, 0x00D6, 0x00D7, 0xFF, 0x12, 0x12,
                  0x12},
        PortSCase{"C32FourPins", kC32, 0x00CB, 0x00, 0x0248, 0x024A, 0xFF, 0x00, 0xFF, 0x0F},
        PortSCase{"C32ReKeepsPs0", kC32, 0x00CB, 0x04, 0x0248, 0x024A, 0x0F, 0x00, 0x0F, 0x0E},
        PortSCase{"Dp512Sci1Pins", kDp, 0x00D3, 0x0C, 0x0248, 0x024A, 0xFF, 0x00, 0xFF, 0xF3},
        PortSCase{"Dp512Sci0Pins", kDp, 0x00CB, 0x08, 0x0248, 0x024A, 0xFF, 0xFF, 0x00, 0x02}),
    [](const auto& info) { return std::string(info.param.name); });

// A port write to input pins does not show in the register, but the value is remembered and
// appears once the direction register turns the pins into outputs.
TEST_F(SciRegistersTest, DirectionWriteAppliesTheRememberedValue) {
  struct Case {
    std::uint32_t code, pts, ddrs;
    // latch is written while the pins are inputs; expected is what the port reads after the
    // direction write.
    std::uint8_t latch, expected;
  };
  for (const Case c :
       {Case{k812, 0x00D6, 0x00D7, 0xAA, 0xAA}, Case{kC32, 0x0248, 0x024A, 0xAA, 0x0A},
        Case{kDp, 0x0248, 0x024A, 0xAA, 0xAA}}) {
    Select(c.code);
    Write(c.pts, c.latch);
    EXPECT_EQ(ReadIO(c.pts), 0) << "all pins inputs";
    io.hints.clear();
    EXPECT_EQ(Write(c.ddrs, 0xFF), 1u);
    EXPECT_EQ(ReadIO(c.pts), c.expected) << c.code;
    // The C32 keeps only the direction bits of its four pins, and for the same reason $AA comes
    // out as $0A.
    EXPECT_EQ(ReadIO(c.ddrs), c.code == kC32 ? 0x0F : 0xFF) << c.code;
    // One notice for the changed pins, one for the direction write.
    EXPECT_EQ(io.hints, (std::vector<std::uint32_t>{c.pts, c.pts})) << c.code;
  }
}

// PTIS at $0249 returns the level held in PTS at $0248. A write to it is accepted, returning 1,
// but changes nothing.
TEST_F(SciRegistersTest, PtisReadsThePinsAndIgnoresWrites) {
  Select(kMc9s12dp512);
  WriteIO(0x0248, 0x5C);
  EXPECT_EQ(Write(0x0249, 0xFF), 1u);
  EXPECT_EQ(Read(0x0249), 0x5C);
}

// --- The maps
// -------------------------------------------------------------------------------------

TEST(SciRegisterMaps, EveryRegisterHasItsHandler) {
  struct Entry {
    std::uint32_t code, address;
    IoHandlerPair handlers;
  };
  // Handlers are shared where the derivatives behave alike, such as WriteSciBdl, and differ where
  // they don't: SR2 at $00CD is refused outright on the C32 but goes through WriteSci0Sr2 on the
  // DP512. On the C32, $00D0 has the plain pair, as that chip has no second SCI there.
  const Entry entries[] = {
      {k812, 0x00C0, {ReadIO, WriteSc0Bdh}},       {k812, 0x00C1, {ReadIO, WriteSciBdl}},
      {k812, 0x00C2, {ReadIO, WriteSc0Cr1}},       {k812, 0x00C3, {ReadIO, WriteSc0Cr2}},
      {k812, 0x00C4, {ReadIO, RefuseSc0Sr1Write}}, {k812, 0x00C5, {ReadIO, RefuseSc0Sr2Write}},
      {k812, 0x00C6, {ReadIO, WriteSciDrh}},       {k812, 0x00C7, {ReadSciData, WriteSciData}},
      {k812, 0x00D6, {ReadIO, WritePortS}},        {k812, 0x00D7, {ReadIO, WriteDdrs}},
      {kC32, 0x00C8, {ReadIO, WriteSc0Bdh}},       {kC32, 0x00CD, {ReadIO, RefuseSc0Sr2Write}},
      {kC32, 0x00CF, {ReadSciData, WriteSciData}}, {kC32, 0x0248, {ReadIO, WritePtsC32}},
      {kC32, 0x024A, {ReadIO, WriteDdrsC32}},      {kC32, 0x00D0, {ReadIO, WriteIO}},
      {kDp, 0x00CD, {ReadIO, WriteSci0Sr2}},       {kDp, 0x00D0, {ReadIO, WriteSci1Bdh}},
      {kDp, 0x00D1, {ReadIO, WriteSciBdl}},        {kDp, 0x00D2, {ReadIO, WriteSci1Cr1}},
      {kDp, 0x00D3, {ReadIO, WriteSci1Cr2}},       {kDp, 0x00D4, {ReadIO, RefuseSci1Sr1Write}},
      {kDp, 0x00D5, {ReadIO, WriteSci1Sr2}},       {kDp, 0x00D6, {ReadIO, WriteSciDrh}},
      {kDp, 0x00D7, {ReadSciData, WriteSciData}},  {kDp, 0x0248, {ReadIO, WritePtsDp512}},
      {kDp, 0x024A, {ReadIO, WriteDdrsDp512}},     {kDp, 0x0249, {ReadPortInput, IgnoreIoWrite}},
  };
  for (const Entry& e : entries) {
    // The handler map belongs to the selected derivative, so the selection has to come before the
    // lookup.
    cpu12test::SelectFresh(e.code);
    const IoHandlerPair pair = GetIoHandler(e.address);
    EXPECT_EQ(pair.Read, e.handlers.Read) << e.code << " " << e.address;
    EXPECT_EQ(pair.Write, e.handlers.Write) << e.code << " " << e.address;
  }
}

}  // namespace

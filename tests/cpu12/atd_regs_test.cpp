// The CPU12 A/D registers, written and read by the CPU through the register maps: starts and
// sequences, lengths, resolutions and formats, refusals, and the A/D pins as digital inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_atd_regs.h"
#include "cpu12/cpu12_ports.h"
#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

using cpu12test::DerivativeTest;

constexpr std::uint32_t k812 = kMc68hc812a4;
constexpr std::uint32_t kB32 = kMc68hc912b32;
constexpr std::uint32_t kC32 = kMc9s12c32;
constexpr std::uint32_t kDp = kMc9s12dp512;

// --- Refusals and what each write leaves
// ----------------------------------------------------------

struct WriteCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
  const char* name;
  std::uint32_t code;
  std::uint32_t address;
  std::uint8_t value;
  std::uint32_t option;  // HaltOnUnimplementedIo
  // What Write returns: 1 for accepted, 0 for refused. It is independent of the two fields below,
  // since a refused write may still change the register and an accepted one may still post a
  // message.
  std::uint32_t accepted;
  const char* text;
  std::uint8_t stored;  // the register afterwards (it holds $5A before)
};

class AtdRegisterWriteTest : public DerivativeTest,
                             public ::testing::WithParamInterface<WriteCase> {};

// The register is filled with $5A first, so that a write that leaves it alone can be told from one
// that stores zero. The option is set only after that, just before the write under test.
TEST_P(AtdRegisterWriteTest, AcceptsOrRefusesInTheChipsWords) {
  const WriteCase& c = GetParam();
  Select(c.code);
  WriteIO(c.address, 0x5A);
  SetHaltOnUnimplementedIo(c.option);
  EXPECT_EQ(Write(c.address, c.value), c.accepted);
  EXPECT_EQ(GetSimError(), c.text);
  EXPECT_EQ(ReadIO(c.address), c.stored);
}

// Where stored differs from both value and $5A, the handler masked bits out. ATDCTL2 on the HC12
// turns $E3 into $E2 by dropping bit 0, even when it refuses the write; ATDCTL5 on the S12 turns
// $FF into $D7 by dropping bits 5 and 3. A refused HC12 scan, by contrast, keeps $5A. Rows that
// differ only in the option show that it decides between refusal and silent masking.
INSTANTIATE_TEST_SUITE_P(
    Writes, AtdRegisterWriteTest,
    ::testing::Values(
        WriteCase{"Hc12Atdctl2Bits", k812, 0x0062, 0xE3, 1, 0,
                  "MC68HC12 ATDCTL2 bits 6,5,1,0 not implemented", 0xE2},
        WriteCase{"Hc12Atdctl2OptionOff", k812, 0x0062, 0xE3, 0, 1, "", 0xE2},
        WriteCase{"Hc12Atdctl2Adpu", kB32, 0x0062, 0x80, 1, 1, "", 0x80},
        WriteCase{"Hc12ScanRefused", k812, 0x0065, 0x20, 1, 0,
                  "MC68HC12 ATDCTL5 scan mode not implemented", 0x5A},
        WriteCase{"Hc12Atdctl5Stored", k812, 0x0065, 0xB3, 0, 1, "", 0x33},
        WriteCase{"Hc12Atdstat0", k812, 0x0066, 0x00, 0, 0, "MC68HC12 ATDSTAT is input only", 0x5A},
        WriteCase{"Hc12Atdstat1", k812, 0x0067, 0xFF, 0, 0, "MC68HC12 ATDSTAT is input only", 0x5A},
        WriteCase{"Hc12Portad", k812, 0x006F, 0xFF, 0, 0, "PORTAD is read only", 0x5A},
        WriteCase{"Hc12Adr0", k812, 0x0070, 0x00, 0, 0, "MC68HC12 ADR's are read only", 0x5A},
        WriteCase{"Hc12Adr7", k812, 0x007E, 0x00, 0, 0, "MC68HC12 ADR's are read only", 0x5A},
        WriteCase{"S12Atdctl0Ignored", kC32, 0x0080, 0xFF, 1, 1, "", 0x5A},
        WriteCase{"S12Atdctl2Bits", kC32, 0x0082, 0x83, 1, 0,
                  "MC9S12 ATDCTL2 bits 6-1 are not implemented", 0x82},
        WriteCase{"S12Atdctl2Bit0Alone", kDp, 0x0082, 0x81, 1, 1, "", 0x80},
        WriteCase{"S12Fifo", kDp, 0x0083, 0x84, 1, 0, "MC9S12 ATDCTL3 FIFO mode is not implemented",
                  0x04},
        WriteCase{"S12Atdctl3Stored", kDp, 0x0083, 0xA4, 0, 1, "", 0x24},
        WriteCase{"S12Atdctl4", kC32, 0x0084, 0x85, 1, 1, "", 0x85},
        WriteCase{"S12ScanPostedButAccepted", kDp, 0x0085, 0xA0, 1, 1,
                  "MC9S12 ATDCTL5 scan mode not implemented", 0x80},
        WriteCase{"S12Atdctl5ReadsBackWithoutScanAndCd", kC32, 0x0085, 0xFF, 0, 1, "", 0xD7},
        WriteCase{"S12Atdstat0", kDp, 0x0086, 0x80, 0, 0, "MC68HC12 ATDSTAT is input only", 0x5A},
        WriteCase{"S12Atdstat1", kC32, 0x008B, 0x01, 0, 0, "MC68HC12 ATDSTAT is input only", 0x5A},
        WriteCase{"C32Portad", kC32, 0x008F, 0x01, 0, 0, "PORTAD is read only", 0x5A},
        WriteCase{"Dp512Portad0", kDp, 0x008F, 0x01, 0, 0, "PORTAD0 is read only", 0x5A},
        WriteCase{"Dp512Portad1", kDp, 0x012F, 0x01, 0, 0, "PORTAD1 is read only", 0x5A},
        WriteCase{"S12AtddrHigh", kDp, 0x0090, 0x01, 0, 0, "MC68HC12 ADR's are read only", 0x5A},
        WriteCase{"S12AtddrLow", kC32, 0x009F, 0x01, 0, 0, "MC68HC12 ADR's are read only", 0x5A},
        WriteCase{"C32PtiadIgnored", kC32, 0x0271, 0x01, 0, 1, "", 0x5A}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Conversions through the registers
// ------------------------------------------------------------

class AtdRegistersTest : public DerivativeTest {
 protected:
  // Gives each channel a level that identifies it in an 8-bit result: channel 0 gets 5, channel 1
  // gets 9, and a division by 4 yields 1 and 2. The extra 1 is a remainder that must be dropped,
  // and no channel reads as 0, which could pass for a missing result.
  void NumberTheInputs() {
    for (std::uint32_t ch = 0; ch < kAtdChannels; ++ch) SetAtdInput(ch, 4 * (ch + 1) + 1);
  }
};

TEST_F(AtdRegistersTest, Hc12ConvertsFourChannelsEightCyclesApart) {
  Select(k812);
  NumberTheInputs();
  Write(0x0062, 0x80);  // ADPU
  // Plants a non-zero status, without which the clearing by the start could not be seen.
  WriteIO(0x0066, 0x77);
  Write(0x0065, 0x10);  // MULT, channels 0-3
  EXPECT_EQ(ReadIO(0x0066), 0) << "a start clears the status";
  std::vector<std::uint32_t> status;
  for (int i = 0; i < 4; ++i) {
    // One conversion finishes per eight cycles, so the low bits count 1, 2, 3; the fourth ends the
    // sequence, which sets bit 7 and brings the count back to 0.
    TickDevices(8);
    status.push_back(Read(0x0066));
  }
  EXPECT_EQ(status, (std::vector<std::uint32_t>{1, 2, 3, 0x80}));
  // One flag for each of the four finished conversions.
  EXPECT_EQ(Read(0x0067), 0x0F);
  for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Read(0x0070 + 2 * i), i + 1) << i;
}

// ADPU is not set here, so the write is accepted and stored but must not start a sequence.
TEST_F(AtdRegistersTest, Hc12WithoutPowerStartsNothing) {
  Select(kB32);
  EXPECT_EQ(Write(0x0065, 0x10), 1u);
  EXPECT_EQ(IsAtdConversionActive(), 0u);
  EXPECT_EQ(ReadIO(0x0065), 0x10);
}

TEST_F(AtdRegistersTest, Hc12ScanIsIgnoredWithTheOptionOff) {
  Select(k812);
  Write(0x0062, 0x80);
  // $65 is $40 + $20 + 5. The scan bit is passed over, while $40 still selects eight conversions.
  EXPECT_EQ(Write(0x0065, 0x65), 1u);  // S8CM, SCAN, channel 5
  EXPECT_EQ(IsAtdConversionActive(), 1u);
  EXPECT_EQ(GetAtdSequenceLength(), 8u);
}

TEST_F(AtdRegistersTest, S12SequenceLengthFromAtdctl3) {
  Select(kDp);
  struct Case {
    std::uint8_t value;
    std::uint32_t length;
  };
  // The length sits in bits 6 to 3: $18 gives 3 and $20 gives 4. Zero means 8, and larger values
  // are capped there, as with $48, which would be 9. The $20 case has to stay last, because the
  // check after the loop expects its length of 4.
  for (const Case c : {Case{0x00, 8}, Case{0x18, 3}, Case{0x08, 1}, Case{0x40, 8}, Case{0x48, 8},
                       Case{0x78, 8}, Case{0x20, 4}}) {
    EXPECT_EQ(Write(0x0083, c.value), 1u);
    EXPECT_EQ(GetAtdSequenceLength(), c.length) << int{c.value};
  }
  SetHaltOnUnimplementedIo(1);
  // $1C would ask for a length of 3, so the 4 read next proves that the refused write did not
  // reach the converter.
  EXPECT_EQ(Write(0x0083, 0x1C), 0u);  // FIFO: refused, length kept
  EXPECT_EQ(GetAtdSequenceLength(), 4u);
}

TEST_F(AtdRegistersTest, S12ResolutionFromAtdctl4) {
  Select(kC32);
  EXPECT_EQ(GetAtdResolution(), 10u) << "the reset value $05";
  // Only bit 7 differs between the two values written here, and it alone switches the resolution.
  Write(0x0084, 0x85);
  EXPECT_EQ(GetAtdResolution(), 8u);
  Write(0x0084, 0x05);
  EXPECT_EQ(GetAtdResolution(), 10u);
}

TEST_F(AtdRegistersTest, S12ScanStillConvertsChannelZeroRightJustified) {
  Select(kDp);
  SetAtdInput(0, 0x2C5);
  Write(0x0082, 0x80);
  Write(0x0083, 0x08);  // one conversion
  SetHaltOnUnimplementedIo(1);
  // $A0 is right justification ($80) plus scan ($20). The scan request posts its message, yet the
  // conversion starts and only the scan bit is missing from the register.
  EXPECT_EQ(Write(0x0085, 0xA0), 1u);
  EXPECT_EQ(GetSimError(), "MC9S12 ATDCTL5 scan mode not implemented");
  EXPECT_EQ(ReadIO(0x0085), 0x80);
  EXPECT_EQ(GetAtdRightJustified() != 0, true);
  EXPECT_EQ(GetAtdSignedResult(), 0u);
  TickDevices(8);
  // Right justified, $2C5 is split into $02 in the high byte and $C5 in the low byte.
  EXPECT_EQ(ReadIO(0x0090), 0x02);
  EXPECT_EQ(ReadIO(0x0091), 0xC5);
  EXPECT_EQ(ReadIO(0x0086), 0x80);
  EXPECT_EQ(ReadIO(0x008B), 0x01);
}

TEST_F(AtdRegistersTest, S12LeftJustifiedSignedEightBits) {
  Select(kC32);
  NumberTheInputs();
  // These two override the numbered levels with the ends of the range, and must therefore come
  // after NumberTheInputs.
  SetAtdInput(6, 1023);
  SetAtdInput(7, 0);
  Write(0x0082, 0x80);
  Write(0x0083, 0x10);  // two conversions
  Write(0x0084, 0x80);  // 8 bits
  Write(0x0085, 0x56);  // DSGN, MULT, channel 6
  TickDevices(16);
  // In 8 bits, 1023 becomes 255 and, signed, 255 - 128 = 127, or $7F; 0 becomes -128, or $80. Left
  // justification puts the result in the high byte and leaves the low byte zero.
  EXPECT_EQ(ReadIO(0x0090), 0x7F);
  EXPECT_EQ(ReadIO(0x0091), 0x00);
  EXPECT_EQ(ReadIO(0x0092), 0x80);
  EXPECT_EQ(ReadIO(0x0093), 0x00);
}

// --- Digital side
// ----------------------------------------------------------------------------------

TEST_F(AtdRegistersTest, DisabledDigitalInputsReadOne) {
  struct Case {
    std::uint32_t code, pins, enables;
    std::uint8_t level, enabled, expected;
  };
  // The expected value is the level with ones wherever the enable bit is clear: $30 with enables
  // $F0 reads $30 | $0F = $3F.
  for (const Case c :
       {Case{kDp, 0x008F, 0x008D, 0x00, 0x01, 0xFE}, Case{kDp, 0x008F, 0x008D, 0x01, 0x01, 0xFF},
        Case{kDp, 0x012F, 0x012D, 0x30, 0xF0, 0x3F},
        Case{kC32, 0x0270, 0x008D, 0x05, 0xFF, 0x05}}) {
    Select(c.code);
    WriteIO(c.pins, c.level);
    EXPECT_EQ(Write(c.enables, c.enabled), 1u);
    EXPECT_EQ(Read(c.pins), c.expected) << c.code << " " << c.pins;
  }
}

TEST_F(AtdRegistersTest, C32PtiadAndPortad0ReadThePortAdPins) {
  Select(kC32);
  WriteIO(0x0270, 0xA5);
  // Zero here shows that a read of PORTAD0 takes its value from the pins at $0270 and not from its
  // own cell: $A5 | $F0 = $F5.
  WriteIO(0x008F, 0x00);
  Write(0x008D, 0x0F);
  EXPECT_EQ(Read(0x0271), 0xF5);
  EXPECT_EQ(Read(0x008F), 0xF5);
}

TEST_F(AtdRegistersTest, C32PortAdRemembersTheLatch) {
  Select(kC32);
  // Only the low four pins are outputs, so writing $AA shows $0A at the port while the latch keeps
  // the whole byte. Making the other pins outputs later brings up $AA with no new data write.
  Write(0x0272, 0x0F);
  io.hints.clear();
  Write(0x0270, 0xAA);
  EXPECT_EQ(ReadIO(0x0270), 0x0A);
  EXPECT_EQ(io.hints, (std::vector<std::uint32_t>{0x0270}));
  Write(0x0272, 0xFF);
  EXPECT_EQ(ReadIO(0x0270), 0xAA);
  Write(0x0270, 0xAA);
  // Cleared between two equal writes, so that only a notice from the second could remain.
  io.hints.clear();
  Write(0x0270, 0xAA);
  EXPECT_TRUE(io.hints.empty()) << "no change, no notice";
}

TEST_F(AtdRegistersTest, DigitalEnableWritesNotifyThePort) {
  struct Case {
    std::uint32_t code, address, hint;
  };
  for (const Case c :
       {Case{kDp, 0x008D, 0x008F}, Case{kDp, 0x012D, 0x012F}, Case{kC32, 0x008D, 0x0270}}) {
    Select(c.code);
    io.hints.clear();
    EXPECT_EQ(Write(c.address, 0x42), 1u);
    EXPECT_EQ(ReadIO(c.address), 0x42);
    // Must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(io.hints.empty());
    // The notice names the port whose reading the enables change, not the enable register itself;
    // on the C32 that is $0270.
    EXPECT_EQ(io.hints.back(), c.hint) << c.code;
  }
}

TEST_F(AtdRegistersTest, AnalogSourceLevelShowsOnPortad) {
  Select(k812);
  // Mask $08 is bit 3 of PORTAD, the pin of channel 3, which is converted at the end of the test.
  AnalogSourceSetup(1, kShapeSlidePot, 5000, 0, 1000, 0, 1000, 0x006F, 0x08);
  SetSlidePotValue(900);
  EXPECT_EQ(Read(0x006F) & 0x08, 0x08);
  SetSlidePotValue(100);
  EXPECT_EQ(Read(0x006F) & 0x08, 0);
  Write(0x0062, 0x80);
  Write(0x0065, 0x03);
  // Enough for the four conversions of the sequence at eight cycles each; each of them samples
  // channel 3, so the first result is already 25.
  TickDevices(32);
  EXPECT_EQ(Read(0x0070), 100 / 4);
}

// --- The maps
// -------------------------------------------------------------------------------------

TEST(AtdRegisterMaps, EveryRegisterHasItsHandler) {
  struct Entry {
    std::uint32_t code, address;
    IoHandlerPair handlers;
  };
  // Compares the handlers themselves, so that a wrong one is found even where its effect would
  // look the same. The HC12 refuses writes at the even result addresses only and treats $0075 as
  // plain storage, whereas the S12 also refuses the odd $0095.
  const Entry entries[] = {
      {k812, 0x0062, {ReadIO, WriteAtdctl2}},
      {k812, 0x0065, {ReadIO, WriteAtdctl5}},
      {k812, 0x0066, {ReadIO, RefuseAtdstatWrite}},
      {k812, 0x0067, {ReadIO, RefuseAtdstatWrite}},
      {k812, 0x006F, {ReadIO, RefusePortadWrite}},
      {k812, 0x0074, {ReadIO, RefuseAdrWrite}},
      {k812, 0x0075, {ReadIO, WriteIO}},
      {kC32, 0x0082, {ReadIO, WriteAtdctl2S12}},
      {kC32, 0x0083, {ReadIO, WriteAtdctl3S12}},
      {kC32, 0x0084, {ReadIO, WriteAtdctl4S12}},
      {kC32, 0x0085, {ReadIO, WriteAtdctl5S12}},
      {kC32, 0x008D, {ReadIO, WriteAtdDienC32}},
      {kC32, 0x008F, {ReadPtiad, RefusePortadWrite}},
      {kC32, 0x0095, {ReadIO, RefuseAdrWrite}},
      {kC32, 0x0270, {ReadPortad0, WritePtad}},
      {kC32, 0x0271, {ReadPtiad, IgnoreIoWrite}},
      {kC32, 0x0272, {ReadIO, WriteDdrad}},
      {kDp, 0x008D, {ReadIO, WriteAtd0Dien}},
      {kDp, 0x008F, {ReadPortad0, RefusePortad0Write}},
      {kDp, 0x012D, {ReadIO, WriteAtd1Dien}},
      {kDp, 0x012F, {ReadPortad1, RefusePortad1Write}},
      {kDp, 0x008B, {ReadIO, RefuseAtdstatWrite}},
  };
  for (const Entry& e : entries) {
    // Each entry selects its derivative anew, so its lookup does not depend on the entry before
    // it.
    cpu12test::SelectFresh(e.code);
    const IoHandlerPair pair = GetIoHandler(e.address);
    EXPECT_EQ(pair.Read, e.handlers.Read) << e.code << " " << e.address;
    EXPECT_EQ(pair.Write, e.handlers.Write) << e.code << " " << e.address;
  }
}

}  // namespace

// The A/D converter model: conversion timing, result registers and flags of each family, the
// sequences, the 9S12 result formats, the inputs and the register choice per derivative.
#include "engine/atd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

// First and last address of the register block, both inclusive: {0x0000, 0x003F} covers 64
// registers.
struct Block {
  std::uint32_t start, end;
};

// Gives each test a fresh engine for one derivative. The result registers are chosen after
// SetMicrocomputer because they depend on it. ResetAtd puts the inputs back to their reset values,
// so a test has to set its inputs after this call.
void Select(std::uint32_t code, Block io) {
  ResetEngineState();
  SetIORange(io.start, io.end);
  SetMicrocomputer(code);
  SetBaseCycleTime(125);
  SelectAtdResultRegisters();
  ResetAtd();
}

// Channel n holds 4 x (n + 1) + 1, so every result tells which channel it came from.
void NumberTheInputs() {
  // The lowest bits are dropped in an 8-bit result: channel 2 holds 13, and 13 / 4 gives 3.
  for (std::uint32_t ch = 0; ch < kAtdChannels; ++ch) SetAtdInput(ch, 4 * (ch + 1) + 1);
}
// The 8-bit result of a numbered input. Channel 0 gives 1, so its result can be told from a
// register that still holds 0.
std::uint8_t EightBitsOf(std::uint32_t channel) { return static_cast<std::uint8_t>(channel + 1); }

// Takes an absolute cycle that must not lie behind the counter, since the unsigned difference
// would wrap to a huge tick count.
void AdvanceTo(std::uint32_t cycle) { TickDevices(cycle - GetCycleCounter()); }

// --- Timing, results and flags per family --------------------------------------------------------

struct FamilyCase {
  const char* name;
  std::uint32_t code;
  Block io;
  std::uint8_t control;  // channel 2, single channel
  // Cycles from the start to the first result; conversion i is due at firstDelay + i * period.
  std::uint32_t firstDelay;
  std::uint32_t period;  // cycles between conversions; 0 = one conversion per start
  std::uint32_t conversions;
  // Indexed by conversion number, so it needs at least as many entries as conversions.
  std::vector<std::uint32_t> results;  // result register of each conversion
  std::uint32_t ccfRegister;           // 0 = none
  std::uint32_t counterRegister;       // 0 = none
  // May be the same register as the counter, as in the Hc12 rows, where the finished flag takes
  // the place of the count.
  std::uint32_t doneRegister;
  std::uint8_t doneBit;
};

class AtdFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// Checks both sides of each due time: one cycle early the result register still reads 0, on the
// cycle it holds channel 2's value. With a delay and period of 8 the results arrive 8, 16, 24 and
// 32 cycles after the start.
TEST_P(AtdFamilyTest, ConvertsOnScheduleIntoTheResultRegisters) {
  const FamilyCase& c = GetParam();
  Select(c.code, c.io);
  NumberTheInputs();
  // Starts at a cycle other than 0, so the schedule is shown to count from the start of the
  // conversion.
  TickDevices(5);
  const std::uint32_t t = GetCycleCounter();
  AtdStartConversion(c.control);
  EXPECT_EQ(IsAtdConversionActive(), 1u);
  for (std::uint32_t i = 0; i < c.conversions; ++i) {
    const std::uint32_t when = t + c.firstDelay + i * c.period;
    AdvanceTo(when - 1);
    EXPECT_EQ(ReadIO(c.results[i]), 0) << "conversion " << i << " not yet";
    AdvanceTo(when);
    EXPECT_EQ(ReadIO(c.results[i]), EightBitsOf(2)) << "conversion " << i;
    if (c.ccfRegister != 0) {
      // One flag per finished conversion, and earlier flags stay set: 1, 3, 7, 15 and so on up to
      // 0xFF after eight.
      EXPECT_EQ(ReadIO(c.ccfRegister), (2u << i) - 1) << "conversion " << i;
    }
    // The last conversion is left out because the register then shows the finished flag and no
    // longer the count.
    if (c.counterRegister != 0 && i + 1 < c.conversions) {
      EXPECT_EQ(ReadIO(c.counterRegister), i + 1) << "conversion counter";
    }
  }
  EXPECT_EQ(IsAtdConversionActive(), 0u);
  EXPECT_EQ(ReadIO(c.doneRegister) & c.doneBit, c.doneBit);
  // None of these control values asks for continuous scanning, so the converter has to stay idle
  // after its sequence.
  TickDevices(100);
  EXPECT_EQ(IsAtdConversionActive(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Families, AtdFamilyTest,
    ::testing::Values(
        FamilyCase{
            "Hc08", kMc68hc08ab32, {0x0000, 0x003F}, 0x02, 16, 0, 1, {0x0039}, 0, 0, 0x0038, 0x80},
        FamilyCase{"Hc11",
                   711,
                   {0x1000, 0x103F},
                   0x02,
                   32,
                   32,
                   4,
                   {0x1031, 0x1032, 0x1033, 0x1034},
                   0,
                   0,
                   0x1030,
                   0x80},
        FamilyCase{"Hc11LowBlock",
                   611,
                   {0x0000, 0x003F},
                   0x02,
                   32,
                   32,
                   4,
                   {0x0031, 0x0032, 0x0033, 0x0034},
                   0,
                   0,
                   0x0030,
                   0x80},
        FamilyCase{"Hc12FourConversions",
                   kMc68hc812a4,
                   {0x0000, 0x01FF},
                   0x02,
                   8,
                   8,
                   4,
                   {0x0070, 0x0072, 0x0074, 0x0076},
                   0x0067,
                   0x0066,
                   0x0066,
                   0x80},
        FamilyCase{"Hc12EightConversions",
                   kMc68hc912b32,
                   {0x0000, 0x01FF},
                   0x42,
                   8,
                   8,
                   8,
                   {0x0070, 0x0072, 0x0074, 0x0076, 0x0078, 0x007A, 0x007C, 0x007E},
                   0x0067,
                   0x0066,
                   0x0066,
                   0x80}),
    [](const auto& info) { return std::string(info.param.name); });

// One conversion takes 8 cycles, so each reading falls right after a result. After the fourth the
// register reads exactly 0x80: the count is gone, not merely joined by the flag.
TEST(AtdConverter, Hc12SequenceCounterThenCompleteFlag) {
  Select(kMc68hc812a4, {0x0000, 0x01FF});
  AtdStartConversion(0x10);
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 4; ++i) {
    TickDevices(8);
    seen.push_back(ReadIO(0x0066));
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 0x80}));
}

// Right-justified 10-bit results occupy two bytes, high byte first, so 0x2AB is read as 0x02 and
// 0xAB and successive conversions lie two addresses apart.
TEST(AtdConverter, S12ConvertsIntoWordsWithItsFlags) {
  Select(kMc9s12dp512, {0x0000, 0x03FF});
  SetAtdResolution(10);
  SetAtdResultFormat(1, 0);
  SetAtdSequenceLength(3);
  SetAtdInput(4, 0x2AB);
  AtdStartConversion(0x04);
  TickDevices(8);
  EXPECT_EQ(ReadIO(0x0090), 0x02);
  EXPECT_EQ(ReadIO(0x0091), 0xAB);
  EXPECT_EQ(ReadIO(0x008B), 0x01);
  EXPECT_EQ(ReadIO(0x0086), 1);
  // Two more conversions complete the sequence of three: the third word lies at 0x0094, the flags
  // read binary 111, and the count has given way to 0x80.
  TickDevices(16);
  EXPECT_EQ(ReadIO(0x0094), 0x02);
  EXPECT_EQ(ReadIO(0x0095), 0xAB);
  EXPECT_EQ(ReadIO(0x008B), 0x07);
  EXPECT_EQ(ReadIO(0x0086), 0x80);
  // High byte of the fourth word, which a converter that ignored the sequence length would have
  // reached next.
  EXPECT_EQ(ReadIO(0x0096), 0) << "three conversions only";
  EXPECT_EQ(IsAtdConversionActive(), 0u);
}

// The second start drops the unfinished sequence and counts its 8 cycles afresh. Old results are
// not cleared: register 0x0070 keeps channel 0's value through cycle 7 and takes channel 3's on
// cycle 8.
TEST(AtdConverter, ANewStartBeginsAgainFromConversionZero) {
  Select(kMc68hc812a4, {0x0000, 0x01FF});
  NumberTheInputs();
  AtdStartConversion(0x10);
  TickDevices(16);  // two conversions done
  AtdStartConversion(0x03);
  TickDevices(7);
  EXPECT_EQ(ReadIO(0x0070), EightBitsOf(0));
  TickDevices(1);
  EXPECT_EQ(ReadIO(0x0070), EightBitsOf(3));
}

// --- Sequences --------------------------------------------------------------------------------

struct SequenceCase {
  const char* name;
  std::uint32_t code;
  Block io;
  // Matters only in the 9S12 rows. The Hc12 rows pass 4 as well, yet control 0x55 converts eight
  // channels, as there the length comes from the control byte.
  std::uint32_t s12Length;  // the 9S12's ATDCTL3 length
  std::uint8_t control;
  std::vector<std::uint32_t> channels;
};

class AtdSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// 1000 cycles outlast the slowest row, the Hc11 with four conversions of 32 cycles, so the results
// can be read afterwards in one go.
TEST_P(AtdSequenceTest, ConvertsTheseChannelsInOrder) {
  const SequenceCase& c = GetParam();
  Select(c.code, c.io);
  SetAtdResolution(8);
  SetAtdResultFormat(1, 0);
  SetAtdSequenceLength(c.s12Length);
  NumberTheInputs();
  AtdStartConversion(c.control);
  TickDevices(1000);
  for (std::size_t i = 0; i < c.channels.size(); ++i) {
    const std::uint32_t reg = GetAtdResultRegister(static_cast<std::uint32_t>(i));
    const bool s12 = c.code == kMc9s12c32 || c.code == kMc9s12dp512;
    // The 9S12 stores a word, and a right-justified 8-bit result sits in its low byte at the odd
    // address. The other families are read at the result register itself.
    EXPECT_EQ(ReadIO(s12 ? reg + 1 : reg), EightBitsOf(c.channels[i])) << "conversion " << i;
  }
}

// In the control bytes 0x10 scans several channels, and on the Hc12 0x40 asks for eight
// conversions. Hc12 and Hc11 scans start at the group boundary: 0x55 begins at channel 0 despite
// naming 5, and 0x16 begins at 4. The 9S12 starts at the named channel and wraps after 7, so 0x16
// gives 6, 7, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AtdSequenceTest,
    ::testing::Values(
        SequenceCase{"Hc12S8cmMultFromChannel5",
                     kMc68hc812a4,
                     {0x0000, 0x01FF},
                     4,
                     0x55,
                     {0, 1, 2, 3, 4, 5, 6, 7}},
        SequenceCase{"Hc12S8cmChannel5EightTimes",
                     kMc68hc812a4,
                     {0x0000, 0x01FF},
                     4,
                     0x45,
                     {5, 5, 5, 5, 5, 5, 5, 5}},
        SequenceCase{"Hc12MultGroupOfFour", kMc68hc912d60, {0x0000, 0x01FF}, 4, 0x16, {4, 5, 6, 7}},
        SequenceCase{"Hc12InternalGroup",
                     kMc68hc812a4,
                     {0x0000, 0x01FF},
                     4,
                     0x5C,
                     {8, 9, 10, 11, 12, 13, 14, 15}},
        SequenceCase{"Hc11MultGroup", 711, {0x1000, 0x103F}, 4, 0x1E, {12, 13, 14, 15}},
        SequenceCase{"S12MultWrapsFrom7To0", kMc9s12dp512, {0x0000, 0x03FF}, 4, 0x16, {6, 7, 0, 1}},
        SequenceCase{"S12SingleChannel", kMc9s12c32, {0x0000, 0x03FF}, 2, 0x03, {3, 3}},
        SequenceCase{"S12EightFromChannel3",
                     kMc9s12c32,
                     {0x0000, 0x03FF},
                     8,
                     0x13,
                     {3, 4, 5, 6, 7, 0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The setter replaces values outside 1 to 8, so the getter returns the length in use and not the
// number passed in.
TEST(AtdConverter, SequenceLengthZeroOrAboveEightMeansEight) {
  ResetEngineState();
  for (const auto& [given, kept] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {0, 8}, {1, 1}, {3, 3}, {8, 8}, {9, 8}, {100, 8}}) {
    SetAtdSequenceLength(given);
    EXPECT_EQ(GetAtdSequenceLength(), kept) << given;
  }
}

// On a derivative without a converter a start must be ignored and not leave a sequence pending.
TEST(AtdConverter, The6805HasNoConverter) {
  Select(kMc68hc05c8, {0x0000, 0x001F});
  AtdStartConversion(0x10);
  EXPECT_EQ(IsAtdConversionActive(), 0u);
}

// --- 9S12 result formats -------------------------------------------------------------------------

struct FormatCase {
  // right and sign are flags, value is the 10-bit input, and word is the 16-bit pattern expected
  // in the result register.
  std::uint32_t bits, right, sign, value, word;
};

// An 8-bit result first drops two bits: 0x157 becomes 0x55. Signed formats then subtract half the
// range, so input 0 is -128 or -512, sign-extended to 0xFF80 or 0xFE00 when right-justified.
// Left-justified results are shifted up by 8 or 6 bits: 513 at 10 bits signed is 1, stored as
// 0x0040.
TEST(AtdResultFormats, EveryRowOfTheTable) {
  const FormatCase cases[] = {
      // 8 bits
      {8, 1, 0, 0x3FF, 0x00FF},
      {8, 1, 0, 0x155, 0x0055},
      {8, 1, 1, 0, 0xFF80},
      {8, 1, 1, 1023, 0x007F},
      {8, 1, 1, 512, 0x0000},
      {8, 0, 0, 0x3FF, 0xFF00},
      {8, 0, 0, 0x157, 0x5500},
      {8, 0, 1, 0, 0x8000},
      {8, 0, 1, 1023, 0x7F00},
      // 10 bits
      {10, 1, 0, 0x3FF, 0x03FF},
      {10, 1, 0, 0x123, 0x0123},
      {10, 1, 1, 0, 0xFE00},
      {10, 1, 1, 1023, 0x01FF},
      {10, 0, 0, 0x3FF, 0xFFC0},
      {10, 0, 0, 1, 0x0040},
      {10, 0, 1, 0, 0x8000},
      {10, 0, 1, 1023, 0x7FC0},
      {10, 0, 1, 513, 0x0040},
  };
  for (const FormatCase& c : cases) {
    ResetEngineState();
    SetAtdResolution(c.bits);
    SetAtdResultFormat(c.right, c.sign);
    EXPECT_EQ(AtdResultWord(c.value), c.word)
        << c.bits << " bits, right " << c.right << ", signed " << c.sign << ", v " << c.value;
  }
}

// Full scale, signed and left-justified at 10 bits, is 511 shifted up by 6, so 0x7FC0, split over
// two addresses. The two bytes differ, so a swapped order would be noticed.
TEST(AtdResultFormats, TheConversionWritesTheWordHighByteFirst) {
  Select(kMc9s12c32, {0x0000, 0x03FF});
  SetAtdResolution(10);
  SetAtdResultFormat(0, 1);
  SetAtdSequenceLength(1);
  SetAtdInput(0, 1023);
  AtdStartConversion(0x00);
  TickDevices(8);
  EXPECT_EQ(ReadIO(0x0090), 0x7F);
  EXPECT_EQ(ReadIO(0x0091), 0xC0);
}

// --- Inputs and register choice
// --------------------------------------------------------------------

TEST(AtdInputs, ResetLeavesTheInternalReferences) {
  ResetEngineState();
  // Fills the inputs with a value that no channel has after a reset, so an input that ResetAtd
  // passed over would stand out.
  for (std::uint32_t ch = 0; ch < kAtdChannels; ++ch) SetAtdInput(ch, 700);
  // Sets the flag directly, without a start, to show that the reset also ends a running
  // conversion.
  Engine().atd.conversionActive = 1;
  ResetAtd();
  for (std::uint32_t ch = 0; ch < kAtdChannels; ++ch) {
    // Channels 12 and 14 do not go to 0 like the rest: they come back as 1020 and 512.
    const std::uint32_t expected = ch == 12 ? 1020 : ch == 14 ? 512 : 0;
    EXPECT_EQ(GetAtdInput(ch), expected) << ch;
  }
  EXPECT_EQ(IsAtdConversionActive(), 0u);
}

TEST(AtdInputs, ByMaskTakesTheSingleBitsChannel) {
  ResetEngineState();
  for (std::uint32_t ch = 0; ch < 8; ++ch) SetAtdInput(ch, 100 + ch);
  for (std::uint32_t bit = 0; bit < 8; ++bit) {
    EXPECT_EQ(GetAtdInputByMask(static_cast<std::uint8_t>(1u << bit)), 100 + bit);
  }
  // A mask without exactly one bit has no channel of its own; 0 and 0x03 both return the value of
  // channel 0.
  EXPECT_EQ(GetAtdInputByMask(0), 100u);
  EXPECT_EQ(GetAtdInputByMask(0x03), 100u);
  SetAtdInput(16, 5);  // no such channel: ignored
  // Values above the 10-bit range are held at 1023 when stored.
  SetAtdInput(3, 5000);
  EXPECT_EQ(GetAtdInput(3), 1023u);
}

struct ResultRegisterCase {
  std::uint32_t code;
  // Eight entries, one for each conversion number that the test asks for.
  std::vector<std::uint32_t> registers;
};

// Converters with fewer than eight result registers repeat the last one, so any conversion number
// from 0 to 7 yields a usable address: four registers give 0x1034 from index 3 on, and a single
// one gives 0x39 throughout. Without a converter the entries are 0. No I/O range is set here, so
// the choice between 0x1031 and 0x31 follows from the derivative code.
TEST(AtdRegisters, ChosenPerDerivative) {
  const ResultRegisterCase cases[] = {
      {kMc68hc05c8, {0, 0, 0, 0, 0, 0, 0, 0}},
      {kMc68hc08ab32, {0x39, 0x39, 0x39, 0x39, 0x39, 0x39, 0x39, 0x39}},
      {11, {0x1031, 0x1032, 0x1033, 0x1034, 0x1034, 0x1034, 0x1034, 0x1034}},
      {211, {0x31, 0x32, 0x33, 0x34, 0x34, 0x34, 0x34, 0x34}},
      {kMc68hc812a4, {0x70, 0x72, 0x74, 0x76, 0x78, 0x7A, 0x7C, 0x7E}},
      {kMc9s12dp512, {0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E}},
  };
  for (const ResultRegisterCase& c : cases) {
    ResetEngineState();
    SetMicrocomputer(c.code);
    SelectAtdResultRegisters();
    for (std::uint32_t i = 0; i < 8; ++i) {
      EXPECT_EQ(GetAtdResultRegister(i), c.registers[i]) << c.code << " conversion " << i;
    }
  }
}

TEST(AtdRegisters, ChangingTheConverterStopsTheSequenceKeepingTheSameOneRuns) {
  Select(kMc68hc812a4, {0x0000, 0x01FF});
  AtdStartConversion(0x10);
  // Both derivatives use the result registers from 0x0070 on, so the running sequence can continue
  // unharmed.
  SetMicrocomputer(kMc68hc912b32);  // the same converter
  SelectAtdResultRegisters();
  EXPECT_EQ(IsAtdConversionActive(), 1u);
  SetIORange(0x1000, 0x103F);
  SetMicrocomputer(711);
  SelectAtdResultRegisters();
  EXPECT_EQ(IsAtdConversionActive(), 0u);
  // Snapshot of the new register block. A sequence left over from the old converter would write
  // results or flags into it during the next 200 cycles, which is longer than four conversions of
  // 32 cycles.
  std::vector<std::uint8_t> before;
  for (std::uint32_t a = 0x1000; a <= 0x103F; ++a) before.push_back(ReadIO(a));
  TickDevices(200);
  for (std::uint32_t a = 0x1000; a <= 0x103F; ++a) EXPECT_EQ(ReadIO(a), before[a - 0x1000]) << a;
}

}  // namespace

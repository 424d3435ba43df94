/*
 * Checks the single bus cycles an instruction is built from: which address each one reads or
 * writes, what it delivers, what it logs and which error it leaves behind. Small adapter functions
 * give the cycles one signature, so tables of cases can run them through shared parameterized
 * tests. The fixture lays out RAM, registers, a hole and ROM, and points PC, SP and EAR at
 * different RAM bytes. The later tests cover addresses that wrap at 16 bits and reads that must
 * drop their own error report but keep an earlier one.
 */
#include "engine/bus_cycles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/engine/support/log_window.h"

namespace {

using enginetest::TestLogWindow;
using enginetest::TextRun;

// RAM $0000-$0FFF, registers $1000-$13FF, nothing at $1400-$7FFF, ROM $8000-$FFFF.
class BusCyclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    SetRamRange(0x0000, 0x0FFF);
    SetIORange(0x1000, 0x13FF);
    SetRomRange(0x8000, 0xFFFF);
    InitIoHandlers();
    // Both wipes have to come before the stores below. RAM that is not stored to afterwards counts
    // as uninitialized, and reading it leaves a warning.
    ClearRam();
    EraseRomEeprom();
    SetRegPC(0x0100);
    SetRegSP(0x0200);
    SetRegEAR(0x0300);
    // Written so that 16-bit accesses wrapping from $FFFF to $0000 read a byte without a warning.
    StoreRam(0x0000, 0x00);
    // Each register's target holds its own value, 0x11 for PC, 0x22 for SP and 0x33 for EAR, so a
    // cycle that used the wrong register would deliver the wrong byte.
    StoreRam(0x0100, 0x11);
    StoreRam(0x0200, 0x22);
    StoreRam(0x0201, 0x23);
    StoreRam(0x0300, 0x33);
    StoreRam(0x0301, 0x34);
    StoreRom(0xFFFF, 0xFE);
  }
};

// Every cycle as one shape: result, and the byte or word it delivers (0 for stores).
using Cycle = std::uint32_t (*)(std::uint32_t& value);

// The adapters widen the byte or word into value. Those for stores and dummy reads leave value
// alone, so the caller's 0 stays and matches the table.
std::uint32_t RunOperandFetch(std::uint32_t& value) {
  std::uint8_t byte = 0;
  const std::uint32_t result = OperandFetch(byte);
  value = byte;
  return result;
}
std::uint32_t RunNullCycle(std::uint32_t&) { return NullCycle(); }
std::uint32_t RunHc05NullCycle(std::uint32_t&) { return Hc05NullCycle(); }
std::uint32_t RunDummyPcFetch(std::uint32_t&) { return DummyPcFetch(); }
std::uint32_t RunDummySpRead(std::uint32_t&) { return DummySpRead(); }
std::uint32_t RunStackRead(std::uint32_t& value) {
  std::uint8_t byte = 0;
  const std::uint32_t result = StackRead(byte);
  value = byte;
  return result;
}
std::uint32_t RunStackRead16(std::uint32_t& value) {
  std::uint16_t word = 0;
  const std::uint32_t result = StackRead16(word);
  value = word;
  return result;
}
std::uint32_t RunFetchUsingEar(std::uint32_t& value) {
  std::uint8_t byte = 0;
  const std::uint32_t result = FetchUsingEar(byte);
  value = byte;
  return result;
}
std::uint32_t RunFetchUsingEarQuiet(std::uint32_t& value) {
  std::uint8_t byte = 0;
  const std::uint32_t result = FetchUsingEarQuiet(byte);
  value = byte;
  return result;
}
std::uint32_t RunFetch16UsingEar(std::uint32_t& value) {
  std::uint16_t word = 0;
  const std::uint32_t result = Fetch16UsingEar(word);
  value = word;
  return result;
}
std::uint32_t RunStoreUsingEar(std::uint32_t&) { return StoreUsingEar(0x44); }
// The two halves 0x12 and 0x34 differ, so swapped bytes would show.
std::uint32_t RunStore16UsingEar(std::uint32_t&) { return Store16UsingEar(0x1234); }
std::uint32_t RunStackStore(std::uint32_t&) { return StackStore(0x55); }
std::uint32_t RunStackStore16(std::uint32_t&) { return StackStore16(0x1234); }

// The last cycle text is kept apart from the log because a cycle can set its name without writing
// a line, as Hc05NullCycle does at a hole.
struct CycleCase {
  const char* name;
  Cycle run;
  std::uint32_t value;
  const char* log;
  const char* lastCycleText;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in messages, not the raw
// bytes of the struct.
void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

// Cycle names are padded to 15 characters. "Fetch using EAR" fills all of them, so the R or W of
// the access follows without a space. For a 16-bit cycle the last text is that of its second half,
// which for StackStore16 is the high byte.
const CycleCase kCycleCases[] = {
    {"OperandFetch", RunOperandFetch, 0x11, "Operand fetch  R 0x0100 0x11 from RAM\n",
     "Operand fetch  "},
    {"NullCycle", RunNullCycle, 0, "Null Cycle     R 0xFFFF 0xFE from ROM\n", "Null Cycle     "},
    {"Hc05NullCycle", RunHc05NullCycle, 0, "", "Null Cycle     "},  // $1FFF is a hole
    {"DummyPcFetch", RunDummyPcFetch, 0, "Dummy PC fetch R 0x0100 0x11 from RAM\n",
     "Dummy PC fetch "},
    {"DummySpRead", RunDummySpRead, 0, "Dummy SP read  R 0x0200 0x22 from RAM\n",
     "Dummy SP read  "},
    {"StackRead", RunStackRead, 0x22, "Stack read     R 0x0200 0x22 from RAM\n", "Stack read     "},
    {"StackRead16", RunStackRead16, 0x2223,
     "Stack read msb R 0x0200 0x22 from RAM\nStack read lsb R 0x0201 0x23 from RAM\n",
     "Stack read lsb "},
    {"FetchUsingEar", RunFetchUsingEar, 0x33, "Fetch using EARR 0x0300 0x33 from RAM\n",
     "Fetch using EAR"},
    {"FetchUsingEarQuiet", RunFetchUsingEarQuiet, 0x33, "Fetch using EARR 0x0300 0x33 from RAM\n",
     "Fetch using EAR"},
    {"Fetch16UsingEar", RunFetch16UsingEar, 0x3334,
     "Fetch msb @ EARR 0x0300 0x33 from RAM\nFetch lsb @ EARR 0x0301 0x34 from RAM\n",
     "Fetch lsb @ EAR"},
    {"StoreUsingEar", RunStoreUsingEar, 0, "Store using EARW 0x0300 0x44 to RAM\n",
     "Store using EAR"},
    {"Store16UsingEar", RunStore16UsingEar, 0,
     "Store msb @ EARW 0x0300 0x12 to RAM\nStore lsb @ EARW 0x0301 0x34 to RAM\n",
     "Store lsb @ EAR"},
    {"StackStore", RunStackStore, 0, "Stack store    W 0x0200 0x55 to RAM\n", "Stack store    "},
    {"StackStore16", RunStackStore16, 0,
     "Stack store lsbW 0x0201 0x34 to RAM\nStack store msbW 0x0200 0x12 to RAM\n",
     "Stack store msb"},
};

class NamedCycleTest : public BusCyclesTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(NamedCycleTest, LogsItsCyclesAndDeliversItsValue) {
  const CycleCase& c = GetParam();
  TestLogWindow log;
  SetCycleView(1);
  std::uint32_t value = 0;
  EXPECT_EQ(c.run(value), 1u);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(log.Text(), c.log);
  EXPECT_EQ(GetCycleText(), c.lastCycleText);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_P(NamedCycleTest, MovesOnlyThePcOfAnOperandFetch) {
  const CycleCase& c = GetParam();
  std::uint32_t value = 0;
  c.run(value);
  // Only the operand fetch steps PC on, by one. The stack cycles leave SP as it was, even when
  // they move two bytes.
  EXPECT_EQ(GetRegPC(), c.run == RunOperandFetch ? 0x0101u : 0x0100u);
  EXPECT_EQ(GetRegSP(), 0x0200u);
  EXPECT_EQ(GetRegEAR(), 0x0300u);
}

// GoogleTest accepts only letters, digits and underscores in these names. The names in this table
// already qualify, so they are used as they are.
INSTANTIATE_TEST_SUITE_P(Cycles, NamedCycleTest, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusCyclesTest, CycleTextStartsUndefinedAndIsCopied) {
  EXPECT_EQ(GetCycleText(), "not defined?");
  std::string text = "Opcode fetch   ";
  SetCycleText(text);
  // Changes the caller's string after the call; the stored text has to be a copy to stay the same.
  text[0] = 'X';
  EXPECT_EQ(GetCycleText(), "Opcode fetch   ");
  // A text that is too long is cut to the capacity, not refused.
  SetCycleText(std::string(100, 'a'));
  EXPECT_EQ(GetCycleText().size(), BusCyclesState::kCycleTextCapacity);
}

TEST_F(BusCyclesTest, LoggedCycleNameIsBlackAndTheAccessBlueOrRed) {
  TestLogWindow log;
  SetCycleView(1);
  std::uint8_t byte = 0;
  StackRead(byte);
  StackStore(0x55);
  // The colours have red in the lowest byte, so 0xFF0000 is blue, used for reads, and 0x0000FF is
  // red, used for writes.
  const std::vector<TextRun> expected = {
      {"Stack read     ", 0x000000, false},
      {"R 0x0200 0x22 from RAM\n", 0xFF0000, false},
      {"Stack store    ", 0x000000, false},
      {"W 0x0200 0x55 to RAM\n", 0x0000FF, false},
  };
  EXPECT_EQ(log.Runs(), expected);
}

// --- Every address is reduced to 16 bits

struct WrapCase {
  const char* name;
  Cycle run;
  void (*setRegister)(std::uint32_t);
  std::uint32_t registerValue;
  std::uint32_t result;
  std::uint32_t value;
  const char* log;
};
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// A word read at $FFFF takes its high byte 0xFE from ROM and its low byte 0x00 from $0000, giving
// 0xFE00. The two stores give 0 because ROM refuses one half, while the other half still reaches
// RAM at $0000. EAR values above 16 bits lose their upper part: 0x1FFFF acts as 0xFFFF and 0x10300
// as 0x0300.
const WrapCase kWrapCases[] = {
    {"OperandFetch at $FFFF", RunOperandFetch, SetRegPC, 0xFFFF, 1, 0xFE,
     "Operand fetch  R 0xFFFF 0xFE from ROM\n"},
    {"StackRead16 at $FFFF", RunStackRead16, SetRegSP, 0xFFFF, 1, 0xFE00,
     "Stack read msb R 0xFFFF 0xFE from ROM\nStack read lsb R 0x0000 0x00 from RAM\n"},
    {"Fetch16UsingEar at $FFFF", RunFetch16UsingEar, SetRegEAR, 0xFFFF, 1, 0xFE00,
     "Fetch msb @ EARR 0xFFFF 0xFE from ROM\nFetch lsb @ EARR 0x0000 0x00 from RAM\n"},
    {"Fetch16UsingEar at $1FFFF", RunFetch16UsingEar, SetRegEAR, 0x1FFFF, 1, 0xFE00,
     "Fetch msb @ EARR 0xFFFF 0xFE from ROM\nFetch lsb @ EARR 0x0000 0x00 from RAM\n"},
    {"FetchUsingEar at $10300", RunFetchUsingEar, SetRegEAR, 0x10300, 1, 0x33,
     "Fetch using EARR 0x0300 0x33 from RAM\n"},
    {"Store16UsingEar at $FFFF", RunStore16UsingEar, SetRegEAR, 0xFFFF, 0, 0,
     "Store msb @ EARW 0xFFFF 0x12 to ROM\nStore lsb @ EARW 0x0000 0x34 to RAM\n"},
    {"StackStore16 at $FFFF", RunStackStore16, SetRegSP, 0xFFFF, 0, 0,
     "Stack store lsbW 0x0000 0x34 to RAM\nStack store msbW 0xFFFF 0x12 to ROM\n"},
};

class WrapTest : public BusCyclesTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, SecondByteComesFromAddressZero) {
  const WrapCase& c = GetParam();
  // Replaces the fixture's value for the one register this cycle takes its address from.
  c.setRegister(c.registerValue);
  TestLogWindow log;
  SetCycleView(1);
  std::uint32_t value = 0;
  EXPECT_EQ(c.run(value), c.result);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(log.Text(), c.log);
}

INSTANTIATE_TEST_SUITE_P(Addresses, WrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) {
                           // These names hold spaces and dollar signs, which GoogleTest does not
                           // accept, so each becomes an underscore: "OperandFetch at $FFFF" turns
                           // into "OperandFetch_at__FFFF". The names must still differ after that.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(BusCyclesTest, OperandFetchAtTheTopLeavesPcAtZero) {
  SetRegPC(0xFFFF);
  std::uint8_t byte = 0;
  OperandFetch(byte);
  EXPECT_EQ(GetRegPC(), 0x0000u);
}

TEST_F(BusCyclesTest, Store16WritesTheSecondByteAfterARefusedFirst) {
  SetRegEAR(0xFFFF);
  // The result is 0 because of the first half, yet 0xCD is still written at $0000. The refused
  // 0xAB leaves the ROM byte at 0xFE.
  EXPECT_EQ(Store16UsingEar(0xABCD), 0u);
  EXPECT_EQ(GetSimError(), "2Write to ROM address 0xFFFF.\n");
  EXPECT_EQ(ReadRamRaw(0x0000), 0xCD);
  EXPECT_EQ(ReadRomRaw(0xFFFF), 0xFE);
}

TEST_F(BusCyclesTest, StackStore16WritesLowByteFirst) {
  SetRegSP(0x0BFE);
  // The low byte goes to SP + 1 and the high byte to SP, so the word lies in memory high byte
  // first. The order of the two writes shows in the log of the StackStore16 case.
  EXPECT_EQ(StackStore16(0x1234), 1u);
  EXPECT_EQ(ReadRamRaw(0x0BFF), 0x34);
  EXPECT_EQ(ReadRamRaw(0x0BFE), 0x12);
  EXPECT_EQ(GetRegSP(), 0x0BFEu);
}

TEST_F(BusCyclesTest, SixteenBitReadIsZeroWhenEitherHalfWarns) {
  SetRegEAR(0x0400);  // never written
  StoreRam(0x0401, 0x77);
  std::uint16_t word = 0;
  // The high byte is unwritten RAM and reads as 0x00 with a warning; the low byte 0x77 is fine.
  // One bad half makes the whole result 0, but the word is still delivered.
  EXPECT_EQ(Fetch16UsingEar(word), 0u);
  EXPECT_EQ(word, 0x0077);
  EXPECT_EQ(GetSimError(), "0Read from uninitialized RAM address 0x0400.\n");
}

// --- Discarding reads: their own report goes, an earlier one stays

std::uint32_t AtUninitializedRam() {
  // Sets all three registers, so one placement serves cycles that use PC, SP or EAR. The fixture
  // stores nothing at $0500.
  SetRegPC(0x0500);
  SetRegSP(0x0500);
  SetRegEAR(0x0500);
  return 0;
}
std::uint32_t AtHole() {
  // $2000 lies between the registers and ROM, where nothing is mapped.
  SetRegPC(0x2000);
  SetRegSP(0x2000);
  SetRegEAR(0x2000);
  return 0;
}
std::uint32_t AtWrittenRam() { return 0; }  // the fixture's $0100, $0200, $0300

struct DiscardCase {
  const char* name;
  Cycle run;
  std::uint32_t (*place)();
  std::uint32_t resultWithNothingPending;
};
void PrintTo(const DiscardCase& c, std::ostream* out) { *out << c.name; }

// The null cycles read fixed addresses, $FFFF and $1FFF, so their placement has no effect. The
// dummy reads report success whatever they hit. FetchUsingEarQuiet drops the report too, but still
// returns 0 when its read went wrong.
const DiscardCase kDiscardCases[] = {
    {"NullCycle at erased ROM", RunNullCycle, AtWrittenRam, 1},
    {"Hc05NullCycle at a hole", RunHc05NullCycle, AtWrittenRam, 1},
    {"DummyPcFetch at uninitialized RAM", RunDummyPcFetch, AtUninitializedRam, 1},
    {"DummyPcFetch at a hole", RunDummyPcFetch, AtHole, 1},
    {"DummySpRead at uninitialized RAM", RunDummySpRead, AtUninitializedRam, 1},
    {"DummySpRead at a hole", RunDummySpRead, AtHole, 1},
    {"FetchUsingEarQuiet at uninitialized RAM", RunFetchUsingEarQuiet, AtUninitializedRam, 0},
    {"FetchUsingEarQuiet at a hole", RunFetchUsingEarQuiet, AtHole, 0},
    {"FetchUsingEarQuiet at written RAM", RunFetchUsingEarQuiet, AtWrittenRam, 1},
};

class DiscardingReadTest : public BusCyclesTest,
                           public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardingReadTest, DiscardsOnlyItsOwnReport) {
  const DiscardCase& c = GetParam();
  StoreRom(0xFFFF, 0xFF);
  // Index 0x7FFF is $FFFF counted from the ROM start at $8000. It is set after StoreRom, as
  // storing a byte marks it as no longer erased.
  Engine().memory.romStatus[0x7FFF] = 1;  // $FFFF erased again
  c.place();
  std::uint32_t value = 0;
  EXPECT_EQ(c.run(value), c.resultWithNothingPending);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_P(DiscardingReadTest, KeepsAnErrorPendingFromAnEarlierCycle) {
  const DiscardCase& c = GetParam();
  Engine().memory.romStatus[0x7FFF] = 1;
  c.place();
  // A write to ROM is refused and leaves an error, which the cycle under test finds already
  // pending.
  EXPECT_EQ(WriteByte(0x9000, 0x01), 0u);  // an earlier cycle of the instruction
  const std::string pending = "2Write to ROM address 0x9000.\n";
  ASSERT_EQ(GetSimError(), pending);
  std::uint32_t value = 0;
  const std::uint32_t result = c.run(value);
  // The text must be exactly the earlier one, neither cleared along with the cycle's own report
  // nor replaced by it.
  EXPECT_EQ(GetSimError(), pending);
  // This holds at written RAM too, where the same fetch returns 1 when nothing is pending.
  if (c.run == RunFetchUsingEarQuiet) {
    EXPECT_EQ(result, 0u);  // an error is pending
  }
}

INSTANTIATE_TEST_SUITE_P(Cycles, DiscardingReadTest, ::testing::ValuesIn(kDiscardCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(BusCyclesTest, QuietReadOfUninitializedRamDeliversTheByteWithoutWarning) {
  SetRegEAR(0x0600);
  // Starts at a value the read cannot deliver here, so the 0x00 below proves that the byte was
  // really written.
  std::uint8_t byte = 0xEE;
  EXPECT_EQ(FetchUsingEarQuiet(byte), 0u);
  EXPECT_EQ(byte, 0x00);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_F(BusCyclesTest, QuietReadDiscardsAnUnimplementedRegistersReport) {
  SetHaltOnUnimplementedIo(1);
  // SetUp installed the handlers before this setting was made, so they are installed again with it
  // in force.
  InitIoHandlers();
  SetRegEAR(0x1010);
  std::uint8_t byte = 0xEE;
  EXPECT_EQ(FetchUsingEarQuiet(byte), 0u);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_F(BusCyclesTest, NullCycleKeepsTheBreakMessage) {
  AddBreakpointAddress(0xFFFF);
  // The erased byte gives the read an error to discard, next to the breakpoint it hits. The break
  // message is held apart from the error and must survive.
  Engine().memory.romStatus[0x7FFF] = 1;
  EXPECT_EQ(NullCycle(), 1u);
  EXPECT_EQ(GetBreakMessage(), "Read breakpoint at address 0xFFFF.\n");
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_F(BusCyclesTest, NullCycleOnAHoleWritesNoLogLine) {
  // Ends ROM one byte early, so $FFFF, the address a null cycle reads, becomes a hole.
  SetRomRange(0x8000, 0xFFFE);
  TestLogWindow log;
  SetCycleView(1);
  EXPECT_EQ(NullCycle(), 1u);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(HasSimError(), 0u);
}

}  // namespace

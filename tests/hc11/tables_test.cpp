// The 6811 dispatch pages and instruction records: counts, empty slots, the illegal-opcode trap
// in both option states, rebuilding, record order, and a walk that runs every record's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc11/hc11_exec_flow.h"
#include "hc11/hc11_tables.h"
#include "tests/hc11/support/hc11_encoding.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::Hc11Machine;

// Pages count from 1 in these tests but from 0 in the array.
const OpcodeEntry& Entry(std::uint32_t page, std::uint8_t opcode) {
  return Engine().tables.opcodeTable.pages[page - 1][opcode];
}

// Page 1 and the prefixed pages have different trap handlers, so a slot is empty when it holds the
// one that belongs to its page.
bool IsDefault(std::uint32_t page, std::uint8_t opcode) {
  const OpcodeHandler trap =
      page == 1 ? &TrapUnimplementedOpcode : &TrapUnimplementedPrefixedOpcode;
  return Entry(page, opcode).handler == trap;
}

class Hc11TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  void Build(std::uint32_t haltOnIllegal) {
    // The option comes first because LayOutHc11Machine builds the tables, and the build has to see
    // it.
    SetHaltOnIllegalInstruction(haltOnIllegal);
    hc11test::LayOutHc11Machine();
  }
};

TEST_F(Hc11TablesTest, PageCountsAndTheTwentyEmptyPage1Slots) {
  Build(1);
  // Page 1 has 256 - 20 = 236 filled slots; the prefix bytes 0x18, 0x1A and 0xCD count as filled,
  // since they do not hold the trap handler.
  const std::uint32_t expected[] = {236, 64, 7, 4};
  for (std::uint32_t page = 1; page <= 4; ++page) {
    std::uint32_t filled = 0;
    for (std::uint32_t op = 0; op < 256; ++op) filled += IsDefault(page, op) ? 0 : 1;
    EXPECT_EQ(filled, expected[page - 1]) << "page " << page;
  }
  const std::set<std::uint32_t> empty = {0x41, 0x42, 0x45, 0x4B, 0x4E, 0x51, 0x52,
                                         0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65, 0x6B,
                                         0x71, 0x72, 0x75, 0x7B, 0x87, 0xC7};
  // Checks both directions: a listed slot that gained a handler fails, and so does an unlisted one
  // that lost its handler.
  for (std::uint32_t op = 0; op < 256; ++op) {
    EXPECT_EQ(IsDefault(1, op), empty.count(op) == 1) << std::hex << op;
  }
}

TEST_F(Hc11TablesTest, NamesOnPage1OnlyPaddedToFourCharacters) {
  Build(1);
  EXPECT_STREQ(Entry(1, 0x8C).name, "cpx ");
  EXPECT_STREQ(Entry(1, 0x1B).name, "aba ");
  EXPECT_STREQ(Entry(1, 0x8F).name, "xgdx");
  EXPECT_STREQ(Entry(1, 0x12).name, "brset");
  EXPECT_STREQ(Entry(1, 0x48).name, "lsla");
  // The three prefix bytes have a handler on page 1 but an empty name.
  EXPECT_STREQ(Entry(1, 0x18).name, "");
  EXPECT_STREQ(Entry(1, 0x1A).name, "");
  EXPECT_STREQ(Entry(1, 0xCD).name, "");
  for (std::uint32_t page = 2; page <= 4; ++page) {
    for (std::uint32_t op = 0; op < 256; ++op) EXPECT_STREQ(Entry(page, op).name, "");
  }
}

// stackedPc is the address after the opcode bytes: 0xD001 for the single byte 0x41, 0xD002 when a
// prefix comes first.
struct IllegalCase {
  std::vector<std::uint8_t> code;
  std::uint32_t stackedPc;
  const char* haltText;
};

const IllegalCase kIllegal[] = {
    {{0x41}, 0xD001, "Attempt to execute an unimplemented opcode 0x41 at 0xD000.\n"},
    {{0x18, 0x00}, 0xD002, "Attempt to execute an unimplemented opcode 0x1800 at 0xD000.\n"},
    {{0x1A, 0x05}, 0xD002, "Attempt to execute an unimplemented opcode 0x1A05 at 0xD000.\n"},
    {{0xCD, 0x00}, 0xD002, "Attempt to execute an unimplemented opcode 0xCD00 at 0xD000.\n"},
};

TEST_F(Hc11TablesTest, IllegalOpcodesTrapWhenTheHaltOptionIsOff) {
  for (const IllegalCase& c : kIllegal) {
    // Constructing the machine lays it out afresh and builds its tables, so the option is set
    // afterwards and the tables are built again to match it.
    Hc11Machine machine;
    SetHaltOnIllegalInstruction(0);
    Hc11BuildTables();
    machine.Place(0xD000, c.code);
    // The illegal-opcode vector, high byte first, sends the trap to 0xD300.
    machine.Place(0xFFF8, {0xD3, 0x00});
    machine.SetRegisters("PC=$D000 SP=$01FF CCR=$00");
    const auto step = machine.Step();
    EXPECT_EQ(step.cycles, 15u);
    EXPECT_EQ(step.trace, "trap");
    EXPECT_EQ(step.simError, "");
    EXPECT_EQ(GetRegPC(), 0xD300u);
    EXPECT_EQ(GetRegSP(), 0x01F6u);
    EXPECT_EQ(GetRegCCR(), 0x10);
    std::uint8_t high = 0, low = 0;
    // The PC is pushed first, low byte at 0x01FF and high byte below it at 0x01FE.
    PeekByte(0x01FE, high);
    PeekByte(0x01FF, low);
    EXPECT_EQ(high * 256u + low, c.stackedPc);
  }
}

TEST_F(Hc11TablesTest, IllegalOpcodesHaltWhenTheHaltOptionIsOn) {
  for (const IllegalCase& c : kIllegal) {
    Hc11Machine machine;
    SetHaltOnIllegalInstruction(1);
    Hc11BuildTables();
    machine.Place(0xD000, c.code);
    machine.SetRegisters("PC=$D000 SP=$01FF");
    EXPECT_EQ(machine.Step().simError, c.haltText);
  }
}

TEST_F(Hc11TablesTest, BuildingTwiceGivesTheSameTables) {
  for (const std::uint32_t halt : {0u, 1u}) {
    Build(halt);
    // This has to be a copy: a reference would follow the rebuild and compare the new table with
    // itself.
    const OpcodeTable first = Engine().tables.opcodeTable;
    std::vector<InstructionRecord> records;
    for (std::uint32_t i = 0; i < GetInstructionCount(); ++i) {
      records.push_back(GetInstructionRecord(i));
    }
    Hc11BuildTables();
    for (std::size_t page = 0; page < kOpcodePageCount; ++page) {
      for (std::size_t op = 0; op < kOpcodePageSize; ++op) {
        const OpcodeEntry& a = first.pages[page][op];
        const OpcodeEntry& b = Engine().tables.opcodeTable.pages[page][op];
        EXPECT_EQ(a.handler, b.handler);
        // Compares the whole name array, including the bytes behind the terminator.
        EXPECT_EQ(std::memcmp(a.name, b.name, sizeof a.name), 0);
      }
    }
    ASSERT_EQ(GetInstructionCount(), records.size());
    for (std::uint32_t i = 0; i < GetInstructionCount(); ++i) {
      EXPECT_EQ(GetInstructionRecord(i).sortKey, records[i].sortKey);
    }
  }
}

TEST_F(Hc11TablesTest, ThreeHundredSixtyRecordsInStrictKeyOrder) {
  Build(1);
  ASSERT_EQ(GetInstructionCount(), 360u);
  EXPECT_STREQ(GetInstructionRecord(0).mnemonic, "aaaaaa");
  // Record 0 is a placeholder outside the ordering check, so the first pair compared is records 1
  // and 2. The strict comparison also rejects duplicate keys.
  for (std::uint32_t i = 2; i < 360; ++i) {
    EXPECT_LT(GetInstructionRecord(i - 1).sortKey, GetInstructionRecord(i).sortKey) << i;
  }
  EXPECT_EQ(GetBuilderFaultCount(), 0u);
  InstructionRecord r;
  // The direct form of asl is stored as the extended opcode 0x78 with a zero high address byte,
  // hence two opcode bytes.
  ASSERT_EQ(FindInstructionRecord("asl", 6, r), 1u);
  EXPECT_EQ(r.opcodeLength, 2u);
  EXPECT_EQ(r.opcode[0], 0x78);
  EXPECT_EQ(r.opcode[1], 0x00);
  EXPECT_EQ(r.cycles, 6);
  ASSERT_EQ(FindInstructionRecord("trap", 3, r), 1u);
  EXPECT_EQ(r.opcodeLength, 1u);
  EXPECT_EQ(r.opcode[0], 0x1A);
  ASSERT_EQ(FindInstructionRecord("wai", 2, r), 1u);
  EXPECT_EQ(r.cycles, 14);
  EXPECT_EQ(std::string(r.cyclePattern, 10), "pfsssss+vv");
  ASSERT_EQ(FindInstructionRecord("cpy", 39, r), 1u);
  EXPECT_EQ(r.opcode[0], 0x18);
  EXPECT_EQ(r.opcode[1], 0xAC);
}

// Every record's bytes run through the step: the trace names the record (or the page-1 name of
// another spelling), the executor fetches the record's length plus its operand, and charges the
// record's cycles. test and wai charge other counts than they list; trap runs a page-3 slot.
TEST_F(Hc11TablesTest, EveryRecordRunsItsExecutor) {
  Build(1);
  const std::uint32_t count = GetInstructionCount();
  // Starts at 1 to pass over the placeholder record "aaaaaa", which is no instruction.
  for (std::uint32_t i = 1; i < count; ++i) {
    // Kept by value because the tables are built again further down in each round.
    const InstructionRecord record = GetInstructionRecord(i);
    const std::string mnemonic = record.mnemonic;
    // With the halt option on, the trap would stop with the "unimplemented" error that this loop
    // rejects; TrapRecordsRunThePage3Slot covers it with the option off.
    if (mnemonic == "trap") continue;
    SCOPED_TRACE(mnemonic + " mode " + std::to_string(record.mode));
    const auto sample =
        hc11test::SampleRecord(record.mnemonic, record.mode, record.opcode, record.opcodeLength);
    Hc11Machine machine;
    SetHaltOnIllegalInstruction(1);
    Hc11BuildTables();
    machine.Place(0xD000, sample.bytes);
    // X and Y at 0x0100 put the indexed operand at 0x0105, inside RAM like the direct and extended
    // ones.
    machine.SetRegisters("PC=$D000 SP=$01FF X=$0100 Y=$0100 D=$0001");
    const auto step = machine.Step();
    // Just this kind of error fails the test; the loop does not demand an empty error text.
    EXPECT_EQ(step.simError.find("unimplemented"), std::string::npos) << step.simError;

    std::string name = hc11test::CanonicalMnemonic(mnemonic);
    // Padding makes the comparison exact for short names: "tst " does not match a trace that
    // begins with "tsta". The trace gets blanks too, so a bare "aba" still matches, and operands
    // behind the name are ignored.
    if (name.size() < 4) name.append(4 - name.size(), ' ');
    EXPECT_EQ((step.trace + "    ").substr(0, name.size()), name) << step.trace;

    std::uint32_t fetches = 0;
    for (const std::string& line : step.busLog) {
      // In a line such as "Page2 op fetch" the digit and the blank put "op fetch" at index 6,
      // whatever the page number.
      if (line.rfind("Opcode fetch", 0) == 0 || line.rfind("Operand fetch", 0) == 0 ||
          (line.rfind("Page", 0) == 0 && line.find("op fetch") == 6)) {
        ++fetches;
      }
    }
    // For asl in mode 6 this is 2 + 1 = 3 fetches: 0x78, 0x00 and 0x40.
    EXPECT_EQ(fetches, record.opcodeLength + sample.operandBytes);

    std::uint32_t cycles = record.cycles;
    if (mnemonic == "test") cycles = 2;
    if (mnemonic == "wai") cycles = 9;
    EXPECT_EQ(step.cycles, cycles);
  }
}

TEST_F(Hc11TablesTest, TrapRecordsRunThePage3Slot) {
  Build(0);
  Hc11Machine machine;
  SetHaltOnIllegalInstruction(0);
  Hc11BuildTables();
  // The trap record holds just the byte 0x1A, so 0x05 takes the place of its operand and selects
  // an empty slot on page 3.
  machine.Place(0xD000, {0x1A, 0x05});
  machine.SetRegisters("PC=$D000 SP=$01FF");
  EXPECT_EQ(machine.Step().trace, "trap");
}

}  // namespace

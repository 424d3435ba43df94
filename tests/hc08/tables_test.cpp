// The 6808 dispatch pages and assembler records: their shape, the lookups, the agreement of every
// record with the executor its opcode reaches (trace name, cycles, bus-cycle pattern), and the
// opcodes and cycles against SDCC's 6808 assembler when it is installed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "hc08/hc08_tables.h"
#include "tests/engine/support/record_samples.h"
#include "tests/engine/support/tool_runs.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

using hc08test::Hc08Machine;

// Checks the 6808 tables from three sides: the dispatch pages by opcode, the sorted records by
// index and by lookup, and the records against the executors and an outside assembler. Both tables
// are engine-wide state, so a test that reads them directly first calls ResetEngineState and then
// Hc08BuildTables; the halt test steps an Hc08Machine instead. The totals are literals, so adding
// or dropping an instruction means changing them here too.
std::string Name1(std::uint8_t opcode) { return GetOpcodeEntryPage1(opcode).name; }

TEST(Hc08Tables, DispatchPages) {
  ResetEngineState();
  Hc08BuildTables();
  int page1 = 0, page2 = 0;
  for (int op = 0; op < 256; ++op) {
    const auto b = static_cast<std::uint8_t>(op);
    page1 += GetOpcodeEntryPage1(b).handler != &TrapUnimplementedOpcode ? 1 : 0;
    page2 += GetOpcodeEntryPage2(b).handler != &TrapUnimplementedPrefixedOpcode ? 1 : 0;
    EXPECT_STREQ(GetOpcodeEntryPage2(b).name, "");
  }
  // 256 slots less the six trap opcodes listed below; the prefix $9E has a handler of its own and
  // is counted.
  EXPECT_EQ(page1, 250);
  EXPECT_EQ(page2, 41);
  for (std::uint8_t trap : {0x32, 0x3E, 0x82, 0x8D, 0x96, 0xAC}) {
    EXPECT_EQ(GetOpcodeEntryPage1(trap).handler, &TrapUnimplementedOpcode) << int(trap);
  }
  // Names are compared with their trailing spaces, so "bcc " and "bcc" differ. The prefix $9E has
  // an empty name.
  const std::map<std::uint8_t, std::string> kNames = {
      {0x24, "bcc "}, {0x25, "bcs "}, {0x38, "lsl "}, {0x48, "lsla"}, {0x58, "lslx"},
      {0xBB, "add "}, {0x56, "rorx "}, {0x9E, ""}, {0x41, "cbeqa"}, {0x28, "bhcc"},
      {0x8C, "clrh"}, {0x90, "bge "},
  };
  for (const auto& [opcode, name] : kNames) EXPECT_EQ(Name1(opcode), name) << int(opcode);
  // bil ($2E) shares the handler of brn and bih ($2F) that of bra, so the first never branches and
  // the second always does.
  EXPECT_EQ(GetOpcodeEntryPage1(0x2E).handler, GetOpcodeEntryPage1(0x21).handler);
  EXPECT_EQ(GetOpcodeEntryPage1(0x2F).handler, GetOpcodeEntryPage1(0x20).handler);
}

TEST(Hc08Tables, RecordsAndLookups) {
  ResetEngineState();
  Hc08BuildTables();
  ASSERT_EQ(GetInstructionCount(), 386u);
  EXPECT_STREQ(GetInstructionRecord(0).mnemonic, "aaaaaa");
  // The comparison is strict, so two records with equal keys fail as well as two in the wrong
  // order.
  for (std::uint32_t i = 1; i < 386; ++i) {
    EXPECT_LT(GetInstructionRecord(i - 1).sortKey, GetInstructionRecord(i).sortKey) << i;
  }
  EXPECT_EQ(GetInstructionRecord(386).sortKey, kEmptySortKey);
  InstructionRecord r;
  ASSERT_EQ(FindInstructionRecord("lda", 42, r), 1u);
  EXPECT_EQ(r.opcode[0], 0x9E);
  EXPECT_EQ(r.opcode[1], 0xE6);
  EXPECT_EQ(r.opcodeLength, 2u);
  EXPECT_EQ(r.cycles, 4);
  EXPECT_EQ(std::string(r.cyclePattern, 10), "pppr      ");
  EXPECT_EQ(FindInstructionRecord("aaaaaa", 2, r), 0u);
  // asl and lsl are separate records for one opcode, $38, while the dispatch page can hold only
  // one name for it, "lsl ".
  ASSERT_EQ(FindInstructionRecord("asl", 6, r), 1u);
  EXPECT_EQ(r.opcode[0], 0x38);
  ASSERT_EQ(FindInstructionRecord("lsl", 6, r), 1u);
  EXPECT_EQ(r.opcode[0], 0x38);
}

TEST(Hc08Tables, UnimplementedOpcodesHalt) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x32});
  EXPECT_EQ(machine.Step().simError, "Attempt to execute an unimplemented opcode 0x32 at 0x1000.\n");
  Hc08Machine second;
  second.Place(0x1000, {0x9E, 0x70});
  EXPECT_EQ(second.Step().simError,
            "Attempt to execute an unimplemented opcode 0x9E70 at 0x1000.\n");
}

TEST(Hc08Tables, EveryRecordMatchesItsExecutor) {
  // WAIT charges and stacks more on its first execution than the listing's one cycle.
  ResetEngineState();
  Hc08BuildTables();
  EXPECT_EQ(benchtest::RecordExecutorDifferences([] { return std::make_unique<Hc08Machine>(); },
                                                 0xFFFC),
            std::set<std::string>{"wait 2"});
}

TEST(Hc08Tables, OpcodesAndCyclesAgreeWithSdas6808) {
  if (!benchtest::HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc08BuildTables();
  const benchtest::OpcodeCount count =
      benchtest::ExpectRecordsMatchSdas(::testing::TempDir() + "hc08_sdas", true);
  // One less than the 250 handlers on page 1, because the prefix $9E is not an instruction by
  // itself.
  EXPECT_EQ(count.page1, 249u);
  EXPECT_EQ(count.page2, 41u);
}

}  // namespace

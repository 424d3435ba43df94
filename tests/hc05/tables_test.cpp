// The 6805 dispatch page and assembler records: their shape, the lookups, the agreement of
// every record with the executor its opcode reaches (trace name, cycles, bus-cycle pattern), and
// the opcodes against SDCC's 6808 assembler (the 6805's opcodes are the CPU08's) when installed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "hc05/hc05_tables.h"
#include "tests/engine/support/record_samples.h"
#include "tests/engine/support/tool_runs.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

std::string Name(std::uint8_t opcode) { return GetOpcodeEntryPage1(opcode).name; }

TEST(Hc05Tables, DispatchPage) {
  ResetEngineState();
  Hc05BuildTables();
  int named = 0;
  for (int op = 0; op < 256; ++op) {
    const bool has = !Name(static_cast<std::uint8_t>(op)).empty();
    named += has ? 1 : 0;
    EXPECT_EQ(has, GetOpcodeEntryPage1(static_cast<std::uint8_t>(op)).handler !=
                       &TrapUnimplementedOpcode)
        << op;
  }
  EXPECT_EQ(named, 210);
  const std::map<std::uint8_t, std::string> kNames = {
      {0x00, "brset"}, {0x01, "brclr"}, {0x10, "bset"}, {0x1F, "bclr"}, {0x20, "bra "},
      {0x24, "bcc "},  {0x25, "bcs "},  {0x2E, "bil "}, {0x2F, "bih "}, {0x42, "mul "},
      {0x47, "asra"},  {0x48, "lsla"},  {0x56, "rorx "}, {0x9C, "rsp "}, {0xBB, "add "},
      {0xCD, "jsr "},  {0x8F, "wait"},  {0x31, ""},     {0x9E, ""},     {0xAF, ""},
  };
  for (const auto& [opcode, name] : kNames) EXPECT_EQ(Name(opcode), name) << int(opcode);
  EXPECT_EQ(GetOpcodeEntryPage1(0x2E).handler, GetOpcodeEntryPage1(0x21).handler);
  EXPECT_EQ(GetOpcodeEntryPage1(0x2F).handler, GetOpcodeEntryPage1(0x20).handler);
}

TEST(Hc05Tables, RecordsAndLookups) {
  ResetEngineState();
  Hc05BuildTables();
  ASSERT_EQ(GetInstructionCount(), 283u);
  const InstructionRecord first = GetInstructionRecord(0);
  EXPECT_STREQ(first.mnemonic, "aaaaaa");
  EXPECT_EQ(first.opcodeLength, 2u);
  EXPECT_EQ(first.opcode[0], 0x18);
  EXPECT_EQ(first.opcode[1], 0x06);
  for (std::uint32_t i = 1; i < 283; ++i) {
    EXPECT_LT(GetInstructionRecord(i - 1).sortKey, GetInstructionRecord(i).sortKey) << i;
  }
  InstructionRecord r;
  ASSERT_EQ(FindInstructionRecord("bhs", 5, r), 1u);
  EXPECT_EQ(r.opcode[0], 0x24);
  ASSERT_EQ(FindInstructionRecord("staa", 6, r), 1u);
  EXPECT_EQ(r.opcode[0], 0xB7);
  EXPECT_EQ(r.cycles, 4);
  ASSERT_EQ(FindInstructionRecord("stx", 6, r), 1u);
  EXPECT_EQ(r.opcode[0], 0xBF);
  EXPECT_EQ(r.cycles, 4);
  EXPECT_EQ(FindInstructionRecord("aaaaaa", 2, r), 0u);
  EXPECT_EQ(FindInstructionRecord("lda", 5, r), 0u);
}

TEST(Hc05Tables, EveryRecordMatchesItsExecutor) {
  // What the executors do differently from the listing's pattern on purpose: the dummy PC fetch
  // of the indexed jumps and the quiet read of CLR are listed as null cycles, RSP's second
  // cycle is internal, MUL's pattern is cut at ten letters, WAIT charges its stacking.
  const std::set<std::string> kExpectedDifferences = {
      "jmp 8", "jmp 9", "jmp 10", "clr 6", "clr 8", "clr 9", "rsp 2", "mul 2", "wait 2"};
  ResetEngineState();
  Hc05BuildTables();
  EXPECT_EQ(benchtest::RecordExecutorDifferences(
                [] { return std::make_unique<hc05test::Hc05Machine>(); }, 0x1FFC),
            kExpectedDifferences);
}

// The 6805's opcodes are the CPU08's of the same instructions; its cycles are its own.
TEST(Hc05Tables, OpcodesAgreeWithSdas6808) {
  if (!benchtest::HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc05BuildTables();
  const benchtest::OpcodeCount count =
      benchtest::ExpectRecordsMatchSdas(::testing::TempDir() + "hc05_sdas", false);
  EXPECT_EQ(count.page1, 210u);
  EXPECT_EQ(count.page2, 0u);
}

}  // namespace

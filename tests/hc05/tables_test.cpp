// The 6805 dispatch page and assembler records: their shape, the lookups, the agreement of
// every record with the executor its opcode reaches (trace name, cycles, bus-cycle pattern), and
// the opcodes against SDCC's 6808 assembler (the 6805's opcodes are the CPU08's) when installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/tables.h"
#include "hc05/hc05_instruction_rows.h"
#include "hc05/hc05_tables.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

using hc05test::Hc05Machine;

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

// The base form that the trace shows for an alias.
std::string BaseMnemonic(const std::string& m) {
  static const std::map<std::string, std::string> kAliases = {
      {"adca", "adc"}, {"adda", "add"}, {"anda", "and"}, {"bita", "bit"}, {"cmpa", "cmp"},
      {"eora", "eor"}, {"ldaa", "lda"}, {"oraa", "ora"}, {"sbca", "sbc"}, {"staa", "sta"},
      {"suba", "sub"}, {"asl", "lsl"},  {"asla", "lsla"}, {"aslx", "lslx"}, {"bhs", "bcc"},
      {"blo", "bcs"},
  };
  const auto found = kAliases.find(m);
  return found == kAliases.end() ? m : found->second;
}

struct Sample {
  std::vector<std::uint8_t> operand;
  std::string sdas;  // operand in SDCC's syntax; {L} is the line's own label
};

Sample SampleFor(const InstructionRecord& r) {
  const std::uint32_t mode = r.mode;
  if (mode >= 52) {
    const std::string n = std::to_string(mode - 52);
    return {{0x50, 0xFD}, "#" + n + ",*0x50,{L}"};
  }
  if (mode >= 44) return {{0x50}, "#" + std::to_string(mode - 44) + ",*0x50"};
  switch (mode) {
    case 3: return {{0x12}, "#0x12"};
    case 5: return {{0xFE}, "{L}"};
    case 6: return {{0x50}, "*0x50"};
    case 7: return {{0x01, 0x50}, "0x0150"};
    case 8: return {{}, ",x"};
    case 9: return {{0x10}, "0x10,x"};
    case 10: return {{0x01, 0x10}, "0x0110,x"};
    default: return {{}, ""};
  }
}

TEST(Hc05Tables, EveryRecordMatchesItsExecutor) {
  // What the executors do differently from the listing's pattern on purpose: the dummy PC fetch
  // of the indexed jumps and the quiet read of CLR are listed as null cycles, RSP's second
  // cycle is internal, MUL's pattern is cut at ten letters, WAIT charges its stacking.
  const std::set<std::string> kExpectedDifferences = {
      "jmp 8", "jmp 9", "jmp 10", "clr 6", "clr 8", "clr 9", "rsp 2", "mul 2", "wait 2"};
  std::set<std::string> differences;
  ResetEngineState();
  Hc05BuildTables();
  std::vector<InstructionRecord> records;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) records.push_back(GetInstructionRecord(i));
  for (const InstructionRecord& r : records) {
    const std::string key = std::string(r.mnemonic) + " " + std::to_string(r.mode);
    SCOPED_TRACE(key);
    Hc05Machine machine;
    std::vector<std::uint8_t> code = {r.opcode[0]};
    const Sample sample = SampleFor(r);
    code.insert(code.end(), sample.operand.begin(), sample.operand.end());
    machine.Place(0x1000, code);
    machine.Place(0x0040, {0x0F, 0x0F, 0x0F, 0x0F});
    machine.Place(0x0050, {0x0F});
    machine.Place(0x00F0, std::vector<std::uint8_t>(16, 0x10));
    machine.Place(0x1FFC, {0x10, 0x00});
    machine.SetRegisters("X=$40 SP=$F0");
    const auto result = machine.Step();

    std::string base = BaseMnemonic(r.mnemonic);
    if (base.size() < 4) base.resize(4, ' ');
    EXPECT_EQ((result.trace + "    ").substr(0, base.size()), base);
    std::string pattern;
    for (const std::string& line : result.busLog) pattern += hc05test::PatternLetter(line);
    std::string listed(r.cyclePattern, sizeof r.cyclePattern);
    listed.erase(listed.find_last_not_of(' ') + 1);
    if (result.cycles != r.cycles || pattern != listed) differences.insert(key);
  }
  EXPECT_EQ(differences, kExpectedDifferences);
}

bool HaveSdas() { return std::system("command -v sdas6808 >/dev/null 2>&1") == 0; }

// The opcode byte of every listed line, by line number.
std::map<int, int> ListedOpcodes(const std::string& listing) {
  std::map<int, int> opcodes;
  std::istringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    unsigned address = 0, opcode = 0;
    int number = 0;
    if (std::sscanf(line.c_str(), " %4x %2x", &address, &opcode) == 2 && line.size() > 32 &&
        std::sscanf(line.c_str() + 27, " %d", &number) == 1) {
      opcodes[number] = static_cast<int>(opcode);
    }
  }
  return opcodes;
}

TEST(Hc05Tables, OpcodesAgreeWithSdas6808) {
  if (!HaveSdas()) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc05BuildTables();
  const std::string dir = ::testing::TempDir() + "hc05_sdas";
  std::system(("mkdir -p " + dir).c_str());
  std::ofstream source(dir + "/records.s");
  source << "\t.area CODE (ABS)\n\t.org 0x0300\n";
  std::map<int, InstructionRecord> byLine;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
    const InstructionRecord r = GetInstructionRecord(i);
    std::string mnemonic = r.mnemonic;
    if (mnemonic.size() == 4 && mnemonic.back() == 'a' && BaseMnemonic(mnemonic) != mnemonic &&
        mnemonic != "asla") {
      mnemonic = BaseMnemonic(mnemonic);
    }
    std::string operand = SampleFor(r).sdas;
    const std::string label = "L" + std::to_string(i);
    if (const auto at = operand.find("{L}"); at != std::string::npos) operand.replace(at, 3, label);
    source << label << ":\t" << mnemonic << (operand.empty() ? "" : " ") << operand << "\n";
    byLine[static_cast<int>(i) + 2] = r;
  }
  source.close();
  ASSERT_EQ(std::system(("cd " + dir + " && sdas6808 -l records.s >/dev/null 2>sdas.err").c_str()), 0);
  std::ifstream listingFile(dir + "/records.lst");
  std::stringstream listing;
  listing << listingFile.rdbuf();
  const std::map<int, int> opcodes = ListedOpcodes(listing.str());
  std::set<int> distinct;
  for (const auto& [line, r] : byLine) {
    const auto found = opcodes.find(line);
    ASSERT_NE(found, opcodes.end()) << r.mnemonic << " " << r.mode;
    EXPECT_EQ(found->second, r.opcode[0]) << r.mnemonic << " " << r.mode;
    distinct.insert(found->second);
  }
  EXPECT_EQ(distinct.size(), 210u);
  for (int op = 0; op < 256; ++op) {
    const bool defined = distinct.count(op) != 0;
    EXPECT_EQ(defined, !Name(static_cast<std::uint8_t>(op)).empty()) << op;
  }
}

}  // namespace

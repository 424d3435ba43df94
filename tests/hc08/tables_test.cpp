// The 6808 dispatch pages and assembler records: their shape, the lookups, the agreement of every
// record with the executor its opcode reaches (trace name, cycles, bus-cycle pattern), and the
// opcodes and cycles against SDCC's 6808 assembler when it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "hc08/hc08_tables.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

using hc08test::Hc08Machine;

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
  EXPECT_EQ(page1, 250);
  EXPECT_EQ(page2, 41);
  for (std::uint8_t trap : {0x32, 0x3E, 0x82, 0x8D, 0x96, 0xAC}) {
    EXPECT_EQ(GetOpcodeEntryPage1(trap).handler, &TrapUnimplementedOpcode) << int(trap);
  }
  const std::map<std::uint8_t, std::string> kNames = {
      {0x24, "bcc "}, {0x25, "bcs "}, {0x38, "lsl "}, {0x48, "lsla"}, {0x58, "lslx"},
      {0xBB, "add "}, {0x56, "rorx "}, {0x9E, ""}, {0x41, "cbeqa"}, {0x28, "bhcc"},
      {0x8C, "clrh"}, {0x90, "bge "},
  };
  for (const auto& [opcode, name] : kNames) EXPECT_EQ(Name1(opcode), name) << int(opcode);
  EXPECT_EQ(GetOpcodeEntryPage1(0x2E).handler, GetOpcodeEntryPage1(0x21).handler);
  EXPECT_EQ(GetOpcodeEntryPage1(0x2F).handler, GetOpcodeEntryPage1(0x20).handler);
}

TEST(Hc08Tables, RecordsAndLookups) {
  ResetEngineState();
  Hc08BuildTables();
  ASSERT_EQ(GetInstructionCount(), 386u);
  EXPECT_STREQ(GetInstructionRecord(0).mnemonic, "aaaaaa");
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
  std::string sdas;  // SDCC's syntax; {L} is the line's own label
};

Sample SampleFor(const InstructionRecord& r) {
  const std::uint32_t mode = r.mode;
  if (mode >= 52 && mode <= 59) {
    return {{0x50, 0xFD}, "#" + std::to_string(mode - 52) + ",*0x50,{L}"};
  }
  if (mode >= 44 && mode <= 51) return {{0x50}, "#" + std::to_string(mode - 44) + ",*0x50"};
  switch (mode) {
    case 3: return {{0x12}, "#0x12"};
    case 4: return {{0x12, 0x34}, "#0x1234"};
    case 5: return {{0xFE}, "{L}"};
    case 6: return {{0x50}, "*0x50"};
    case 7: return {{0x01, 0x50}, "0x0150"};
    case 8: return {{}, ",x"};
    case 9: return {{0x10}, "0x10,x"};
    case 10: return {{0x01, 0x10}, "0x0110,x"};
    case 42: return {{0x10}, "0x10,s"};
    case 43: return {{0x01, 0x10}, "0x0110,s"};
    case 60: return {{0x12, 0x50}, "#0x12,*0x50"};
    case 61: return {{0x50, 0x51}, "*0x50,*0x51"};
    case 62: return {{0x50}, ",x+,*0x50"};
    case 63: return {{0x50}, "*0x50,x+"};
    case 64: return {{0x50, 0xFD}, "*0x50,{L}"};
    case 65: return {{0xFE}, ",x+,{L}"};
    case 66: return {{0x10, 0xFD}, "0x10,x+,{L}"};
    case 67: return {{0x12, 0xFD}, "#0x12,{L}"};
    case 68: return {{0xFE}, ",x,{L}"};
    case 69: return {{0x10, 0xFD}, "0x10,x,{L}"};
    case 70: return {{0x10, 0xFC}, "0x10,s,{L}"};
    default: return {{}, ""};
  }
}

TEST(Hc08Tables, EveryRecordMatchesItsExecutor) {
  // WAIT charges and stacks more on its first execution than the listing's one cycle.
  const std::set<std::string> kExpectedDifferences = {"wait 2"};
  std::set<std::string> differences;
  ResetEngineState();
  Hc08BuildTables();
  std::vector<InstructionRecord> records;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) records.push_back(GetInstructionRecord(i));
  for (const InstructionRecord& r : records) {
    const std::string key = std::string(r.mnemonic) + " " + std::to_string(r.mode);
    SCOPED_TRACE(key);
    Hc08Machine machine;
    std::vector<std::uint8_t> code(r.opcode, r.opcode + r.opcodeLength);
    const Sample sample = SampleFor(r);
    code.insert(code.end(), sample.operand.begin(), sample.operand.end());
    machine.Place(0x1000, code);
    machine.Place(0x0040, std::vector<std::uint8_t>(0x20, 0x0F));
    machine.Place(0x00A0, std::vector<std::uint8_t>(0x60, 0x10));
    machine.Place(0xFFFC, {0x10, 0x00});
    machine.SetRegisters("HX=$0040 SP=$F0");
    const auto result = machine.Step();
    std::string base = BaseMnemonic(r.mnemonic);
    if (base.size() < 4) base.resize(4, ' ');
    EXPECT_EQ((result.trace + "    ").substr(0, base.size()), base);
    std::string pattern;
    for (const std::string& line : result.busLog) pattern += benchtest::PatternLetter(line);
    std::string listed(r.cyclePattern, sizeof r.cyclePattern);
    listed.erase(listed.find_last_not_of(' ') + 1);
    EXPECT_EQ(listed.size(), r.cycles);
    if (result.cycles != r.cycles || pattern != listed) differences.insert(key);
  }
  EXPECT_EQ(differences, kExpectedDifferences);
}

bool HaveSdas() { return std::system("command -v sdas6808 >/dev/null 2>&1") == 0; }

struct SdasLine {
  std::vector<int> bytes;
  int cycles = -1;
};

// "   ADDR BB BB BB  [ n]    k Lk:\t..." by line number.
std::map<int, SdasLine> SdasListing(const std::string& listing) {
  std::map<int, SdasLine> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    unsigned address = 0;
    if (line.size() < 33 || std::sscanf(line.c_str(), " %4x", &address) != 1) continue;
    SdasLine parsed;
    if (std::sscanf(line.c_str() + 22, " [%d]", &parsed.cycles) != 1) continue;
    std::istringstream bytes(line.substr(8, 14));
    for (std::string b; bytes >> b;) parsed.bytes.push_back(std::stoi(b, nullptr, 16));
    int number = 0;
    if (std::sscanf(line.c_str() + 27, " %d", &number) != 1) continue;
    lines[number] = parsed;
  }
  return lines;
}

TEST(Hc08Tables, OpcodesAndCyclesAgreeWithSdas6808) {
  if (!HaveSdas()) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc08BuildTables();
  const std::string dir = ::testing::TempDir() + "hc08_sdas";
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
  ASSERT_EQ(std::system(("cd " + dir + " && sdas6808 -l records.s >/dev/null 2>sdas.err").c_str()),
            0);
  std::ifstream listingFile(dir + "/records.lst");
  std::stringstream listing;
  listing << listingFile.rdbuf();
  const auto lines = SdasListing(listing.str());
  std::set<int> page1, page2;
  for (const auto& [number, r] : byLine) {
    SCOPED_TRACE(std::string(r.mnemonic) + " " + std::to_string(r.mode));
    const auto found = lines.find(number);
    ASSERT_NE(found, lines.end());
    const SdasLine& line = found->second;
    ASSERT_GE(line.bytes.size(), r.opcodeLength);
    for (std::uint32_t k = 0; k < r.opcodeLength; ++k) EXPECT_EQ(line.bytes[k], r.opcode[k]);
    const std::vector<std::uint8_t> operand = SampleFor(r).operand;
    ASSERT_EQ(line.bytes.size(), r.opcodeLength + operand.size());
    EXPECT_EQ(line.cycles, r.cycles);
    if (r.opcodeLength == 2) {
      page2.insert(r.opcode[1]);
    } else {
      page1.insert(r.opcode[0]);
    }
  }
  EXPECT_EQ(page1.size(), 249u);
  EXPECT_EQ(page2.size(), 41u);
}

}  // namespace

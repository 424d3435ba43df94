/*
 * Builds a sample line for each instruction record and holds the table against the executors,
 * sdas6808 and murgo-headless. SampleRecord turns a record's mode into operand bytes and two
 * spellings of them. The position of a record in RealRecords numbers its label L1, L2 and so on,
 * so the code that writes source text and the checks that look up listings must both count from
 * slot 1. The instruction table must be set up for the wanted family before the checks are called.
 */
#include "tests/engine/support/record_samples.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/tables.h"
#include "tests/engine/support/tool_runs.h"

namespace benchtest {

// The bytes and both spellings must describe the same instruction. A relative byte leads back to
// the line's own label, so it is minus the instruction's length: $FE for two bytes, $FD for three,
// and $FC in mode 70, where the opcode takes two bytes as well. A mode without a case has no
// operand.
RecordSample SampleRecord(const InstructionRecord& r) {
  const std::uint32_t mode = r.mode;
  // The bit number is part of the mode: mode 55 gives 3,$50,{L} in one syntax and #3,*0x50,{L} in
  // the other.
  if (mode >= 52 && mode <= 59) {
    const std::string n = std::to_string(mode - 52);
    return {{0x50, 0xFD}, n + ",$50,{L}", "#" + n + ",*0x50,{L}"};
  }
  if (mode >= 44 && mode <= 51) {
    const std::string n = std::to_string(mode - 44);
    return {{0x50}, n + ",$50", "#" + n + ",*0x50"};
  }
  switch (mode) {
    case 3: return {{0x12}, "#$12", "#0x12"};
    case 4: return {{0x12, 0x34}, "#$1234", "#0x1234"};
    case 5: return {{0xFE}, "{L}", "{L}"};
    case 6: return {{0x50}, "$50", "*0x50"};
    case 7: return {{0x01, 0x50}, "$0150", "0x0150"};
    case 8: return {{}, ",x", ",x"};
    case 9: return {{0x10}, "$10,x", "0x10,x"};
    case 10: return {{0x01, 0x10}, "$0110,x", "0x0110,x"};
    case 42: return {{0x10}, "$10,sp", "0x10,s"};
    case 43: return {{0x01, 0x10}, "$0110,sp", "0x0110,s"};
    case 60: return {{0x12, 0x50}, "#$12,$50", "#0x12,*0x50"};
    case 61: return {{0x50, 0x51}, "$50,$51", "*0x50,*0x51"};
    case 62: return {{0x50}, "x+,$50", ",x+,*0x50"};
    case 63: return {{0x50}, "$50,x+", "*0x50,x+"};
    case 64: return {{0x50, 0xFD}, "$50,{L}", "*0x50,{L}"};
    case 65: return {{0xFE}, "x+,{L}", ",x+,{L}"};
    case 66: return {{0x10, 0xFD}, "$10,x+,{L}", "0x10,x+,{L}"};
    case 67: return {{0x12, 0xFD}, "#$12,{L}", "#0x12,{L}"};
    case 68: return {{0xFE}, "x,{L}", ",x,{L}"};
    case 69: return {{0x10, 0xFD}, "$10,x,{L}", "0x10,x,{L}"};
    case 70: return {{0x10, 0xFC}, "$10,sp,{L}", "0x10,s,{L}"};
    default: return {{}, "", ""};
  }
}

std::string WithLabel(std::string text, const std::string& label) {
  if (const auto at = text.find("{L}"); at != std::string::npos) text.replace(at, 3, label);
  return text;
}

// The pairs are listed because dropping a final a by rule would also change names that keep it,
// such as asla. A name not in the map is returned as it is.
std::string SdasMnemonic(const std::string& m) {
  static const std::map<std::string, std::string> kBase = {
      {"adca", "adc"}, {"adda", "add"}, {"anda", "and"}, {"bita", "bit"}, {"cmpa", "cmp"},
      {"eora", "eor"}, {"ldaa", "lda"}, {"oraa", "ora"}, {"sbca", "sbc"}, {"staa", "sta"},
      {"suba", "sub"},
  };
  const auto found = kBase.find(m);
  return found == kBase.end() ? m : found->second;
}

std::string TraceBaseMnemonic(const std::string& m) {
  static const std::map<std::string, std::string> kOthers = {
      {"asl", "lsl"}, {"asla", "lsla"}, {"aslx", "lslx"}, {"bhs", "bcc"}, {"blo", "bcs"}};
  const auto found = kOthers.find(m);
  return found == kOthers.end() ? SdasMnemonic(m) : found->second;
}

namespace {

// Record 0 is skipped, and a table with a count of 0 or 1 gives an empty list.
std::vector<InstructionRecord> RealRecords() {
  std::vector<InstructionRecord> records;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) records.push_back(GetInstructionRecord(i));
  return records;
}

std::string Key(const InstructionRecord& r) {
  return std::string(r.mnemonic) + " " + std::to_string(r.mode);
}

}  // namespace

// A wrong mnemonic is reported as a test failure, while a difference in cycles or pattern is
// collected for the caller to judge.
std::set<std::string> RecordExecutorDifferences(
    const std::function<std::unique_ptr<VectorBench>()>& makeBench, std::uint32_t swiVector) {
  std::set<std::string> differences;
  for (const InstructionRecord& r : RealRecords()) {
    SCOPED_TRACE(Key(r));
    const std::unique_ptr<VectorBench> bench = makeBench();
    std::vector<std::uint8_t> code(r.opcode, r.opcode + r.opcodeLength);
    const RecordSample sample = SampleRecord(r);
    code.insert(code.end(), sample.operand.begin(), sample.operand.end());
    bench->Place(0x1000, code);
    bench->Place(0x0040, std::vector<std::uint8_t>(0x20, 0x0F));
    bench->Place(0x00A0, std::vector<std::uint8_t>(0x60, 0x10));
    bench->Place(swiVector, {0x10, 0x00});
    // With H:X at $0040 the operand $10,x reaches $0050, the cell that the direct samples name,
    // and $0110,x reaches $0150 as in mode 7.
    bench->SetRegisters("HX=$0040 SP=$F0");
    const StepResult result = bench->Step();
    std::string base = TraceBaseMnemonic(r.mnemonic);
    // Padding makes a short name end where it should: add plus a blank does not match a trace that
    // starts with adda. The trace is padded too, because Step strips its trailing blanks.
    if (base.size() < 4) base.resize(4, ' ');
    EXPECT_EQ((result.trace + "    ").substr(0, base.size()), base);
    std::string pattern;
    for (const std::string& line : result.busLog) pattern += PatternLetter(line);
    // The field is read by its full size, not up to a terminator. If it is all blanks,
    // find_last_not_of gives npos, npos + 1 is 0, and the whole string is erased.
    std::string listed(r.cyclePattern, sizeof r.cyclePattern);
    listed.erase(listed.find_last_not_of(' ') + 1);
    if (result.cycles != r.cycles || pattern != listed) differences.insert(Key(r));
  }
  return differences;
}

namespace {

// The sdas6808 lines of every record at org, labelled L<slot>.
std::string SdasSource(std::uint32_t org) {
  char head[64];
  std::snprintf(head, sizeof head, "\t.area CODE (ABS)\n\t.org 0x%04X\n", org);
  std::string source = head;
  std::uint32_t slot = 1;
  for (const InstructionRecord& r : RealRecords()) {
    const std::string label = "L" + std::to_string(slot++);
    const std::string operand = WithLabel(SampleRecord(r).sdas, label);
    source += label + ":\t" + SdasMnemonic(r.mnemonic) + (operand.empty() ? "" : " ") + operand +
              "\n";
  }
  return source;
}

// Each step needs the one before it: the folder, the source, then the listing that -l asks for. On
// failure lines is left as it was.
bool RunSdas(const QString& dir, std::map<std::string, ListedLine>& lines) {
  QDir().mkpath(dir);
  if (!WriteText(dir + "/records.s", SdasSource(0x0300))) return false;
  if (RunTool("sdas6808", {"-l", "records.s"}, dir).exitCode != 0) return false;
  lines = SdasListingByLabel(ReadText(dir + "/records.lst"));
  return true;
}

}  // namespace

OpcodeCount ExpectRecordsMatchSdas(const std::string& dir, bool checkCycles) {
  std::map<std::string, ListedLine> lines;
  EXPECT_TRUE(RunSdas(QString::fromStdString(dir), lines));
  std::set<int> page1, page2;
  std::uint32_t slot = 1;
  for (const InstructionRecord& r : RealRecords()) {
    SCOPED_TRACE(Key(r));
    // slot advances even when the label is not found, which keeps later labels in step with
    // SdasSource.
    const auto found = lines.find("L" + std::to_string(slot++));
    if (found == lines.end()) {
      ADD_FAILURE() << "not listed";
      continue;
    }
    const std::string& bytes = found->second.bytes;
    std::string opcode;
    char digits[3];
    for (std::uint32_t k = 0; k < r.opcodeLength; ++k) {
      std::snprintf(digits, sizeof digits, "%02X", r.opcode[k]);
      opcode += digits;
    }
    EXPECT_EQ(bytes.substr(0, opcode.size()), opcode);
    // Each byte is two hex digits, so a one-byte opcode with two operand bytes needs six. The
    // operand is checked for its length, not its value.
    EXPECT_EQ(bytes.size(), 2 * (r.opcodeLength + SampleRecord(r).operand.size()));
    if (checkCycles) { EXPECT_EQ(found->second.cycles, r.cycles); }
    // The sets count an opcode shared by several records once; a two-byte opcode is counted by its
    // second byte.
    if (r.opcodeLength == 2) {
      page2.insert(r.opcode[1]);
    } else {
      page1.insert(r.opcode[0]);
    }
  }
  return {page1.size(), page2.size()};
}

// dir must exist beforehand, since records.asm is written before mkpath is called. The fatal
// assertions stop early because later steps read files that earlier ones produce.
void ExpectDriverAssemblesAsSdas(const char* ucCode, std::uint32_t org, const QString& dir) {
  char head[32];
  std::snprintf(head, sizeof head, "       org  $%04X\n", org);
  std::string ours = head;
  std::uint32_t slot = 1;
  for (const InstructionRecord& r : RealRecords()) {
    const std::string label = "L" + std::to_string(slot++);
    ours += label + " " + r.mnemonic + " " + WithLabel(SampleRecord(r).ours, label) + "\n";
  }
  ASSERT_TRUE(WriteText(dir + "/records.asm", ours));
  const ToolRun run = RunTool(DriverPath(), {"--uc", ucCode, "--source", dir + "/records.asm",
                                             "--listing", dir + "/records.lst"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // Both assemblers leave a records.lst, so sdas6808 gets its own subfolder and cannot overwrite
  // the listing under test.
  QDir().mkpath(dir + "/sdas");
  ASSERT_TRUE(WriteText(dir + "/sdas/records.s", SdasSource(org)));
  ASSERT_EQ(RunTool("sdas6808", {"-l", "records.s"}, dir + "/sdas").exitCode, 0);
  const auto listed = ListingByLabel(ReadText(dir + "/records.lst"));
  const auto reference = SdasListingByLabel(ReadText(dir + "/sdas/records.lst"));
  const std::vector<InstructionRecord> records = RealRecords();
  ASSERT_EQ(listed.size(), records.size());
  ASSERT_EQ(reference.size(), records.size());
  slot = 1;
  for (const InstructionRecord& r : records) {
    const std::string label = "L" + std::to_string(slot++);
    SCOPED_TRACE(label + " " + Key(r));
    ASSERT_TRUE(listed.count(label));
    EXPECT_EQ(listed.at(label).bytes, reference.at(label).bytes);
    EXPECT_EQ(listed.at(label).cycles, r.cycles);
  }
  if (HaveTool("srec_cat")) {
    EXPECT_EQ(RunTool("srec_cat", {dir + "/records.s19", "-o", "/dev/null"}).exitCode, 0);
  }
}

}  // namespace benchtest

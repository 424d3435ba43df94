// The 6805 parts end to end through murgo-headless: every instruction record assembled with
// --uc 705 against SDCC's 6808 assembler (the 6805's opcodes are the CPU08's), the listing's
// cycles against the records, srec_cat reading the S19 file; programs that wait for the J1A's
// timer overflow, read the C8A's counter through its latch and print through its SCI. Skipped
// when the driver or an outside tool is missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "hc05/hc05_tables.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::HaveTool;
using benchtest::ReadText;
using benchtest::RunTool;
using benchtest::ToolRun;

class Hc05HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath())) {
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    }
    ASSERT_TRUE(dir_.isValid());
  }
  QString Data(const char* name) { return QString(MURGO_TEST_DATA) + "/" + name; }
  QTemporaryDir dir_;
};

// One record's operand in this assembler's syntax and in SDCC's; {L} is the line's label.
struct Operand {
  std::string ours;
  std::string sdas;
};

Operand OperandFor(const InstructionRecord& r) {
  const std::uint32_t mode = r.mode;
  if (mode >= 52) {
    const std::string n = std::to_string(mode - 52);
    return {n + ",$50,{L}", "#" + n + ",*0x50,{L}"};
  }
  if (mode >= 44) {
    const std::string n = std::to_string(mode - 44);
    return {n + ",$50", "#" + n + ",*0x50"};
  }
  switch (mode) {
    case 3: return {"#$12", "#0x12"};
    case 5: return {"{L}", "{L}"};
    case 6: return {"$50", "*0x50"};
    case 7: return {"$0150", "0x0150"};
    case 8: return {",x", ",x"};
    case 9: return {"$10,x", "0x10,x"};
    case 10: return {"$0110,x", "0x0110,x"};
    default: return {"", ""};
  }
}

std::string WithLabel(std::string text, const std::string& label) {
  if (const auto at = text.find("{L}"); at != std::string::npos) text.replace(at, 3, label);
  return text;
}

// SDCC writes the "a" forms of the accumulator instructions without the "a".
std::string SdasMnemonic(const std::string& m) {
  static const std::map<std::string, std::string> kBase = {
      {"adca", "adc"}, {"adda", "add"}, {"anda", "and"}, {"bita", "bit"}, {"cmpa", "cmp"},
      {"eora", "eor"}, {"ldaa", "lda"}, {"oraa", "ora"}, {"sbca", "sbc"}, {"staa", "sta"},
      {"suba", "sub"},
  };
  const auto found = kBase.find(m);
  return found == kBase.end() ? m : found->second;
}

TEST_F(Hc05HeadlessTest, EveryRecordAssemblesAsSdas6808AssemblesIt) {
  if (!HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc05BuildTables();
  std::string ours = "       org  $0300\n";
  std::string sdas = "\t.area CODE (ABS)\n\t.org 0x0300\n";
  std::map<std::string, InstructionRecord> records;
  for (std::uint32_t i = 1; i < GetInstructionCount(); ++i) {
    const InstructionRecord r = GetInstructionRecord(i);
    const std::string label = "L" + std::to_string(i);
    const Operand operand = OperandFor(r);
    ours += label + " " + r.mnemonic + " " + WithLabel(operand.ours, label) + "\n";
    sdas += label + ":\t" + SdasMnemonic(r.mnemonic) + " " + WithLabel(operand.sdas, label) + "\n";
    records[label] = r;
  }
  ASSERT_TRUE(benchtest::WriteText(dir_.filePath("records.asm"), ours));
  QDir(dir_.path()).mkdir("sdas");
  ASSERT_TRUE(benchtest::WriteText(dir_.filePath("sdas/records.s"), sdas));
  const ToolRun run = RunTool(DriverPath(), {"--uc", "705", "--source", dir_.filePath("records.asm"),
                                             "--listing", dir_.filePath("records.lst")});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  ASSERT_EQ(RunTool("sdas6808", {"-l", "records.s"}, dir_.filePath("sdas")).exitCode, 0);

  const auto listed = benchtest::ListingByLabel(ReadText(dir_.filePath("records.lst")));
  const auto sdasLines = benchtest::SdasListingByLabel(ReadText(dir_.filePath("sdas/records.lst")));
  ASSERT_EQ(listed.size(), records.size());
  ASSERT_EQ(sdasLines.size(), records.size());
  for (const auto& [label, r] : records) {
    SCOPED_TRACE(label + " " + r.mnemonic + " " + std::to_string(r.mode));
    ASSERT_TRUE(listed.count(label));
    EXPECT_EQ(listed.at(label).bytes, sdasLines.at(label).bytes);
    EXPECT_EQ(listed.at(label).cycles, r.cycles);
  }

  if (HaveTool("srec_cat")) {
    EXPECT_EQ(RunTool("srec_cat", {dir_.filePath("records.s19"), "-o", "/dev/null"}).exitCode, 0);
  }
}

TEST_F(Hc05HeadlessTest, J1aWaitsForTheTimerOverflowAndCountsIt) {
  QFile::copy(Data("j1a_wait_overflow.asm"), dir_.filePath("wait.asm"));
  const ToolRun run = RunTool(DriverPath(), {"--uc", "705", "--source", dir_.filePath("wait.asm"),
                                             "--steps", "5000", "--dump-regs", "--dump-mem",
                                             "$00C0:$00C0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  unsigned pc = 0, sp = 0, h = 0, x = 0, a = 0, ccr = 0, cycles = 0, count = 0;
  const std::size_t regs = run.out.find("PC=");
  ASSERT_NE(regs, std::string::npos) << run.out;
  ASSERT_EQ(std::sscanf(run.out.c_str() + regs,
                        "PC=$%x SP=$%x H=$%x X=$%x A=$%x CCR=$%x CYCLES=%u\n$00C0: %x", &pc, &sp,
                        &h, &x, &a, &ccr, &cycles, &count),
            8)
      << run.out;
  // Waiting on the WAIT (or back on it) with the stack where RSP put it, one count per overflow.
  EXPECT_TRUE(pc >= 0x0306 && pc <= 0x0312) << pc;
  EXPECT_EQ(h, 0u);
  EXPECT_GE(count, 3u);
  EXPECT_TRUE(count == cycles / 1024 || count + 1 == cycles / 1024) << count << " " << cycles;
}

TEST_F(Hc05HeadlessTest, C8aReadsTheCounterThroughItsLatch) {
  QFile::copy(Data("c8a_counter_latch.asm"), dir_.filePath("latch.asm"));
  const ToolRun run = RunTool(DriverPath(), {"--uc", "5", "--source", dir_.filePath("latch.asm"),
                                             "--steps", "1000", "--dump-mem", "$0050:$0052"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 1205 cycles when TRH is read (counter $012D), 1223 when TRL is read again ($0131).
  EXPECT_NE(run.out.find("the program halted the simulation"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("$0050: 01 2D 31\n"), std::string::npos) << run.out;
}

TEST_F(Hc05HeadlessTest, C8aPrintsThroughItsSci) {
  QFile::copy(Data("c8a_sci_print.asm"), dir_.filePath("print.asm"));
  const ToolRun run =
      RunTool(DriverPath(), {"--uc", "5", "--source", dir_.filePath("print.asm"), "--steps",
                             "20000", "--terminal", dir_.filePath("crt.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("the program halted the simulation"), std::string::npos) << run.out;
  EXPECT_EQ(ReadText(dir_.filePath("crt.txt")), "Hi");
}

}  // namespace

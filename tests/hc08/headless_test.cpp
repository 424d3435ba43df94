// The 6808 parts end to end through murgo-headless: every instruction record assembled with
// --uc 8 against SDCC's 6808 assembler, byte for byte and with its cycles; programs that wait for
// the TIM overflow, print through the SCI and convert on the A/D of the MC68HC08AB32; the
// MC68HC708XL36 selected by its code. Skipped when the driver or an outside tool is missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "engine/engine_state.h"
#include "engine/tables.h"
#include "hc08/hc08_tables.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::HaveTool;
using benchtest::ReadText;
using benchtest::RunTool;
using benchtest::ToolRun;

class Hc08HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath())) {
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    }
    ASSERT_TRUE(dir_.isValid());
  }
  QString Copy(const char* name) {
    const QString target = dir_.filePath(name);
    QFile::copy(QString(MURGO_TEST_DATA) + "/" + name, target);
    return target;
  }
  QTemporaryDir dir_;
};

// One record's operand in this assembler's syntax and in SDCC's; {L} is the line's label.
struct Operand {
  std::string ours;
  std::string sdas;
};

Operand OperandFor(const InstructionRecord& r) {
  const std::uint32_t mode = r.mode;
  if (mode >= 52 && mode <= 59) {
    const std::string n = std::to_string(mode - 52);
    return {n + ",$50,{L}", "#" + n + ",*0x50,{L}"};
  }
  if (mode >= 44 && mode <= 51) {
    const std::string n = std::to_string(mode - 44);
    return {n + ",$50", "#" + n + ",*0x50"};
  }
  switch (mode) {
    case 3: return {"#$12", "#0x12"};
    case 4: return {"#$1234", "#0x1234"};
    case 5: return {"{L}", "{L}"};
    case 6: return {"$50", "*0x50"};
    case 7: return {"$0150", "0x0150"};
    case 8: return {",x", ",x"};
    case 9: return {"$10,x", "0x10,x"};
    case 10: return {"$0110,x", "0x0110,x"};
    case 42: return {"$10,sp", "0x10,s"};
    case 43: return {"$0110,sp", "0x0110,s"};
    case 60: return {"#$12,$50", "#0x12,*0x50"};
    case 61: return {"$50,$51", "*0x50,*0x51"};
    case 62: return {"x+,$50", ",x+,*0x50"};
    case 63: return {"$50,x+", "*0x50,x+"};
    case 64: return {"$50,{L}", "*0x50,{L}"};
    case 65: return {"x+,{L}", ",x+,{L}"};
    case 66: return {"$10,x+,{L}", "0x10,x+,{L}"};
    case 67: return {"#$12,{L}", "#0x12,{L}"};
    case 68: return {"x,{L}", ",x,{L}"};
    case 69: return {"$10,x,{L}", "0x10,x,{L}"};
    case 70: return {"$10,sp,{L}", "0x10,s,{L}"};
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

TEST_F(Hc08HeadlessTest, EveryRecordAssemblesAsSdas6808AssemblesIt) {
  if (!HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc08BuildTables();
  std::string ours = "       org  $8000\n";
  std::string sdas = "\t.area CODE (ABS)\n\t.org 0x8000\n";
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
  const ToolRun run = RunTool(DriverPath(), {"--uc", "8", "--source", dir_.filePath("records.asm"),
                                             "--listing", dir_.filePath("records.lst")});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  ASSERT_EQ(RunTool("sdas6808", {"-l", "records.s"}, dir_.filePath("sdas")).exitCode, 0);
  const auto listed = benchtest::ListingByLabel(ReadText(dir_.filePath("records.lst")));
  const auto reference = benchtest::SdasListingByLabel(ReadText(dir_.filePath("sdas/records.lst")));
  ASSERT_EQ(listed.size(), records.size());
  ASSERT_EQ(reference.size(), records.size());
  for (const auto& [label, r] : records) {
    SCOPED_TRACE(label + " " + r.mnemonic + " " + std::to_string(r.mode));
    ASSERT_TRUE(listed.count(label));
    EXPECT_EQ(listed.at(label).bytes, reference.at(label).bytes);
    EXPECT_EQ(listed.at(label).cycles, r.cycles);
    EXPECT_EQ(reference.at(label).cycles, r.cycles);
  }
  if (HaveTool("srec_cat")) {
    EXPECT_EQ(RunTool("srec_cat", {dir_.filePath("records.s19"), "-o", "/dev/null"}).exitCode, 0);
  }
}

struct Registers {
  unsigned pc = 0, sp = 0, h = 0, x = 0, a = 0, ccr = 0, cycles = 0;
};

bool ParseRegisters(const std::string& out, Registers& r) {
  const std::size_t at = out.find("PC=");
  return at != std::string::npos &&
         std::sscanf(out.c_str() + at, "PC=$%x SP=$%x H=$%x X=$%x A=$%x CCR=$%x CYCLES=%u", &r.pc,
                     &r.sp, &r.h, &r.x, &r.a, &r.ccr, &r.cycles) == 7;
}

TEST_F(Hc08HeadlessTest, WaitsForTheTimOverflowAndReturnsAfterTheWait) {
  for (const char* code : {"8", "708"}) {
    SCOPED_TRACE(code);
    const ToolRun run =
        RunTool(DriverPath(), {"--uc", code, "--source", Copy("wait_tim_overflow.asm"), "--steps",
                               "6000", "--dump-regs", "--dump-mem", "$0080:$0080"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Registers r;
    ASSERT_TRUE(ParseRegisters(run.out, r)) << run.out;
    unsigned count = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("$0080:"), "$0080: %x", &count), 1);
    // Waiting on the WAIT with its frame stacked, or back on the branch after the RTI with the
    // stack as RSP left it; one count per 1024 cycles.
    EXPECT_TRUE((r.pc == 0x800D && r.sp == 0xFA) || (r.pc == 0x800E && r.sp == 0xFF))
        << std::hex << r.pc << " " << r.sp;
    EXPECT_GE(count, 3u);
    EXPECT_TRUE(count == r.cycles / 1024 || count + 1 == r.cycles / 1024)
        << count << " " << r.cycles;
    QFile::remove(dir_.filePath("wait_tim_overflow.asm"));
  }
}

TEST_F(Hc08HeadlessTest, PrintsThroughTheSci) {
  const ToolRun run = RunTool(DriverPath(), {"--uc", "8", "--source", Copy("sci_print.asm"),
                                             "--steps", "20000", "--terminal",
                                             dir_.filePath("crt.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("the program halted the simulation"), std::string::npos) << run.out;
  EXPECT_EQ(ReadText(dir_.filePath("crt.txt")), "OK");
}

TEST_F(Hc08HeadlessTest, ConvertsAnAtdChannelAndReadsAdrAfterCoco) {
  const ToolRun run = RunTool(DriverPath(), {"--uc", "8", "--source", Copy("atd_convert.asm"),
                                             "--steps", "2000", "--dump-mem", "$0080:$0081"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("the program halted the simulation"), std::string::npos) << run.out;
  // Channel 2 has no source: 0; COCO set with the channel beside it.
  EXPECT_NE(run.out.find("$0080: 00 82\n"), std::string::npos) << run.out;
}

}  // namespace

// The 6805 parts end to end through murgo-headless: every instruction record assembled with
// --uc 705 against SDCC's 6808 assembler (the 6805's opcodes are the CPU08's), the listing's
// cycles against the records, srec_cat reading the S19 file; each part reset from its own vector
// with no fallback to another part; programs that wait for the J1A's timer overflow, read the
// C8A's counter through its latch and print through its SCI. Skipped when the driver or an
// outside tool is missing.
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
#include "tests/engine/support/record_samples.h"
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

TEST_F(Hc05HeadlessTest, EveryRecordAssemblesAsSdas6808AssemblesIt) {
  if (!HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc05BuildTables();
  benchtest::ExpectDriverAssemblesAsSdas("705", 0x0300, dir_.path());
}

TEST_F(Hc05HeadlessTest, EachPartIsResetFromItsOwnVectorWithoutAFallbackNote) {
  struct Part {
    const char* code;
    const char* source;
    const char* registers;
  };
  const Part kParts[] = {
      {"705", "        org  $0300\nmain    bra  main\n        org  $07FE\n        fdb  main\n",
       "PC=$0300 SP=$00FF H=$00 X=$00 A=$00 CCR=$E8 CYCLES=0\n"},
      {"5", "        org  $0100\nmain    bra  main\n        org  $1FFE\n        fdb  main\n",
       "PC=$0100 SP=$00FF H=$00 X=$00 A=$00 CCR=$E8 CYCLES=0\n"},
  };
  for (const Part& part : kParts) {
    SCOPED_TRACE(part.code);
    const QString source = dir_.filePath(QString("part%1.asm").arg(part.code));
    ASSERT_TRUE(benchtest::WriteText(source, part.source));
    const QString log = dir_.filePath("log.txt");
    const ToolRun run = RunTool(DriverPath(), {"--uc", part.code, "--source", source, "--steps",
                                               "0", "--dump-regs", "--log", log});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(part.registers), std::string::npos) << run.out;
    const std::string logText = ReadText(log);
    EXPECT_NE(logText.find("Assembly successful"), std::string::npos) << logText;
    EXPECT_EQ(logText.find("MC68HC812A4"), std::string::npos) << logText;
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

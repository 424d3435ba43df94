// The 6808 parts end to end through murgo-headless: every instruction record assembled with
// --uc 8 against SDCC's 6808 assembler, byte for byte and with its cycles; programs that wait for
// the TIM overflow, toggle PTE4 from output compare channel 0 on the cycles of the matches,
// print through the SCI and convert on the A/D of the MC68HC08AB32; the MC68HC708XL36 selected
// by its code. Skipped when the driver or an outside tool is missing.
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
#include "tests/engine/support/record_samples.h"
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

TEST_F(Hc08HeadlessTest, EveryRecordAssemblesAsSdas6808AssemblesIt) {
  if (!HaveTool("sdas6808")) GTEST_SKIP() << "sdas6808 (package sdcc) is not installed";
  ResetEngineState();
  Hc08BuildTables();
  benchtest::ExpectDriverAssemblesAsSdas("8", 0x8000, dir_.path());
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

TEST_F(Hc08HeadlessTest, Pte4TogglesOnTheCyclesOfTheCompareMatches) {
  // Four set-up instructions of 4 cycles, then a 3-cycle branch: after n steps the run has
  // spent 16 + 3 (n - 4) cycles; the matches at cycles 32, 95 and 158 fall in the 10th, 31st
  // and 52nd steps.
  struct Run {
    int steps;
    unsigned cycles;
    unsigned pte4;
  };
  const Run kRuns[] = {{9, 31, 0x00},  {10, 34, 0x10}, {30, 94, 0x10},
                       {31, 97, 0x00}, {51, 157, 0x00}, {52, 160, 0x10}};
  const QString source = Copy("pte4_toggle.asm");
  for (const char* code : {"8", "708"}) {
    for (const Run& run : kRuns) {
      SCOPED_TRACE(std::string(code) + ": " + std::to_string(run.steps) + " steps");
      const ToolRun result =
          RunTool(DriverPath(), {"--uc", code, "--source", source, "--steps",
                                 QString::number(run.steps), "--dump-regs", "--dump-mem",
                                 "$0008:$0008"});
      ASSERT_EQ(result.exitCode, 0) << result.err;
      Registers r;
      ASSERT_TRUE(ParseRegisters(result.out, r)) << result.out;
      EXPECT_EQ(r.cycles, run.cycles);
      unsigned porte = 0;
      const std::size_t at = result.out.find("$0008:");
      ASSERT_NE(at, std::string::npos) << result.out;
      ASSERT_EQ(std::sscanf(result.out.c_str() + at, "$0008: %x", &porte), 1);
      EXPECT_EQ(porte & 0x10, run.pte4);
    }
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

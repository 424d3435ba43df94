// murgo-headless --load-s19: a program built by an outside tool chain (GNU as and ld for the
// 6811 and the CPU12, SDCC's sdas6808 and sdld for the 6808) runs to the registers and memory of
// the same program assembled by Murgo. Skipped with a message when a tool is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::HaveTool;
using benchtest::RunTool;
using benchtest::ToolRun;

// Each table entry carries one program in two dialects. The test writes both into a temporary
// folder, lets the outside tools turn theirs into an S19 file, then starts the driver twice: once
// to load that file, once to assemble the other source. Both runs get the same options, so once
// the differing first line is cut off, the printed text must match exactly. Entries whose tools
// are absent are passed over, and a second test checks that a malformed or absent S19 file ends in
// exit code 2 with a message.
struct OutsideProgram {
  // Also the stem of the working files: "sum11" gives sum11.s, sum11.asm and sum11.s19, so the
  // last build command must write its result under exactly that last name.
  const char* name;
  // Passed unchanged as the value of --uc in both runs.
  const char* code;
  QStringList tools;                                   // needed on the PATH
  // Run in order, since each command reads what the one before it wrote; file names are relative
  // to the temporary folder.
  std::vector<std::pair<const char*, QStringList>> build;  // commands run in the folder
  // Must hold the same instructions at the same addresses as murgoSource, because registers and
  // memory are compared as text. The * before 0x0040 or 0x80 asks for the short direct form of the
  // store; a longer form would shift the table and change the final index register or program
  // counter.
  const char* outsideSource;  // written as "<name>.s"
  const char* linkScript;     // written as "link.ld" (GNU ld only)
  const char* murgoSource;
  // Must end at the low byte of the sum, since the test looks for 37 at the end of a line. For
  // sum11, std stores D = 0x0037 high byte first, so 0040 holds 00 and 0041 holds 37.
  const char* memory;  // --dump-mem range
};

// Sum of the squares of 1..5 by a table, into RAM, then an idle loop.
const OutsideProgram kPrograms[] = {
    {"sum11",
     "711",
     {"m68hc11-as", "m68hc11-ld", "m68hc11-objcopy"},
     {{"m68hc11-as", {"-m68hc11", "-o", "sum11.o", "sum11.s"}},
      {"m68hc11-ld", {"-m", "m68hc11elf", "-T", "link.ld", "-o", "sum11.elf", "sum11.o"}},
      {"m68hc11-objcopy", {"-O", "srec", "sum11.elf", "sum11.s19"}}},
     "        .sect .text\n"
     "main:   lds     #0x01FF\n"
     "        ldx     #table\n"
     "        clra\n"
     "        clrb\n"
     "loop:   addb    0,x\n"
     "        adca    #0\n"
     "        inx\n"
     "        cpx     #table+5\n"
     "        bne     loop\n"
     "        std     *0x0040\n"
     "        ldy     #0x1234\n"
     "idle:   bra     idle\n"
     "table:  .byte   1, 4, 9, 16, 25\n"
     "        .sect .vectors\n"
     "        .word   main\n",
     "SECTIONS { .text 0xD000 : { *(.text) } .vectors 0xFFFE : { *(.vectors) } }\n",
     "        org     $D000\n"
     "main    lds     #$01FF\n"
     "        ldx     #table\n"
     "        clra\n"
     "        clrb\n"
     "loop    addb    0,x\n"
     "        adca    #0\n"
     "        inx\n"
     "        cpx     #table+5\n"
     "        bne     loop\n"
     "        std     $0040\n"
     "        ldy     #$1234\n"
     "idle    bra     idle\n"
     "table   fcb     1,4,9,16,25\n"
     "        org     $FFFE\n"
     "        fdb     main\n",
     "0040:0041"},
    {"sum12",
     "812",
     {"m68hc11-as", "m68hc11-ld", "m68hc11-objcopy"},
     {{"m68hc11-as", {"-m68hc12", "-o", "sum12.o", "sum12.s"}},
      {"m68hc11-ld", {"-m", "m68hc12elf", "-T", "link.ld", "-o", "sum12.elf", "sum12.o"}},
      {"m68hc11-objcopy", {"-O", "srec", "sum12.elf", "sum12.s19"}}},
     "        .sect .text\n"
     "main:   lds     #0x0C00\n"
     "        ldx     #table\n"
     "        clra\n"
     "        clrb\n"
     "loop:   addb    1,x+\n"
     "        adca    #0\n"
     "        cpx     #table+5\n"
     "        bne     loop\n"
     "        std     0x0800\n"
     "        ldy     #0x1234\n"
     "idle:   bra     idle\n"
     "table:  .byte   1, 4, 9, 16, 25\n"
     "        .sect .vectors\n"
     "        .word   main\n",
     "SECTIONS { .text 0xF000 : { *(.text) } .vectors 0xFFFE : { *(.vectors) } }\n",
     "        org     $F000\n"
     "main    lds     #$0C00\n"
     "        ldx     #table\n"
     "        clra\n"
     "        clrb\n"
     "loop    addb    1,x+\n"
     "        adca    #0\n"
     "        cpx     #table+5\n"
     "        bne     loop\n"
     "        std     $0800\n"
     "        ldy     #$1234\n"
     "idle    bra     idle\n"
     "table   fcb     1,4,9,16,25\n"
     "        org     $FFFE\n"
     "        fdb     main\n",
     "0800:0801"},
    {"sum08",
     "8",
     {"sdas6808", "sdld"},
     {{"sdas6808", {"-o", "sum08.rel", "sum08.s"}}, {"sdld", {"-s", "sum08.s19", "sum08.rel"}}},
     "        .area   CODE (ABS)\n"
     "        .org    0x8000\n"
     "main:   ldhx    #0x0100\n"
     "        txs\n"
     "        ldhx    #table\n"
     "        clra\n"
     "loop:   add     ,x\n"
     "        aix     #1\n"
     "        cphx    #table+5\n"
     "        bne     loop\n"
     "        sta     *0x80\n"
     "        ldx     #0x34\n"
     "idle:   bra     idle\n"
     "table:  .db     1, 4, 9, 16, 25\n"
     "        .org    0xFFFE\n"
     "        .dw     main\n",
     "",
     "        org     $8000\n"
     "main    ldhx    #$0100\n"
     "        txs\n"
     "        ldhx    #table\n"
     "        clra\n"
     "loop    add     ,x\n"
     "        aix     #1\n"
     "        cphx    #table+5\n"
     "        bne     loop\n"
     "        sta     $80\n"
     "        ldx     #$34\n"
     "idle    bra     idle\n"
     "table   fcb     1,4,9,16,25\n"
     "        org     $FFFE\n"
     "        fdb     main\n",
     "0080:0080"},
};

TEST(HeadlessOutsideS19, ProgramsOfOutsideToolsRunAsMurgosOwn) {
  if (!QFileInfo::exists(DriverPath()))
    GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
  // Counts the programs compared, so that the test is reported as skipped only when none could
  // run.
  int ran = 0;
  for (const OutsideProgram& p : kPrograms) {
    SCOPED_TRACE(p.name);
    // A flag is needed because a continue inside the tool loop would only move on to the next
    // tool; this way each missing tool is also printed.
    bool missing = false;
    for (const QString& tool : p.tools) {
      if (!HaveTool(tool.toUtf8().constData())) {
        std::printf("%s: %s is not installed; skipped\n", p.name, tool.toUtf8().constData());
        missing = true;
      }
    }
    if (missing) continue;
    // A new folder for each program, deleted with its contents when the pass ends, so no build can
    // pick up files of another.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = p.name;
    ASSERT_TRUE(benchtest::WriteText(dir.filePath(name + ".s"), p.outsideSource));
    // Written for sum08 too, as an empty file that its build commands do not mention.
    ASSERT_TRUE(benchtest::WriteText(dir.filePath("link.ld"), p.linkScript));
    ASSERT_TRUE(benchtest::WriteText(dir.filePath(name + ".asm"), p.murgoSource));
    for (const auto& [tool, arguments] : p.build) {
      const ToolRun step = RunTool(tool, arguments, dir.path());
      // A failed build step ends the whole test, leaving the later programs untried.
      ASSERT_EQ(step.exitCode, 0) << tool << ": " << step.err << step.out;
    }
    // Sixty steps must carry each program into its idle loop, where further steps leave the result
    // alone. The longest, sum11, needs 4 + 5 * 5 + 2 = 31 instructions to get there; a longer
    // program may need a higher number.
    const QStringList run = {"--uc", p.code, "--steps", "60", "--dump-regs", "--dump-mem",
                             p.memory};
    const ToolRun outside =
        RunTool(DriverPath(), QStringList{"--load-s19", dir.filePath(name + ".s19")} + run);
    // Naming own.s19 keeps the assembler's output apart from the S19 file the outside tools built,
    // which has the same stem as the source.
    const ToolRun own = RunTool(
        DriverPath(), QStringList{"--source", dir.filePath(name + ".asm"), "--s19",
                                  dir.filePath("own.s19")} +
                          run);
    ASSERT_EQ(outside.exitCode, 0) << outside.err;
    ASSERT_EQ(own.exitCode, 0) << own.err;
    const std::string loaded = "Loaded " + dir.filePath(name + ".s19").toStdString() + "\n";
    // Checked before the cut below: substr throws when its start lies past the end of the string,
    // so a short output must stop the test here.
    ASSERT_EQ(outside.out.substr(0, loaded.size()), loaded);
    // 20 is the length of "Assembly successful" plus its line break, and is used again to cut that
    // line off.
    ASSERT_EQ(own.out.substr(0, 20), "Assembly successful\n");
    // The run, the registers and the memory alike; the sum of the squares is 55.
    EXPECT_EQ(outside.out.substr(loaded.size()), own.out.substr(20));
    // Equal outputs could still be equally wrong, so the value itself is checked: 1 + 4 + 9 + 16 +
    // 25 = 55, which is 37 in hexadecimal.
    EXPECT_NE(own.out.find("37\n"), std::string::npos) << own.out;
    ++ran;
  }
  if (ran == 0) GTEST_SKIP() << "no outside tool chain is installed";
}

// Needs no outside tools, because the bad file is written by hand and the other one is never
// created.
TEST(HeadlessOutsideS19, ADamagedOrMissingS19FileIsRefused) {
  if (!QFileInfo::exists(DriverPath()))
    GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bad = dir.filePath("bad.s19");
  ASSERT_TRUE(benchtest::WriteText(bad, "S1050000010203F6\nS1050003010203FF\n"));
  const ToolRun damaged = RunTool(DriverPath(), {"--uc", "812", "--load-s19", bad, "--steps", "5"});
  EXPECT_EQ(damaged.exitCode, 2);
  // The match stops at "#", so the line number that follows is not tested.
  EXPECT_NE(damaged.err.find("murgo-headless: Error in " + bad.toStdString() + " at line #"),
            std::string::npos)
      << damaged.err;
  // Only the path is formed here; nothing is written to it, so opening it must fail.
  const QString none = dir.filePath("none.s19");
  const ToolRun missing = RunTool(DriverPath(), {"--uc", "812", "--load-s19", none});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("Can't open " + none.toStdString() + "!"), std::string::npos)
      << missing.err;
}

}  // namespace

// murgo-headless's command line: --help and --version, refusals with the usage and exit code 2,
// the run options set by --set (each against a program that triggers it), typed terminal input
// driving small monitors of our own on a 6811 and a 9S12 part (one of them looking for an abort
// key while it prints) and programs that print dots until a key arrives, and the whole text of a
// failed assembly's reports.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::ReadText;
using benchtest::ToolRun;

// Runs the murgo-headless program as a separate process and judges it by its exit code, its two
// output streams and the files it writes. Tests place their sources in a temporary directory,
// start the driver through this function with the full argument list, and compare the text that
// comes back. Run options, logs, memory dumps and typed terminal input are all reached through the
// command line, so no engine state is shared between two runs. Changes to the driver's messages
// therefore show up here as failures.
ToolRun RunDriver(const QStringList& arguments) {
  return benchtest::RunTool(DriverPath(), arguments);
}

// Gives each test its own temporary directory, so fixed names such as terminal.txt do not collide
// between tests.
class HeadlessCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing driver skips the tests instead of failing them; skipping in SetUp also keeps the
    // test body from running.
    if (!QFileInfo::exists(DriverPath())) {
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    }
    ASSERT_TRUE(dir_.isValid());
  }
  // A failed write is recorded but does not end the test, and the path is returned either way.
  // Using a name again within one test reuses the same path, as the loop over the halt options
  // does.
  QString Write(const QString& name, const std::string& text) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(benchtest::WriteText(path, text));
    return path;
  }
  // Copies a test program into the temporary directory, so the driver works on the copy and not on
  // the test data. QFile::copy does not replace an existing file, so a second call with the same
  // name in one test keeps the first copy.
  QString Monitor(const char* name) {
    const QString target = dir_.filePath(name);
    QFile::copy(QString(MURGO_TEST_DATA) + "/monitor/" + name, target);
    return target;
  }
  // Removes the directory and its contents when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(HeadlessCliTest, HelpListsEveryOptionAndTheRunOptionsWithANewDocumentsValues) {
  const ToolRun run = RunDriver({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option :
       {"--uc CODE", "--uc-file FILE", "--source FILE", "--load-s19 FILE", "--s19 OUT",
        "--listing OUT", "--log OUT", "--terminal OUT", "--type TEXT", "--set NAME=VALUE",
        "--io FILE", "--scp FILE", "--steps N", "--dump-regs", "--dump-mem START:END",
        "--dump-lcd", "--dump-scope", "--new-file PATH", "--resave IN", "--real", "--com N=PATH",
        "--com-port N", "--board-timeout MS", "--help", "--version"}) {
    // The two leading blanks tie the match to the indented option list, so a mention elsewhere in
    // a sentence does not count.
    EXPECT_NE(run.out.find(std::string("  ") + option), std::string::npos) << option;
  }
  // A new microcomputer document turns every one of them on.
  for (const char* setting :
       {"halt-on-error=1", "halt-on-unwritten-ram-read=1", "halt-on-unprogrammed-rom-read=1",
        "halt-on-rom-write=1", "halt-on-unimplemented-io=1", "halt-on-illegal-instruction=1",
        "clear-ram-on-reset=1", "break-mode=1", "follow-pc=1", "color-by-count=1",
        "cycle-view=1", "instruction-view=1", "log-record=1", "speed=1"}) {
    // The blank after the value closes the match: without it "speed=1" would also be found in
    // "speed=10".
    EXPECT_NE(run.out.find(std::string("\n  ") + setting + " "), std::string::npos) << setting;
  }
  EXPECT_NE(run.out.find("Exit codes: 0 done; 1 the assembly failed;"), std::string::npos);

  const ToolRun version = RunDriver({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "murgo-headless 1.37\n");
}

TEST_F(HeadlessCliTest, UnknownAndMalformedOptionsGiveOneLineAndTheUsage) {
  // The source itself is valid, so in the rows that use it the arguments are the only reason for a
  // refusal.
  const QString source = Write("ok.asm", "        org  $F000\nmain    bra  main\n");
  // Each row pairs a command line with the first line of the error text, without the program name.
  // In "\\q" the C++ literal yields one backslash and a q, which is what the driver receives.
  // "\\x4" is refused because the escape takes two hex digits.
  const struct {
    QStringList arguments;
    const char* line;
  } kCases[] = {
      {{"--uc", "812", "--source", source, "--frobnicate"}, "unknown argument --frobnicate"},
      {{"--uc", "812", "--source", source, "--steps"}, "--steps needs a value"},
      {{"--uc", "812", "--source", source, "--set", "halt-on-lunch=0"},
       "unknown run option halt-on-lunch (murgo-headless --help lists them)"},
      {{"--uc", "812", "--source", source, "--set", "break-mode=2"},
       "bad value in --set break-mode=2 (NAME=0 or NAME=1)"},
      {{"--uc", "812", "--source", source, "--set", "break-mode"},
       "bad value in --set break-mode (NAME=0 or NAME=1)"},
      {{"--uc", "812", "--source", source, "--set", "speed=7"},
       "bad value in --set speed=7 (speed=1, 5, 10, 50, 100, 500 or 1000)"},
      {{"--uc", "812", "--source", source, "--type", "\\q"},
       "bad escape in --type \\q (\\r, \\n, \\t, \\\\, \\xHH)"},
      {{"--uc", "812", "--source", source, "--type", "\\x4"},
       "bad escape in --type \\x4 (\\r, \\n, \\t, \\\\, \\xHH)"},
      {{"--uc", "812", "--uc-file", "a.uc", "--source", source},
       "--uc and --uc-file cannot be given together"},
      {{"--uc", "812", "--source", source, "--load-s19", "a.s19"},
       "--source and --load-s19 cannot be given together"},
      {{"--uc", "812"}, "--source FILE is missing (or --load-s19 FILE)"},
      {{"--source", source}, "--uc CODE is missing (or --uc-file FILE)"},
      {{"--uc", "812", "--source", source, "stray"}, "unexpected argument stray"},
      {{"--resave", "a.io"}, "--resave needs IN and OUT"},
  };
  for (const auto& c : kCases) {
    const ToolRun run = RunDriver(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.line;
    // Refusals go to the error stream alone, which keeps standard output empty for a script that
    // reads it.
    EXPECT_EQ(run.out, "") << c.line;
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first, std::string("murgo-headless: ") + c.line);
    // Skips the first line and its line break, then compares the seven characters of "usage: ", so
    // the usage must follow with nothing in between.
    EXPECT_EQ(run.err.substr(first.size() + 1, 7), "usage: ") << run.err;
  }
}

// A program that stops at its second instruction under a new document's run options, and runs
// on when the option named by --set is off.
struct RunOptionCase {
  const char* setting;
  const char* instruction;  // the second instruction
  const char* stop;         // the report of the default run
};

// lds takes three bytes at $F000, which puts the given instruction at $F003, the address in the
// illegal opcode report. The branches to themselves give the program somewhere to stay after it,
// and the vector at $FFF8 leads an unimplemented opcode to trap.
std::string RunOptionProgram(const char* instruction) {
  return std::string("        org  $F000\n"
                     "main    lds  #$0C00\n") +
         instruction +
         "\n"
         "idle    bra  idle\n"
         "trap    bra  trap\n"
         "        org  $FFF8\n"
         "        fdb  trap\n"
         "        org  $FFFE\n"
         "        fdb  main\n";
}

TEST_F(HeadlessCliTest, EachHaltOptionStopsItsProgramUnlessSetOff) {
  // The first two rows use the same instruction and expect the same report: switching off either
  // the general halt or the specific one is enough to let the uninitialized read pass.
  const RunOptionCase kCases[] = {
      {"halt-on-error=0", "        ldaa $0900",
       " Read from uninitialized RAM address 0x0900.\n"},
      {"halt-on-unwritten-ram-read=0", "        ldaa $0900",
       " Read from uninitialized RAM address 0x0900.\n"},
      {"halt-on-unprogrammed-rom-read=0", "        ldaa $F800",
       " Read from unprogrammed EEPROM address 0xF800.\n"},
      {"halt-on-rom-write=0", "        staa $F800", " Write to EEPROM address 0xF800.\n"},
      {"halt-on-unimplemented-io=0", "        staa $0050",
       "Write to unimplemented I/O port 0x0050.\n"},
      {"halt-on-illegal-instruction=0", "        fcb  $18,$FF",
       "Attempt to execute an unimplemented opcode 0x18FF at 0xF003.\n"},
  };
  for (const RunOptionCase& c : kCases) {
    SCOPED_TRACE(c.setting);
    const QString source = Write("option.asm", RunOptionProgram(c.instruction));
    const ToolRun halted = RunDriver({"--uc", "812", "--source", source, "--steps", "10"});
    ASSERT_EQ(halted.exitCode, 0) << halted.err;
    // lds is step one and the instruction under test is step two, so the stop must come exactly
    // there and not at the limit of 10.
    EXPECT_EQ(halted.out, std::string("Assembly successful\nStopped after 2 steps: ") + c.stop);
    const ToolRun ran =
        RunDriver({"--uc", "812", "--source", source, "--steps", "10", "--set", c.setting});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    // With the option off the remaining steps are spent in a branch to itself, so the full 10 are
    // counted and no report is printed.
    EXPECT_EQ(ran.out, "Assembly successful\nRan 10 steps\n");
  }
  // Without the halt the illegal opcode goes through the trap vector.
  const QString source = Write("trap.asm", RunOptionProgram("        fcb  $18,$FF"));
  const ToolRun trapped = RunDriver({"--uc", "812", "--source", source, "--steps", "10",
                                     "--dump-regs", "--set", "halt-on-illegal-instruction=0"});
  // $F007 is trap: 3 bytes of lds, 2 of the illegal opcode and 2 of the idle branch follow $F000.
  // The trap stacks nine bytes of registers, which takes SP from $0C00 to $0BF7.
  EXPECT_NE(trapped.out.find("PC=$F007 SP=$0BF7"), std::string::npos) << trapped.out;
}

TEST_F(HeadlessCliTest, ClearRamOnResetDecidesWhetherAssembledRamBytesSurviveTheReset) {
  const QString source = Write("ram.asm",
                               "        org  $0800\n"
                               "        fcb  $55\n");
  // The assembler places $55 in RAM at $0800 and no steps are asked for, so the dump shows what
  // the reset alone did: 00 when RAM is cleared, 55 when it is left as loaded.
  const struct {
    const char* setting;
    const char* dump;
  } kCases[] = {{"clear-ram-on-reset=1", "$0800: 00\n"}, {"clear-ram-on-reset=0", "$0800: 55\n"}};
  for (const auto& c : kCases) {
    const ToolRun run = RunDriver(
        {"--uc", "812", "--source", source, "--dump-mem", "0800:0800", "--set", c.setting});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("Assembly successful\n") + c.dump) << c.setting;
  }
}

TEST_F(HeadlessCliTest, CycleAndInstructionViewDecideWhatTheLogRecords) {
  const QString source = Write("two.asm",
                               "        org  $F000\n"
                               "main    lds  #$0C00\n"
                               "        clra\n"
                               "idle    bra  idle\n"
                               "        org  $FFFE\n"
                               "        fdb  main\n");
  // One lds #$0C00 reads three bytes, the opcode CF and the operand bytes 0C and 00, so a single
  // step gives exactly these three cycle lines.
  const std::string cycles =
      "Opcode fetch   R 0xF000 0xCF from EEPROM\n"
      "Operand fetch  R 0xF001 0x0C from EEPROM\n"
      "Operand fetch  R 0xF002 0x00 from EEPROM\n";
  const std::string instruction = "0xF000  lds  #$0C00\n";
  // The first row passes no settings and so checks that both views are on by default; the others
  // show that each view can be switched off without affecting the other.
  const struct {
    QStringList settings;
    bool cycleLines;
    bool instructionLines;
  } kCases[] = {
      {{}, true, true},
      {{"--set", "cycle-view=0"}, false, true},
      {{"--set", "instruction-view=0"}, true, false},
      {{"--set", "cycle-view=0", "--set", "instruction-view=0"}, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings.join(' ').toStdString());
    const QString log = dir_.filePath("run.log");
    const ToolRun run = RunDriver(QStringList{"--uc", "812", "--source", source, "--steps", "1",
                                              "--log", log} +
                                  c.settings);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadText(log);
    // Comparing the search result with the expected flag catches both a missing block and one that
    // should not be there.
    EXPECT_EQ(text.find(cycles) != std::string::npos, c.cycleLines) << text;
    EXPECT_EQ(text.find(instruction) != std::string::npos, c.instructionLines) << text;
  }
}

TEST_F(HeadlessCliTest, TypedLinesDriveAMonitorOverTheSci) {
  // The answers are machine code and start with loading the stack pointer: 8E 01 FF is lds #$01FF
  // on the 6811, CF 40 00 is lds #$4000 on the 9S12. Editing the code at these addresses in the
  // monitor sources changes the expected dump.
  const struct {
    const char* code;
    const char* source;
    const char* command;
    const char* answer;
  } kCases[] = {
      {"711", "hc11_monitor.asm", "DD000", "D000: 8E 01 FF 86 30 B7 10 2B"},
      {"612", "s12_monitor.asm", "DC000", "C000: CF 40 00 18 0B 00 00 C8"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const QString terminal = dir_.filePath("terminal.txt");
    // The line "hi" ends with a carriage return, but the dump command does not: the monitor
    // answers once the fourth address digit has arrived.
    const ToolRun run =
        RunDriver({"--uc", c.code, "--source", Monitor(c.source), "--steps", "200000", "--type",
                   "hi\\r", "--type", c.command, "--terminal", terminal});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The driver warns about typed characters left over, so the absence of that text shows that
    // the input was used up.
    EXPECT_EQ(run.err.find("typed characters"), std::string::npos) << run.err;
    // The sign-on, the echo of each typed character (the carriage return as a line break),
    // then the dump and the prompt.
    EXPECT_EQ(ReadText(terminal),
              std::string("MON\n>hi\n") + c.command + "\n" + c.answer + "\n>");
  }
}

// A monitor that, as the public ones do, reads and drops what arrives while it prints (looking for
// ESC): each typed command waits until the sign-on or the last answer has been sent and the
// monitor looks at its receiver again.
TEST_F(HeadlessCliTest, TypedCommandsWaitUntilAMonitorThatLooksForAbortKeysHasDonePrinting) {
  const QString terminal = dir_.filePath("terminal.txt");
  const ToolRun run = RunDriver({"--uc", "711", "--source", Monitor("hc11_abort_monitor.asm"),
                                 "--steps", "2000000", "--type", "DD800\\r", "--type", "H\\r",
                                 "--type", "X\\r", "--terminal", terminal});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // An empty error stream also means that no typed character was left over.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadText(terminal),
            "Abort monitor 1.0\n"
            "DAAAA dumps sixteen bytes, H lists the commands, ESC stops an answer\n"
            ">DD800\n"
            "D800: 00 11 22 33 44 55 66 77\n"
            "D808: 88 99 AA BB CC DD EE FF\n"
            ">H\n"
            "DAAAA  sixteen bytes from AAAA\n"
            "H      this list\n"
            ">X\n"
            "?\n"
            ">");
}

// A program that never stops sending, whether it polls its receiver between the dots or takes
// the key by its receive interrupt, still gets the typed key: it waits for the transmitter to
// fall idle only so long.
TEST_F(HeadlessCliTest, ATypedKeyReachesAProgramThatNeverStopsSending) {
  // Polled reading and the receive interrupt are tried on both processor families, since the typed
  // key reaches the program by a different route in each.
  const struct {
    const char* code;
    const char* source;
  } kCases[] = {
      {"711", "hc11_dots_polled.asm"},
      {"711", "hc11_dots_interrupt.asm"},
      {"612", "s12_dots_polled.asm"},
      {"612", "s12_dots_interrupt.asm"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    const QString terminal = dir_.filePath("terminal.txt");
    const ToolRun run = RunDriver({"--uc", c.code, "--source", Monitor(c.source), "--steps",
                                   "1000000", "--type", "Q", "--terminal", terminal});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Dots without a break, then the key the program took.
    const std::string text = ReadText(terminal);
    // The index of the first other character is also the number of leading dots. If there is no
    // other character the result is npos, which passes the next check as a very large number.
    const std::size_t dots = text.find_first_not_of('.');
    EXPECT_GT(dots, 100u) << text;
    // Falling back to 0 for npos keeps substr from throwing; the comparison then fails and prints
    // the whole text, which shows that the key never arrived.
    EXPECT_EQ(text.substr(dots == std::string::npos ? 0 : dots), "\nKEY Q") << text;
  }
}

TEST_F(HeadlessCliTest, CharactersTheProgramNeverReadsAreReported) {
  const QString terminal = dir_.filePath("terminal.txt");
  // Few steps: the monitor reads the first characters only.
  const ToolRun run =
      RunDriver({"--uc", "711", "--source", Monitor("hc11_monitor.asm"), "--steps", "3000",
                 "--type", "abcdefgh", "--terminal", terminal});
  // Characters left over are a warning, not a failure: the exit code stays 0 although the input
  // was not all taken.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("typed characters were not taken by the SCI receiver"),
            std::string::npos)
      << run.err;
}

TEST_F(HeadlessCliTest, AFailedAssemblyPrintsEveryReportWithItsWholeText) {
  // In pass 1 lat is not yet known, so ldaa takes three bytes and the address reaches $F003; the
  // org cannot be evaluated because nx comes later. In pass 2 nx is 2, the org gives $0802, and
  // the lines after it no longer match. The undefined branch target is the second error.
  const QString source = Write("phasing.asm",
                               "        org  $F000\n"
                               "        ldaa lat\n"
                               "lat     equ  $10\n"
                               "        org  $0800+nx\n"
                               "nx      equ  2\n"
                               "x1      rmb  nx\n"
                               "        bra  nowhere\n");
  const ToolRun run = RunDriver({"--uc", "812", "--source", source});
  EXPECT_EQ(run.exitCode, 1);
  // Standard output carries only the summary with the count, while the reports themselves go to
  // the error stream.
  EXPECT_EQ(run.out, "##### Assembly failed, 2 errors!\n");
  // The whole report is matched as one piece, so a message cut off after its first line would
  // fail.
  EXPECT_NE(run.err.find("##### \n"
                         "Phasing error\n"
                         "This line was at address $F003 in pass 1, now in pass 2 it is $0802\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("##### nowhere undefined\nCheck the spelling of nowhere.\n"),
            std::string::npos)
      << run.err;
  // Nothing of the listing proper.
  EXPECT_EQ(run.err.find("$F000"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Symbol Table"), std::string::npos) << run.err;
}

}  // namespace

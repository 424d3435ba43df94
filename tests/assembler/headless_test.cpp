// End to end through murgo-headless: a CPU12 program with a subroutine, a loop and a table lookup
// assembles, runs and leaves the expected registers and memory; the driver's files and its
// refusals. The driver is found beside the test programs' build folder; the tests are skipped
// when it has not been built.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "tests/common/file_size_limit.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using DriverRun = benchtest::ToolRun;

DriverRun RunDriver(const QStringList& arguments) {
  return benchtest::RunTool(DriverPath(), arguments);
}

using benchtest::ReadText;

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath())) {
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    }
    ASSERT_TRUE(dir_.isValid());
  }
  // Copies a data file into a folder of the temporary directory under a new name.
  QString Place(const char* dataName, const QString& relativePath) {
    const QString target = dir_.filePath(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(QString(MURGO_TEST_DATA) + "/e2e/" + dataName, target);
    return target;
  }
  QTemporaryDir dir_;
};

TEST_F(HeadlessTest, SubroutineLoopAndTableLookupRun) {
  const QString source = Place("squares.asm", "squares.asm");
  const DriverRun run =
      RunDriver({"--uc", "812", "--source", source, "--steps", "200", "--dump-regs", "--dump-mem",
                 "$0800:$0803", "--dump-mem", "F02D:F032"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Sum of the first five squares at result, squares[3] in found; the loop left X past the
  // fifth entry, and the program idles at done.
  EXPECT_EQ(run.out,
            "Assembly successful\n"
            "Ran 200 steps\n"
            "PC=$F023 SP=$0C00 X=$F032 Y=$F02D D=$0903 CCR=$50 CYCLES=600\n"
            "$0800: 00 1E 00 09\n"
            "$F02D: 00 01 04 09 10 19\n");
  EXPECT_EQ(ReadText(dir_.filePath("squares.s19")).substr(0, 4), "S121");
}

TEST_F(HeadlessTest, AStopInstructionEndsTheRun) {
  const QString source = dir_.filePath("stop.asm");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "        org  $F000\n"
      "main    lds  #$0C00\n"
      "        ldaa #1\n"
      "        stop\n"
      "        ldaa #2\n"
      "idle    bra  idle\n"
      "        org  $FFFE\n"
      "        fdb  main\n");
  file.close();
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--steps", "100",
                                   "--dump-regs", "--listing", dir_.filePath("stop.lst")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("PC=")),
            "Assembly successful\n"
            "Stopped after 3 steps: the program halted the simulation\n");
  // PC behind the stop, A as the program left it before the stop.
  EXPECT_EQ(run.out.substr(run.out.find("PC="), 8), "PC=$F007");
  EXPECT_NE(run.out.find("D=$01"), std::string::npos) << run.out;
  // The listing's PC marker stands where the run ended.
  EXPECT_NE(ReadText(dir_.filePath("stop.lst")).find("$F007 \u00BB8602"), std::string::npos);
}

TEST_F(HeadlessTest, ListingAndLogFilesAndTheS19BesideASourceWithoutExtension) {
  const QString source = Place("squares.asm", "work.v2/squares");
  const QString listing = dir_.filePath("out.lst");
  const QString log = dir_.filePath("out.log");
  const DriverRun run =
      RunDriver({"--uc", "712", "--source", source, "--listing", listing, "--log", log});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("work.v2/squares.s19")));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("work.s19")));
  const std::string listingText = ReadText(listing);
  EXPECT_NE(listingText.find("$F000 CF0C00          [ 2](  0){OP        }main    lds  #$0C00"),
            std::string::npos);
  EXPECT_NE(listingText.find("***************Symbol Table*********************\n"),
            std::string::npos);
  EXPECT_NE(ReadText(log).find("Assembly successful\n"), std::string::npos);
}

TEST_F(HeadlessTest, AnS19NameOfItsOwn) {
  const QString source = Place("squares.asm", "prog.asm");
  const QString named = dir_.filePath("Object.S19");
  ASSERT_EQ(RunDriver({"--uc", "812", "--source", source, "--s19", named}).exitCode, 0);
  EXPECT_EQ(ReadText(named).substr(0, 4), "S121");
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("prog.s19")));
}

TEST_F(HeadlessTest, AFailedAssemblyExitsNonZeroWithItsReports) {
  const QString source = dir_.filePath("bad.asm");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("        org  $F000\n        xyz\n");
  file.close();
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--dump-regs"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "##### Assembly failed, 1 errors!\n");
  EXPECT_NE(run.err.find("##### Undefined op code"), std::string::npos);
  EXPECT_EQ(ReadText(dir_.filePath("bad.s19")), "");
}

// A source file is read in one encoding: UTF-8 when all of it is, else Windows-1252 (a byte that
// is no UTF-8, the u-umlaut $FC, makes every byte its Windows-1252 character); a byte order mark at
// its start is no part of the text. Letters of any script list as typed. Alone, the s-sharp and
// opening quote $DF $93 are valid UTF-8 of a character no byte stores: the error says how the file
// was read.
TEST_F(HeadlessTest, ASourceIsReadInTheOneEncodingOfItsFile) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* listed;  // a line of the listing file (UTF-8)
    const char* out;
    const char* report;  // on standard error, or nothing
  };
  const char* const kStored = "Assembly successful\n$F000: 64 61 DF 93\n";
  const Case kCases[] = {
      {"windows-1252",
       "* f\xFCr da\xDF\x93\r\n        org  $F000\r\n        fcc  /da\xDF\x93/\r\n",
       "* f\u00FCr da\u00DF\u201C\n", kStored, nullptr},
      {"utf-8",
       "* Zkou\u0161ka \u010D; \u041F\u0440\u0438\u0432\u0435\u0442\n        org  $F000\n"
       "        fcc  /da\u00DF\u201C/\n",
       "* Zkou\u0161ka \u010D; \u041F\u0440\u0438\u0432\u0435\u0442\n", kStored, nullptr},
      {"byte order mark",
       "\xEF\xBB\xBF* comment\n        org  $F000\n        fcc  /da\xC3\x9F\xE2\x80\x9C/\n",
       "* comment\n", kStored, nullptr},
      {"windows-1252 that passes for utf-8",
       "* da\xDF\x93\r\n        org  $F000\r\n        fcc  /da\xDF\x93/\r\n", "* da\u07D3\n",
       "##### Assembly failed, 1 errors!\n",
       "\u07D3 (U+07D3) has no Windows-1252 code; the file was read as UTF-8 because all of it is "
       "valid UTF-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString source = dir_.filePath(QString::fromLatin1(c.name) + ".asm");
    const QString listing = dir_.filePath(QString::fromLatin1(c.name) + ".lst");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const DriverRun run = RunDriver(
        {"--uc", "812", "--source", source, "--listing", listing, "--dump-mem", "F000:F003"});
    EXPECT_EQ(run.exitCode, c.report ? 1 : 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.report) {
      EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    }
    EXPECT_NE(ReadText(listing).find(c.listed), std::string::npos) << ReadText(listing);
  }
}

TEST_F(HeadlessTest, AnOutputNamingTheSourceIsRefusedAndTheSourceKept) {
  struct Case {
    const char* name;
    const char* sourceName;
    QStringList extra;  // "%s" stands for the source
  };
  const Case cases[] = {
      {"a source named .s19", "prog.s19", {}},
      {"--s19 naming the source", "prog.asm", {"--s19", "%s"}},
      {"--listing naming the source", "prog.asm", {"--listing", "%s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Place("squares.asm", c.sourceName);
    const std::string before = ReadText(source);
    QStringList arguments{"--uc", "812", "--source", source};
    for (const QString& argument : c.extra) arguments << (argument == "%s" ? source : argument);
    const DriverRun run = RunDriver(arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(ReadText(source), before);
    EXPECT_NE(run.err.find("Not assembled: the output file " + source.toStdString() +
                           " is the source file itself"),
              std::string::npos)
        << run.err;
    QFile::remove(source);
  }
}

TEST_F(HeadlessTest, AFullDiskExitsTwoAndKeepsTheOldS19) {
  const QString source = Place("squares.asm", "prog.asm");
  const QString s19 = dir_.filePath("prog.s19");
  {
    QFile old(s19);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("S104F0008685\r\nS903F0000C\r\n");
  }
  DriverRun run;
  {
    // The driver starts with the limit: its S19 file cannot grow past 64 bytes.
    testing_support::FileSizeLimit limit(64);
    run = RunDriver({"--uc", "812", "--source", source});
  }
  // An output that cannot be written, not a failed assembly: the source has no error.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(
      run.err.find("murgo-headless: Cannot write " + s19.toStdString() + ": File too large\n"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(s19), "S104F0008685\r\nS903F0000C\r\n");
  // No temporary file of the writer is left beside it.
  EXPECT_TRUE(QDir(QFileInfo(s19).absolutePath())
                  .entryList({".murgo-tmp-*"}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

TEST_F(HeadlessTest, ASimulationErrorIsShownWithoutItsWarningClassDigit) {
  const QString source = dir_.filePath("rom.asm");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "        org  $F000\nmain    ldaa #1\n        staa $FFFF\n        bra  main\n"
      "        org  $FFFE\n        fdb  main\n");
  file.close();
  const DriverRun run = RunDriver({"--uc", "812", "--source", source, "--steps", "20"});
  EXPECT_EQ(run.out,
            "Assembly successful\nStopped after 2 steps:  Write to EEPROM address 0xFFFF.\n");
}

TEST_F(HeadlessTest, BadArgumentsAreRefused) {
  const QString source = Place("squares.asm", "squares.asm");
  const struct {
    QStringList arguments;
    std::string message;
  } kCases[] = {
      {{"--source", source}, "--uc CODE is missing"},
      {{"--uc", "812"}, "--source FILE is missing"},
      {{"--uc", "81x", "--source", source}, "bad microcomputer code 81x"},
      {{"--uc", "812", "--source", source, "--steps", "-1"}, "bad step count -1"},
      {{"--uc", "812", "--source", source, "--dump-mem", "$0900:$0800"}, "bad memory range"},
      {{"--uc", "812", "--source", source, "--frobnicate"}, "unknown argument --frobnicate"},
      {{"--uc", "812", "--source", source, "--log"}, "--log needs a value"},
      {{"--uc", "999", "--source", source}, "microcomputer code 999 is not available"},
      {{"--uc", "999", "--source", source},
       "812, 912, 512, 612, 712, 711, 511, 811, 11, 611, 411, 311, 211"},
      {{"--uc", "812", "--source", dir_.filePath("missing.asm")},
       "Cannot read " + dir_.filePath("missing.asm").toStdString() + ": No such file or directory"},
  };
  for (const auto& c : kCases) {
    const DriverRun run = RunDriver(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace

namespace {

TEST_F(HeadlessTest, TerminalReceivesWhatTheProgramSendsThroughTheFirstSci) {
  const QString source = Place("hello.asm", "hello.asm");
  const QString terminal = dir_.filePath("terminal.txt");
  const DriverRun run = RunDriver(
      {"--uc", "812", "--source", source, "--steps", "30000", "--terminal", terminal});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadText(terminal), "Hello");
}

}  // namespace

namespace {

// The 6811 parts through the driver.
TEST_F(HeadlessTest, Hc11OutputCompareTogglesPa6AndTheRealTimeInterruptKeepsItsPeriod) {
  const QString source = Place("hc11_timer.asm", "hc11_timer.asm");
  const DriverRun run = RunDriver({"--uc", "711", "--source", source, "--steps", "3000",
                                   "--dump-regs", "--dump-mem", "0040:0041", "--dump-mem",
                                   "1000:1000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 9315 cycles: nine compares 1000 cycles apart (PA6 toggled an odd number of times) and one
  // real-time interrupt 8192 cycles after TMSK2 was written.
  EXPECT_EQ(run.out,
            "Assembly successful\n"
            "Ran 3000 steps\n"
            "PC=$D022 SP=$01FF X=$0000 Y=$0000 D=$40E8 CCR=$40 CYCLES=9315\n"
            "$0040: 09 01\n"
            "$1000: 40\n");
}

TEST_F(HeadlessTest, Hc11TerminalReceivesWhatTheSciSends) {
  const struct {
    const char* code;
    const char* source;
  } kCases[] = {{"711", "hc11_hello.asm"}, {"611", "hc11_hello_d3.asm"}};
  for (const auto& c : kCases) {
    const QString source = Place(c.source, c.source);
    const QString terminal = dir_.filePath(QString(c.source) + ".txt");
    const DriverRun run =
        RunDriver({"--uc", c.code, "--source", source, "--steps", "30000", "--terminal", terminal});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(terminal), "Hello") << c.code;
  }
}

TEST_F(HeadlessTest, Hc11DirectPageRegistersAndRamThenStop) {
  const QString source = Place("hc11_direct_page.asm", "hc11_direct_page.asm");
  const DriverRun run =
      RunDriver({"--uc", "611", "--source", source, "--steps", "100", "--dump-mem", "0040:0044"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // TCNT at $0E read with ldd (7 cycles after reset), and 13 cycles later again.
  EXPECT_EQ(run.out,
            "Assembly successful\n"
            "Stopped after 9 steps: the program halted the simulation\n"
            "$0040: 00 07 5A 00 0D\n");
}

TEST_F(HeadlessTest, Hc11RefusedWritesStopTheRun) {
  const QString source = Place("hc11_porte.asm", "hc11_porte.asm");
  const struct {
    const char* code;
    const char* stop;
  } kCases[] = {{"611", "Stopped after 3 steps: Write to unimplemented I/O port 0x000A.\n"},
                {"211", "Stopped after 3 steps: MC68HC11 PORTE is input only\n"}};
  for (const auto& c : kCases) {
    const DriverRun run = RunDriver({"--uc", c.code, "--source", source, "--steps", "100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("Assembly successful\n") + c.stop) << c.code;
  }
}

}  // namespace

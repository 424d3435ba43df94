// murgo-headless in real 9S12 mode against the simulated board program on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Resolves the path from the directory of the test executable, so the programs are found whatever
// the working directory is.
QString BuiltProgram(const QString& relative) {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

// The exit code stays at -1 when the program could not be run to a normal end, which sets it apart
// from the codes 0, 2 and 3 that the tests expect.
struct DriverRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

DriverRun RunHeadless(const QStringList& arguments) {
  QProcess process;
  process.start(BuiltProgram("../tools/headless/murgo-headless"), arguments);
  DriverRun run;
  // After 60 seconds without an end the run is given up with empty output; the QProcess destructor
  // then kills the program.
  if (!process.waitForFinished(60000)) return run;
  // After a crash exitCode() has no meaning, so the run reports -1.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Runs the real programs as separate processes: a board process that owns the pseudo-terminal, and
// one driver process per RunHeadless call. The temporary directory holds the source and the log,
// which a test reads after the driver has ended.
class HeadlessRealMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both programs are separate build targets, so a build without them skips these tests and does
    // not fail them.
    if (!QFile::exists(BuiltProgram("../tools/headless/murgo-headless")) ||
        !QFile::exists(BuiltProgram("murgo-simboard"))) {
      GTEST_SKIP() << "murgo-headless or murgo-simboard is not built";
    }
    // A board without faults is the default; a test that needs a fault calls StartBoard again,
    // which replaces this one.
    StartBoard({});
    ASSERT_TRUE(dir_.isValid());
    QFile source(dir_.filePath("prog.asm"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // Assembles to 86 55 42 20 FD at $C000 and the reset vector C0 00 at $FFFE. The branch at
    // $C003 goes back from $C005 to $C002, hence the offset FD.
    source.write("        org  $C000\n"
                 "main    ldaa #$55\n"
                 "loop    inca\n"
                 "        bra  loop\n"
                 "        org  $FFFE\n"
                 "        fdb  main\n");
  }
  void TearDown() override { StopBoard(); }
  // The simulated board program with its fault options, on a new pseudo-terminal.
  void StartBoard(const QStringList& faults) {
    // A QProcess cannot be started while it is still running, so the earlier board has to end
    // first. On the very first call there is none and this does nothing.
    StopBoard();
    board_.start(BuiltProgram("murgo-simboard"), faults);
    // The board's first output line is the path of its pseudo-terminal. Waiting for it also makes
    // sure the device exists before a driver is told to open it.
    ASSERT_TRUE(board_.waitForReadyRead(10000));
    // The path can differ for each board, so arguments that contain device_ must be built after
    // StartBoard.
    device_ = QString::fromUtf8(board_.readLine()).trimmed();
    ASSERT_TRUE(device_.startsWith("/dev/"));
  }
  // Does nothing when no board is running, so a test may end with the board already gone.
  void StopBoard() {
    if (board_.state() != QProcess::NotRunning) {
      board_.terminate();
      board_.waitForFinished(5000);
    }
  }
  // A log that cannot be opened reads as empty, which then fails the comparison in the test.
  std::string Log() {
    QFile file(dir_.filePath("real.log"));
    if (!file.open(QIODevice::ReadOnly)) return "";
    return file.readAll().toStdString();
  }

  QProcess board_;
  QString device_;
  QTemporaryDir dir_;
};

// Follows a whole session: with port 0 the driver goes on from the unusable COM1 to COM2,
// downloads, steps twice and dumps. The simulated board does not execute the code: a step moves PC
// on by one, from $C000 to $C002, and D stays $0000 in spite of the ldaa.
TEST_F(HeadlessRealMode, SearchDownloadStepAndRead) {
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=/nonexistent/murgo-com1",
                               "--com", "2=" + device_, "--com-port", "0", "--board-timeout",
                               "1000", "--source", dir_.filePath("prog.asm"), "--steps", "2",
                               "--dump-regs", "--dump-mem", "C000:C004", "--log",
                               dir_.filePath("real.log")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "Assembly successful\n"
            "PC=$C002 SP=$3C00 X=$0000 Y=$0000 D=$0000 CCR=$D0 CYCLES=0\n"
            "$C000: 86 55 42 20 FD\n");
  // Neighbouring literals without a comma form one string, so those log lines must follow each
  // other directly; the order between separate strings is not checked. The five bytes at $C000 are
  // programmed as six, because programming works on whole words.
  const std::string log = Log();
  for (const char* line :
       {"COM1 is /nonexistent/murgo-com1: No such file or directory\n9S12 found on COM2\n",
        "Device is a 9S12C\n", "Connected to the 9S12\n", "The 9S12 is reset\n",
        "The 9S12 EEPROM is erased\n6 bytes programmed at $C000\n2 bytes programmed at $FFFE\n",
        "Object code downloaded to the 9S12\n",
        "Registers read\nExecute one instruction\nRegisters read\nExecute one instruction\n",
        "5 bytes read from $C000"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin\n" << log;
  }
}

// The port is named directly here, and the values are those the board starts with, as there is no
// download or step to change them.
TEST_F(HeadlessRealMode, WithoutASourceTheBoardIsOnlyRead) {
  const DriverRun run = RunHeadless({"--uc", "712", "--real", "--com", "3=" + device_, "--com-port",
                               "3", "--board-timeout", "1000", "--dump-regs"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "PC=$C000 SP=$3C00 X=$0000 Y=$0000 D=$0000 CCR=$D0 CYCLES=0\n");
}

// The output is empty although a source was given: without a connection the run ends before it
// would print "Assembly successful".
TEST_F(HeadlessRealMode, AFailedConnectEndsTheRun) {
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=/nonexistent/murgo-com1",
                               "--source", dir_.filePath("prog.asm"), "--dump-regs", "--log",
                               dir_.filePath("real.log")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Log(),
            "COM1 is /nonexistent/murgo-com1: No such file or directory\n"
            "No 9S12 was found on COM1\nFailed to connect to the 9S12\n");
  // The reasons on the error stream too.
  EXPECT_EQ(run.err,
            "murgo-headless: COM1 is /nonexistent/murgo-com1: No such file or directory\n"
            "murgo-headless: No 9S12 was found on COM1\n"
            "murgo-headless: Failed to connect to the 9S12\n");
}

// A board pulled out in the middle of the steps: in the log the link's "The purge failed", the
// line that names the port and the step's failure; on the error stream the last two.
TEST_F(HeadlessRealMode, APulledOutBoardIsReportedInTheLogAndOnTheErrorStream) {
  // B2 is the trace command and 3 its occurrence: two of the five steps succeed and the third
  // finds the line gone.
  StartBoard({"--hang-up-from", "B2:3"});
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=" + device_,
                                     "--board-timeout", "200", "--source",
                                     dir_.filePath("prog.asm"), "--steps", "5", "--dump-regs",
                                     "--log", dir_.filePath("real.log")});
  EXPECT_EQ(run.exitCode, 3);
  // The register dump that was asked for is missing too, since a failed step ends the run.
  EXPECT_EQ(run.out, "Assembly successful\n");
  const std::string silent = "The 9S12 does not answer on COM1 (" + device_.toStdString() + ")\n";
  EXPECT_EQ(run.err, "murgo-headless: " + silent + "murgo-headless: Failed to step the 9S12\n");
  const std::string log = Log();
  EXPECT_NE(log.find("Execute one instruction\nThe purge failed\n" + silent +
                     "Failed to step the 9S12\n"),
            std::string::npos)
      << log;
}

// Dumps the full address range in one request. At 16 bytes a line, 65536 bytes make 4096 lines.
TEST_F(HeadlessRealMode, AllSixtyFourKilobytesOfTheBoardAreDumped) {
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=" + device_,
                                     "--board-timeout", "1000", "--dump-mem", "0000:FFFF", "--log",
                                     dir_.filePath("real.log")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4096);
  // The memory-size word and PPAGE of the simulated board, then the last line.
  for (const char* line :
       {"$0000: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n",
        "$0010: 00 00 00 00 00 00 00 00 00 00 00 00 0A 00 00 00\n",
        "$0030: 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n",
        "$FFF0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
  EXPECT_NE(Log().find("65536 bytes read from $0000\n"), std::string::npos) << Log();
}

// A board that stops answering: murgo-headless prints what it read before, never a dump it
// could not read, says why on its error stream and exits with 3.
struct HeadlessFault {
  const char* name;
  QStringList boardFaults;
  bool withSource;
  QStringList commands;
  // The output is compared as a whole, so a partial dump fails the case; the error lines are
  // searched for one by one, in no fixed order.
  std::string out;
  std::vector<std::string> errLines;  // "%s" stands for the port's text
};

// The board options name a command byte: A7 is the block read, A8 the block write, A9 the register
// read and B2 the trace. With A7:100 the first 99 blocks, 25344 bytes, do arrive, yet the output
// has just the registers read before them.
TEST_F(HeadlessRealMode, ABoardThatStopsAnsweringGivesNoDumpAndExitThree) {
  const std::string noAnswer = "murgo-headless: The 9S12 does not answer on %s\n";
  const std::string regs = "PC=$C000 SP=$3C00 X=$0000 Y=$0000 D=$0000 CCR=$D0 CYCLES=0\n";
  const HeadlessFault cases[] = {
      {"never answers", {"--never"}, false, {"--dump-regs"}, "",
       {"murgo-headless: Failed to connect to the 9S12\n"}},
      {"goes quiet in the middle of a read", {"--silent-from", "A7:100"}, false,
       {"--dump-regs", "--dump-mem", "0000:FFFF"}, regs,
       {noAnswer,
        "murgo-headless: The 9S12 memory $0000-$FFFF could not be read: no dump\n"}},
      {"is pulled out in the middle of a read", {"--hang-up-from", "A7:100"}, false,
       {"--dump-regs", "--dump-mem", "0000:FFFF"}, regs,
       {noAnswer,
        "murgo-headless: The 9S12 memory $0000-$FFFF could not be read: no dump\n"}},
      {"goes quiet before the registers are read", {"--silent-from", "A9"}, false,
       {"--dump-regs", "--dump-mem", "C000:C00F"}, "",
       {noAnswer, "murgo-headless: The 9S12 registers could not be read: no register dump\n"}},
      {"goes quiet in the middle of the download", {"--silent-from", "A8"}, true,
       {"--steps", "1", "--dump-regs", "--dump-mem", "C000:C004"}, "Assembly successful\n",
       {noAnswer, "murgo-headless: Failed to download object code to the 9S12\n"}},
      {"goes quiet in the middle of the steps", {"--silent-from", "B2:3"}, true,
       {"--steps", "5", "--dump-regs"}, "Assembly successful\n",
       {noAnswer, "murgo-headless: Failed to step the 9S12\n"}},
  };
  for (const HeadlessFault& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is replaced for each case, so neither a fault nor its command count carries over
    // to the next one.
    StartBoard(c.boardFaults);
    // The short time-out keeps the cases with a silent board quick.
    QStringList arguments = {"--uc", "612", "--real", "--com", "1=" + device_,
                             "--board-timeout", "200"};
    if (c.withSource) arguments << "--source" << dir_.filePath("prog.asm");
    const DriverRun run = RunHeadless(arguments + c.commands);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.out, c.out);
    const std::string port = "COM1 (" + device_.toStdString() + ")";
    for (const std::string& line : c.errLines) {
      char expected[256];
      // The expected line serves as the format itself, so it may contain no percent sign other
      // than the one %s. A line without %s comes out unchanged, because printf ignores surplus
      // arguments.
      std::snprintf(expected, sizeof expected, line.c_str(), port.c_str());
      EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "in\n" << run.err;
    }
  }
}

// The delay of 50 ms lies well below the time-out of 1000 ms, so it must not be taken for a silent
// board.
TEST_F(HeadlessRealMode, ASlowBoardIsWaitedFor) {
  StartBoard({"--slow", "50"});
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=" + device_,
                                     "--board-timeout", "1000", "--dump-regs"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "PC=$C000 SP=$3C00 X=$0000 Y=$0000 D=$0000 CCR=$D0 CYCLES=0\n");
}

// The combination is refused as a usage error with exit code 2, not with the 3 of a board failure;
// no port needs to be named for it.
TEST_F(HeadlessRealMode, RealModeOnlyForTheTwo9S12Parts) {
  const DriverRun run = RunHeadless({"--uc", "812", "--real"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--real needs --uc 612 or --uc 712"), std::string::npos) << run.err;
}

}  // namespace

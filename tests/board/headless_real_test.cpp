// murgo-headless in real 9S12 mode against the simulated board program on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace {

QString BuiltProgram(const QString& relative) {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

struct DriverRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

DriverRun RunHeadless(const QStringList& arguments) {
  QProcess process;
  process.start(BuiltProgram("../tools/headless/murgo-headless"), arguments);
  DriverRun run;
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

class HeadlessRealMode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFile::exists(BuiltProgram("../tools/headless/murgo-headless")) ||
        !QFile::exists(BuiltProgram("murgo-simboard"))) {
      GTEST_SKIP() << "murgo-headless or murgo-simboard is not built";
    }
    board_.start(BuiltProgram("murgo-simboard"), {});
    ASSERT_TRUE(board_.waitForReadyRead(10000));
    device_ = QString::fromUtf8(board_.readLine()).trimmed();
    ASSERT_TRUE(device_.startsWith("/dev/"));
    ASSERT_TRUE(dir_.isValid());
    QFile source(dir_.filePath("prog.asm"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("        org  $C000\n"
                 "main    ldaa #$55\n"
                 "loop    inca\n"
                 "        bra  loop\n"
                 "        org  $FFFE\n"
                 "        fdb  main\n");
  }
  void TearDown() override {
    if (board_.state() != QProcess::NotRunning) {
      board_.terminate();
      board_.waitForFinished(5000);
    }
  }
  std::string Log() {
    QFile file(dir_.filePath("real.log"));
    if (!file.open(QIODevice::ReadOnly)) return "";
    return file.readAll().toStdString();
  }

  QProcess board_;
  QString device_;
  QTemporaryDir dir_;
};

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

TEST_F(HeadlessRealMode, WithoutASourceTheBoardIsOnlyRead) {
  const DriverRun run = RunHeadless({"--uc", "712", "--real", "--com", "3=" + device_, "--com-port",
                               "3", "--board-timeout", "1000", "--dump-regs"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "PC=$C000 SP=$3C00 X=$0000 Y=$0000 D=$0000 CCR=$D0 CYCLES=0\n");
}

TEST_F(HeadlessRealMode, AFailedConnectEndsTheRun) {
  const DriverRun run = RunHeadless({"--uc", "612", "--real", "--com", "1=/nonexistent/murgo-com1",
                               "--source", dir_.filePath("prog.asm"), "--dump-regs", "--log",
                               dir_.filePath("real.log")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Log(),
            "COM1 is /nonexistent/murgo-com1: No such file or directory\n"
            "No 9S12 was found on COM1\nFailed to connect to the 9S12\n");
}

TEST_F(HeadlessRealMode, RealModeOnlyForTheTwo9S12Parts) {
  const DriverRun run = RunHeadless({"--uc", "812", "--real"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--real needs --uc 612 or --uc 712"), std::string::npos) << run.err;
}

}  // namespace

// murgo-headless's files: input files that are no plain file or far too large are refused
// through the same readers as the desktop (exit code 2 at once, the file's name with the reason
// on standard error; before, /dev/zero filled the memory and a named pipe waited for ever), and
// two runs writing one output file at once both succeed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "platform/read_file.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::ToolRun;

constexpr const char* kProgram =
    "        org  $F000\n"
    "main    bra  main\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

class HeadlessFileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath()))
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
    source_ = dir_.filePath("prog.asm");
    ASSERT_TRUE(benchtest::WriteText(source_, kProgram));
  }
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  // name in the folder as a named pipe, or as a sparse file of size bytes.
  std::string Pipe(const std::string& name) const {
    ::mkfifo(Path(name).c_str(), 0600);
    return Path(name);
  }
  std::string Sparse(const std::string& name, std::uint64_t size) const {
    const int fd = ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
    return Path(name);
  }
  std::string Zero(const std::string& name) const {
    ::symlink("/dev/zero", Path(name).c_str());
    return Path(name);
  }

  QTemporaryDir dir_;
  QString source_;
};

std::string TooLarge(std::uint64_t limit) {
  return "it is larger than " + std::to_string(limit / platform::kMegabyte) +
         " MB, far more than such a file holds";
}

TEST_F(HeadlessFileSafetyTest, EveryInputFileIsReadWithinItsLimit) {
  const std::string device = "it is a device, not a plain file";
  const std::string pipe = "it is a named pipe, not a plain file";
  const QString source = source_;
  struct Case {
    std::string option;
    std::string file;
    std::string reason;
  };
  const Case cases[] = {
      {"--uc-file", "/dev/zero", device},
      {"--uc-file", Pipe("pipe.uc"), pipe},
      {"--uc-file", Sparse("huge.uc", platform::kSettingsFileLimit + 1),
       TooLarge(platform::kSettingsFileLimit)},
      {"--source", "/dev/zero", device},
      {"--source", Pipe("pipe.asm"), pipe},
      {"--source", Sparse("huge.asm", platform::kProgramFileLimit + 1),
       TooLarge(platform::kProgramFileLimit)},
      {"--load-s19", "/dev/zero", device},
      {"--load-s19", Pipe("pipe.s19"), pipe},
      {"--load-s19", Sparse("huge.s19", platform::kProgramFileLimit + 1),
       TooLarge(platform::kProgramFileLimit)},
      {"--io", "/dev/zero", device},
      {"--io", Pipe("pipe.io"), pipe},
      {"--io", Sparse("huge.io", platform::kSettingsFileLimit + 1),
       TooLarge(platform::kSettingsFileLimit)},
      {"--scp", "/dev/zero", device},
      {"--scp", Pipe("pipe.scp"), pipe},
      {"--scp", Sparse("huge.scp", platform::kSettingsFileLimit + 1),
       TooLarge(platform::kSettingsFileLimit)},
      {"--resave", Zero("zero.plt"), device},
      {"--resave", Pipe("pipe.plt"), pipe},
      {"--resave", Sparse("huge.plt", platform::kPlotFileLimit + 1),
       TooLarge(platform::kPlotFileLimit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.file);
    const QString file = QString::fromStdString(c.file);
    QStringList arguments;
    if (c.option == "--uc-file") arguments = {"--uc-file", file, "--source", source};
    if (c.option == "--source") arguments = {"--uc", "812", "--source", file};
    if (c.option == "--load-s19") arguments = {"--uc", "812", "--load-s19", file};
    if (c.option == "--io" || c.option == "--scp")
      arguments = {"--uc", "812", "--source", source, QString::fromStdString(c.option), file};
    if (c.option == "--resave") arguments = {"--resave", file, dir_.filePath("out.plt")};
    const ToolRun run = benchtest::RunTool(DriverPath(), arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("Cannot read " + c.file + ": " + c.reason), std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("out.plt")));
}

// Two runs writing the same listing at once: both succeed, and the listing is one run's whole
// listing (before, one of them could fail with "No such file or directory" while the other's
// listing vanished).
TEST_F(HeadlessFileSafetyTest, TwoRunsWritingOneListingAtOnceBothSucceed) {
  const QString listing = dir_.filePath("out.lst");
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    QProcess runs[2];
    for (QProcess& run : runs)
      run.start(DriverPath(), {"--uc", "812", "--source", source_, "--listing", listing});
    for (QProcess& run : runs) {
      ASSERT_TRUE(run.waitForFinished(120000));
      EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    const std::string text = benchtest::ReadText(listing);
    EXPECT_NE(text.find("main    bra  main"), std::string::npos) << text;
    EXPECT_TRUE(
        QDir(dir_.path()).entryList({".murgo-tmp-*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

// A copy left beside a file by a save that did not finish is told of on standard error when the
// run reads or writes that file, and the run goes on.
TEST_F(HeadlessFileSafetyTest, ACopyLeftByAnUnfinishedSaveIsToldOf) {
  const std::string source = source_.toStdString();
  const std::string listing = Path("out.lst");
  for (const std::string& file : {source, listing})
    ASSERT_TRUE(benchtest::WriteText(QString::fromStdString(file + ".murgo-bak"), "old"));
  const ToolRun run = benchtest::RunTool(
      DriverPath(), {"--uc", "812", "--source", source_, "--listing", QString::fromStdString(listing)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& file : {source, listing}) {
    EXPECT_NE(run.err.find("murgo-headless: an earlier save of " + file +
                           " did not finish; its old content is in " + file + ".murgo-bak\n"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(benchtest::ReadText(QString::fromStdString(listing + ".murgo-bak")), "old");
}

}  // namespace

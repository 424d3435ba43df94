// murgo-headless brings up no window system and links no widget library: with no display and a
// platform plugin that does not exist it still assembles, runs and writes its listing with the
// PC marker (a program that started a widget application would stop at once).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;

class HeadlessWindowFreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath()))
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

// Sets environment variables for the life of the object, then puts the old values back.
class EnvironmentChange {
 public:
  void Set(const char* name, const QByteArray& value) {
    Remember(name);
    qputenv(name, value);
  }
  void Unset(const char* name) {
    Remember(name);
    qunsetenv(name);
  }
  ~EnvironmentChange() {
    for (const auto& [name, value, had] : saved_) {
      if (had) {
        qputenv(name, value);
      } else {
        qunsetenv(name);
      }
    }
  }

 private:
  void Remember(const char* name) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
  }
  struct Saved {
    const char* name;
    QByteArray value;
    bool had;
  };
  std::vector<Saved> saved_;
};

TEST_F(HeadlessWindowFreeTest, RunsWithoutDisplayOrPlatformPlugin) {
  const QString source = dir_.filePath("loop.asm");
  ASSERT_TRUE(benchtest::WriteText(source,
                                   "        org  $4000\n"
                                   "start   ldaa #1\n"
                                   "        bra  start\n"
                                   "        org  $FFFE\n"
                                   "        fdb  start\n"));
  const QString listing = dir_.filePath("loop.lst");
  benchtest::ToolRun run;
  {
    EnvironmentChange environment;
    environment.Set("QT_QPA_PLATFORM", "no-such-platform");
    environment.Unset("DISPLAY");
    environment.Unset("WAYLAND_DISPLAY");
    run = benchtest::RunTool(DriverPath(), {"--uc", "712", "--source", source, "--steps", "3",
                                            "--listing", listing, "--dump-regs"});
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Assembly successful\nRan 3 steps\nPC=$4002 ", 0), 0u) << run.out;
  // The run left the PC marker on the line of the next instruction.
  EXPECT_NE(benchtest::ReadText(listing).find("$4002 \u00BB20FC"), std::string::npos)
      << benchtest::ReadText(listing);
}

TEST_F(HeadlessWindowFreeTest, LinksNoWidgetLibrary) {
  QFile driver(DriverPath());
  ASSERT_TRUE(driver.open(QIODevice::ReadOnly));
  // The names of the shared libraries a program needs stand in its dynamic string table.
  const QByteArray image = driver.readAll();
  EXPECT_TRUE(image.contains("libQt6Core.so"));
  EXPECT_FALSE(image.contains("libQt6Widgets.so"));
  EXPECT_FALSE(image.contains("libQt6PrintSupport.so"));
}

}  // namespace

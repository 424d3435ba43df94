// murgo-headless with oscilloscope files: the scopes are sampled during the run at their periods
// of simulated time, and --dump-scope prints what their charts hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <set>
#include <sstream>

#include "iodevices/scope_file.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using DriverRun = benchtest::ToolRun;

DriverRun RunDriver(const QStringList& arguments, const QString& folder) {
  return benchtest::RunTool(DriverPath(), arguments, folder);
}

// A failed open ends this helper and marks the test as failed, but the caller still goes on with
// the path.
void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Port A counts up with a pause between counts: PA0 toggles every count, PA1 every second one.
constexpr const char* kToggler =
    "        org $F000\r\n"
    "main    movb #$FF,$02\r\n"
    "loop    inc $00\r\n"
    "        ldab #10\r\n"
    "dly     dbne b,dly\r\n"
    "        bra loop\r\n"
    "        org $FFFE\r\n"
    "        fdb main\r\n";

// The values of each "CHn:" line.
std::map<int, std::vector<std::string>> DumpedTraces(const std::string& out) {
  // The key is the channel number alone, so lines of two scopes would run together under one
  // channel. A caller with two scopes has to cut the output apart first.
  std::map<int, std::vector<std::string>> traces;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // With two scopes a line begins with its scope's file name.
    const std::size_t channel = line.find("CH");
    if (channel == std::string::npos) continue;
    std::istringstream words(line.substr(channel));
    std::string label;
    words >> label;
    // For the label "CH0:" the text from position 2 is "0:", and stoi stops at the colon, giving
    // 0.
    auto& values = traces[std::stoi(label.substr(2))];
    for (std::string value; words >> value;) values.push_back(value);
  }
  return traces;
}

class HeadlessScopeTest : public ::testing::Test {
 protected:
  // The source is written anew for each test, after the check that the program exists. A skip
  // leaves before any file is made.
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath()))
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
    source_ = dir_.filePath("toggle.asm");
    QFile file(source_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kToggler);
  }
  // Writes a scope file with channels 0 and 1 on PA0 and PA1 and returns its path, so it can stand
  // directly in an argument list. The other channels keep their defaults. The period is in
  // microseconds of simulated time.
  QString ScopeFile(const char* name, std::uint32_t analog, std::uint32_t period) {
    ScopeChannels channels = DefaultScopeChannels();
    channels[0] = {"PA0", 0x00, 0x01, kScopeColors[0], 1};
    channels[1] = {"PA1", 0x00, 0x02, kScopeColors[1], 1};
    ScopeSettings settings;
    settings.analogMode = analog;
    settings.samplePeriod = period;
    const QString path = dir_.filePath(name);
    WriteBytes(path, EncodeScopeFile(channels, settings));
    return path;
  }
  QTemporaryDir dir_;
  QString source_;
};

TEST_F(HeadlessScopeTest, TheScopesAreSampledDuringTheRun) {
  const DriverRun run =
      RunDriver({"--uc", "812", "--source", source_, "--scp", ScopeFile("volts.scp", 1, 1),
                 "--scp", ScopeFile("lanes.scp", 0, 2), "--steps", "400", "--dump-scope"},
                dir_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The two scopes' lines come one after the other, each for channels 0 and 1, each named by
  // its scope's file.
  std::vector<std::string> order;
  std::istringstream lines(run.out);
  // The blank before CH matters: with two scopes the file name comes first, as in "volts.scp
  // CH0:". The part before the colon is kept to check both names and order.
  for (std::string line; std::getline(lines, line);)
    if (line.find(" CH") != std::string::npos) order.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(order, (std::vector<std::string>{"volts.scp CH0", "volts.scp CH1", "lanes.scp CH0",
                                             "lanes.scp CH1"}))
      << run.out;

  // Finds the first CH1 line and then the next CH0, which belongs to the second scope. The cut
  // falls after that line's file name, so the first part ends in "lanes.scp " without a channel,
  // which DumpedTraces skips.
  const std::size_t second = run.out.find("CH0:", run.out.find("CH1:"));
  const auto volts = DumpedTraces(run.out.substr(0, second));
  const auto lanes = DumpedTraces(run.out.substr(second));
  // Analog mode gives voltages near 0 and 5, with channel 1 drawn 0.05 inside them. The other mode
  // gives each channel its own lane, 2 high and 3 apart: 9.50 to 11.50 and 6.50 to 8.50.
  const std::set<std::string> expected[] = {{"0.00", "5.00"}, {"0.05", "4.95"},
                                            {"9.50", "11.50"}, {"6.50", "8.50"}};
  const std::vector<std::string>* traces[] = {&volts.at(0), &volts.at(1), &lanes.at(0),
                                              &lanes.at(1)};
  for (int k = 0; k < 4; ++k) {
    // Comparing sets checks two things at once: both levels were seen, so the pin did toggle, and
    // no value in between turned up.
    const std::set<std::string> seen(traces[k]->begin(), traces[k]->end());
    EXPECT_EQ(seen, expected[k]) << k << "\n" << run.out;
  }
  // Every 1 us and every 2 us of the same run.
  EXPECT_GT(volts.at(0).size(), 100u);
  // The run must be short enough not to overfill a chart, which holds 500 samples. Otherwise the
  // first scope would lose samples and the comparison of the two counts below would not hold.
  EXPECT_LE(volts.at(0).size(), 500u);
  // Twice the period gives half the samples. The margin of 1 allows for an odd count and for where
  // the first sample falls.
  EXPECT_NEAR(static_cast<double>(lanes.at(0).size()), volts.at(0).size() / 2.0, 1.0);
}

// At one sample per microsecond 3000 steps give more samples than fit, so a count of exactly 500
// shows that the chart stops growing.
TEST_F(HeadlessScopeTest, AChartHoldsTheLast500Samples) {
  const DriverRun run = RunDriver({"--uc", "812", "--source", source_, "--scp",
                                   ScopeFile("volts.scp", 1, 1), "--steps", "3000", "--dump-scope"},
                                  dir_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(DumpedTraces(run.out).at(0).size(), 500u);
}

TEST_F(HeadlessScopeTest, FilesAndRefusals) {
  const QString made = dir_.filePath("new.SCP");
  ASSERT_EQ(RunDriver({"--new-file", made}, dir_.path()).exitCode, 0);
  EXPECT_EQ(ReadBytes(made).size(), 144);
  const QString copy = dir_.filePath("copy.scp");
  // The period of 50 differs from the other tests' values and has to survive the reading and
  // writing, as the bytes are compared in full.
  ASSERT_EQ(RunDriver({"--resave", ScopeFile("a.scp", 0, 50), copy}, dir_.path()).exitCode, 0);
  EXPECT_EQ(ReadBytes(copy), ReadBytes(dir_.filePath("a.scp")));

  const QString bad = dir_.filePath("bad.scp");
  // Three bytes, against the 144 of a complete file, so the reader runs out of data. The run must
  // stop with exit code 2 instead of going on without the scope.
  WriteBytes(bad, {0x03, 'P', 'A'});
  const DriverRun refused =
      RunDriver({"--uc", "812", "--source", source_, "--scp", bad, "--dump-scope"}, dir_.path());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("ends early"), std::string::npos) << refused.err;

  const QString scope = ScopeFile("b.scp", 1, 10);
  // The limit counts the arguments, not different files: the same valid file given three times is
  // refused as well.
  const DriverRun three = RunDriver(
      {"--uc", "812", "--source", source_, "--scp", scope, "--scp", scope, "--scp", scope},
      dir_.path());
  EXPECT_EQ(three.exitCode, 2);
  EXPECT_NE(three.err.find("at most two --scp files"), std::string::npos) << three.err;
}

}  // namespace

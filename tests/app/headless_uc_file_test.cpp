// murgo-headless --uc-file: a microcomputer file opened as File/Open opens it, its part, run
// options, View Box and Break/Scan points in effect for the run, its oscilloscope companion
// sampled, and --set changing its options as the Run Mode dialog does. Also the file commands
// on the part of --uc.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/uc_file.h"
#include "iodevices/io_file.h"
#include "iodevices/scope_file.h"
#include "tests/app/support/profile_settings.h"
#include "tests/engine/support/tool_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::ReadText;
using benchtest::ToolRun;

ToolRun RunDriver(const QStringList& arguments) {
  return benchtest::RunTool(DriverPath(), arguments);
}

std::vector<std::uint8_t> ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Counts A up on port A of the MC68HC711E9; it reads a RAM byte it never wrote on the way.
constexpr const char* kCounter =
    "PORTA   equ  $1000\n"
    "        org  $D000\n"
    "main    lds  #$01FF\n"
    "        ldab $0080\n"
    "        clra\n"
    "loop    inca\n"
    "        staa PORTA\n"
    "        bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

class HeadlessUcFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath()))
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
    source_ = dir_.filePath("prog.asm");
    ASSERT_TRUE(benchtest::WriteText(source_, kCounter));
  }
  // A new microcomputer file of the driver for code, read back as a record.
  UcFile NewUcFile(const char* code) {
    const QString path = dir_.filePath("new.uc");
    EXPECT_EQ(RunDriver({"--uc", code, "--new-file", path}).exitCode, 0);
    const std::optional<UcFile> file = DecodeUcFile(ReadBytes(path));
    EXPECT_TRUE(file.has_value());
    return file.value_or(UcFile{});
  }
  // prog.uc for the MC68HC711E9: a break point at loop, A in the View Box, no halt on a read
  // of unwritten RAM, no cycle or instruction lines in the log.
  QString CounterUcFile(std::uint32_t logRecord) {
    UcFile file = NewUcFile("711");
    file.breakScanPoints = {"loop"};
    file.viewBox = {{"A", "h"}};
    file.haltOnUninitializedRamRead = 0;
    file.cycleView = 0;
    file.instructionView = 0;
    file.logRecord = logRecord;
    file.instructionsPerUpdate = 5;
    const QString path = dir_.filePath("prog.uc");
    EXPECT_TRUE(WriteBytes(path, EncodeUcFile(file)));
    return path;
  }
  QTemporaryDir dir_;
  QString source_;
};

TEST_F(HeadlessUcFileTest, ANewMicrocomputerFileIsForThePartOfUc) {
  for (const char* code : {"711", "8", "612"}) {
    EXPECT_EQ(NewUcFile(code).microcomputerCode, std::stoul(code)) << code;
  }
  // Without --uc the program's default part.
  const QString path = dir_.filePath("default.uc");
  ASSERT_EQ(RunDriver({"--new-file", path}).exitCode, 0);
  EXPECT_EQ(DecodeUcFile(ReadBytes(path))->microcomputerCode, 812u);
  const ToolRun refused = RunDriver({"--uc", "999", "--new-file", path});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("microcomputer code 999 is not available"), std::string::npos);
}

// murgo-headless has no profile: it starts as the desktop does with a new one.
TEST_F(HeadlessUcFileTest, ANewMicrocomputerFileHoldsANewProfilesSettings) {
  for (const char* code : {"711", "812"}) {
    EXPECT_EQ(uctest::ProfileSettingsOf(NewUcFile(code)), uctest::NewProfileSettings()) << code;
  }
}

TEST_F(HeadlessUcFileTest, ResaveKeepsTheKeypadBounceTime) {
  const QString made = dir_.filePath("keys.io");
  ASSERT_EQ(RunDriver({"--new-file", made}).exitCode, 0);
  std::optional<IoFileContents> contents = DecodeIoFile(ReadBytes(made));
  ASSERT_TRUE(contents.has_value());
  contents->bounceTime = 5000;
  ASSERT_TRUE(WriteBytes(made, EncodeIoFile(contents->devices, contents->keyStates, 5000)));
  for (const QStringList& part : {QStringList{}, QStringList{"--uc", "711"}}) {
    const QString copy = dir_.filePath("copy.io");
    const ToolRun run = RunDriver(part + QStringList{"--resave", made, copy});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<IoFileContents> resaved = DecodeIoFile(ReadBytes(copy));
    ASSERT_TRUE(resaved.has_value());
    EXPECT_EQ(resaved->bounceTime, 5000u) << part.join(' ').toStdString();
  }
}

TEST_F(HeadlessUcFileTest, TheFilesBreakPointStopsTheRunOnItsPart) {
  const ToolRun run = RunDriver({"--uc-file", CounterUcFile(0), "--source", source_, "--steps",
                                 "100", "--dump-regs"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A 6811 run (the file's part) past the unwritten RAM read (the file's option), stopped at the
  // break point on loop before its first pass.
  EXPECT_EQ(run.out.substr(0, run.out.find("PC=")),
            "Assembly successful\nStopped after 3 steps: Read breakpoint at address 0xD006.\n");
  EXPECT_NE(run.out.find("PC=$D006 SP=$01FF"), std::string::npos) << run.out;
}

TEST_F(HeadlessUcFileTest, ScanModeLogsTheViewBoxAndRunsOn) {
  const QString log = dir_.filePath("run.log");
  const ToolRun run =
      RunDriver({"--uc-file", CounterUcFile(0), "--source", source_, "--steps", "31", "--log",
                 log, "--set", "break-mode=0", "--dump-regs"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("PC=")), "Assembly successful\nRan 31 steps\n");
  // Every pass through loop adds the View Box line: A before its inca.
  const std::string text = ReadText(log);
  EXPECT_NE(text.find("A=$00 \nA=$01 \nA=$02 \n"), std::string::npos) << text;
}

TEST_F(HeadlessUcFileTest, LogRecordWritesTheViewBoxAtEveryUpdate) {
  const QString log = dir_.filePath("run.log");
  const auto viewBoxLines = [&](std::uint32_t logRecord, QStringList more = {}) {
    const ToolRun run =
        RunDriver(QStringList{"--uc-file", CounterUcFile(logRecord), "--source", source_,
                              "--steps", "20", "--log", log, "--set", "break-mode=0", "--set",
                              "halt-on-error=1"} +
                  more);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadText(log);
    std::size_t lines = 0;
    for (std::size_t at = text.find("A=$"); at != std::string::npos; at = text.find("A=$", at + 1))
      ++lines;
    return lines;
  };
  const std::size_t scanOnly = viewBoxLines(0);
  // Twenty steps at five instructions an update: four more lines.
  EXPECT_EQ(viewBoxLines(1), scanOnly + 4);
  // The Simulation Speed set on the command line in place of the file's.
  EXPECT_EQ(viewBoxLines(1, {"--set", "speed=10"}), scanOnly + 2);
  EXPECT_EQ(viewBoxLines(1, {"--set", "speed=1"}), scanOnly + 20);
}

TEST_F(HeadlessUcFileTest, SetOverridesTheFilesOptions) {
  const ToolRun run =
      RunDriver({"--uc-file", CounterUcFile(0), "--source", source_, "--steps", "100", "--set",
                 "halt-on-unwritten-ram-read=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "Assembly successful\n"
            "Stopped after 2 steps:  Read from uninitialized RAM address 0x0080.\n");
}

TEST_F(HeadlessUcFileTest, TheOscilloscopeBesideTheFileIsSampled) {
  ScopeChannels channels = DefaultScopeChannels();
  channels[0] = {"PA6", 0x1000, 0x40, kScopeColors[0], 1};
  ScopeSettings settings;
  settings.samplePeriod = 1;
  ASSERT_TRUE(WriteBytes(dir_.filePath("prog.scp"), EncodeScopeFile(channels, settings)));
  const ToolRun run = RunDriver({"--uc-file", CounterUcFile(0), "--source", source_, "--steps",
                                 "100", "--set", "break-mode=0", "--dump-scope"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nCH0:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Scope: none"), std::string::npos) << run.out;
}

TEST_F(HeadlessUcFileTest, ARefusedFileEndsTheRunWithTheReadersMessage) {
  const QString bad = dir_.filePath("bad.uc");
  ASSERT_TRUE(benchtest::WriteText(bad, "not a microcomputer file"));
  const ToolRun run = RunDriver({"--uc-file", bad, "--source", source_});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("The microcomputer file " + bad.toStdString() + " was not opened"),
            std::string::npos)
      << run.err;
  const ToolRun missing = RunDriver({"--uc-file", dir_.filePath("none.uc"), "--source", source_});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("Cannot open the microcomputer file"), std::string::npos);
}

}  // namespace

// The shc08 comparison programs through murgo-headless. The bytes that sdas6808 and sdld6808
// make of each program of data/shc08, given to the driver as FCB lines and run with --uc 8 and
// --uc 708 up to the final self-branch, end with the registers, cycles and RAM that the engine
// gives them in-process on the same part; the programs whose results do not rest on shc08's
// departures from the manual (see shc08_compare_test) also end with shc08's registers and RAM.
// A program in this assembler's own syntax ends as shc08 ends on the S19 that the driver
// writes. Skipped when the driver or an outside tool is missing.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/memory.h"
#include "tests/engine/support/tool_runs.h"
#include "tests/hc08/support/hc08_machine.h"
#include "tests/hc08/support/shc08_runs.h"

namespace {

using benchtest::DriverPath;
using benchtest::RunTool;
using benchtest::ToolRun;
using hc08test::CpuState;
using hc08test::StateText;

constexpr std::uint32_t kRamFirst = 0x0050;
constexpr std::uint32_t kRamLast = 0x044F;
constexpr unsigned kMaxSteps = 40000;

// The image as this assembler's source: ORG and FCB lines of up to 16 bytes.
std::string FcbSource(const std::vector<benchtest::Bytes>& image) {
  std::string source;
  char piece[32];
  for (const benchtest::Bytes& record : image) {
    std::snprintf(piece, sizeof piece, "       org  $%04X\n", record.address);
    source += piece;
    for (std::size_t k = 0; k < record.bytes.size(); ++k) {
      std::snprintf(piece, sizeof piece, "%s$%02X", k % 16 == 0 ? "       fcb  " : ",",
                    record.bytes[k]);
      source += piece;
      if (k % 16 == 15 || k + 1 == record.bytes.size()) source += "\n";
    }
  }
  return source;
}

struct DriverRun {
  CpuState state;
  unsigned cycles = 0;
  std::vector<std::uint8_t> ram;
};

// "PC=$8000 SP=$00FF H=$00 X=$00 A=$00 CCR=$68 CYCLES=0" and "$0050: 00 01 ..." lines.
bool ReadDriverOutput(const std::string& out, DriverRun& run) {
  const std::size_t at = out.find("PC=$");
  unsigned h = 0, x = 0;
  CpuState& s = run.state;
  if (at == std::string::npos ||
      std::sscanf(out.c_str() + at, "PC=$%x SP=$%x H=$%x X=$%x A=$%x CCR=$%x CYCLES=%u", &s.pc,
                  &s.sp, &h, &x, &s.a, &s.ccr, &run.cycles) != 7) {
    return false;
  }
  s.hx = h * 256 + x;
  run.ram.assign(kRamLast + 1 - kRamFirst, 0);
  std::size_t filled = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    unsigned address = 0;
    if (std::sscanf(line.c_str(), "$%4x:", &address) != 1 || address < kRamFirst) continue;
    std::istringstream bytes(line.substr(6));
    for (std::string b; bytes >> b && address <= kRamLast; ++address, ++filled) {
      run.ram[address - kRamFirst] = static_cast<std::uint8_t>(std::stoul(b, nullptr, 16));
    }
  }
  return filled == run.ram.size();
}

// The source run by the driver for `steps` instructions with the registers and RAM dumped.
DriverRun RunDriver(const char* code, const QString& source, unsigned steps,
                    const QString& s19 = "") {
  char range[32];
  std::snprintf(range, sizeof range, "$%04X:$%04X", kRamFirst, kRamLast);
  QStringList arguments = {"--uc", code, "--source", source, "--steps", QString::number(steps),
                           "--dump-regs", "--dump-mem", range};
  if (!s19.isEmpty()) arguments << "--s19" << s19;
  const ToolRun run = RunTool(DriverPath(), arguments);
  DriverRun result;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Ran " + std::to_string(steps) + " steps"), std::string::npos)
      << run.out.substr(0, 2000);
  EXPECT_TRUE(ReadDriverOutput(run.out, result)) << run.out.substr(0, 2000);
  return result;
}

struct EngineRun {
  unsigned steps = 0;
  DriverRun end;
};

// The image on the part's set-up in-process, up to the step that leaves PC where it was.
EngineRun RunInProcess(hc08test::Bench part, const std::vector<benchtest::Bytes>& image) {
  hc08test::Hc08Machine machine(part);
  hc08test::PlaceImage(machine, image);
  EngineRun run;
  for (std::uint32_t pc = ~0u; run.steps < kMaxSteps && machine.Registers().PC != pc;
       ++run.steps) {
    pc = machine.Registers().PC;
    run.end.cycles += machine.Step().cycles;
  }
  run.end.state = hc08test::StateOf(machine.Registers());
  for (std::uint32_t a = kRamFirst; a <= kRamLast; ++a) run.end.ram.push_back(ReadRamRaw(a));
  return run;
}

class Shc08DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists(DriverPath())) {
      GTEST_SKIP() << "murgo-headless is not built at " << DriverPath().toStdString();
    }
    for (const char* tool : {"sdas6808", "sdld6808", "shc08"}) {
      if (!benchtest::HaveTool(tool)) {
        GTEST_SKIP() << tool << " (packages sdcc, sdcc-ucsim) is not installed";
      }
    }
    ASSERT_TRUE(dir_.isValid());
  }
  // shc08 on dir/NAME.ihx, stepped or run to a breakpoint as the plan says.
  hc08test::Shc08Result RunShc08(const QString& name, hc08test::Shc08Plan plan) {
    plan.first = kRamFirst;
    plan.last = kRamLast;
    std::string error;
    hc08test::Shc08Result result = hc08test::RunShc08(dir_.path(), name, plan, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(result.steps.empty());
    return result;
  }
  QTemporaryDir dir_;
};

class Shc08DriverProgramTest
    : public Shc08DriverTest,
      public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// arith keeps DAA results, stack the SP after RSP on page 1 and the CCR inside an SWI handler,
// where shc08 departs from the manual.
bool EndsAsShc08(const QString& program) { return program == "modes" || program == "branches"; }

TEST_P(Shc08DriverProgramTest, EndsAsInProcessAndAsShc08) {
  const auto [program, code] = GetParam();
  const QString name = program;
  ASSERT_TRUE(QFile::copy(QString(MURGO_TEST_DATA) + "/shc08/" + name + ".s",
                          dir_.filePath(name + ".s")));
  ASSERT_EQ(hc08test::AssembleWithSdas(dir_.path(), name), "");
  const auto image = hc08test::ReadIntelHex(benchtest::ReadText(dir_.filePath(name + ".ihx")));
  ASSERT_TRUE(image.has_value());
  const EngineRun reference = RunInProcess(
      std::string(code) == "8" ? hc08test::Bench::kAB32 : hc08test::Bench::kXL36, *image);
  ASSERT_LT(reference.steps, kMaxSteps) << "the program never reached its final self-branch";

  ASSERT_TRUE(benchtest::WriteText(dir_.filePath(name + ".asm"), FcbSource(*image)));
  const DriverRun ours = RunDriver(code, dir_.filePath(name + ".asm"), reference.steps);
  EXPECT_EQ(StateText(ours.state), StateText(reference.end.state));
  EXPECT_EQ(ours.cycles, reference.end.cycles);
  EXPECT_TRUE(ours.ram == reference.end.ram);
  if (!EndsAsShc08(name)) return;

  const auto stop =
      hc08test::ListedLabelAddress(benchtest::ReadText(dir_.filePath(name + ".lst")), "done");
  ASSERT_TRUE(stop.has_value());
  hc08test::Shc08Plan plan;
  plan.stopAt = stop;
  const hc08test::Shc08Result theirs = RunShc08(name, plan);
  ASSERT_FALSE(theirs.steps.empty());
  EXPECT_EQ(StateText(ours.state), StateText(theirs.steps.back().state));
  hc08test::ExpectSameMemory(ours.ram, theirs.memory, kRamFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Shc08DriverProgramTest,
    ::testing::Combine(::testing::Values("arith", "modes", "branches", "stack"),
                       ::testing::Values("8", "708")),
    [](const auto& info) {
      return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
    });

TEST_F(Shc08DriverTest, ThisAssemblersBytesEndAsShc08Ends) {
  constexpr unsigned kSteps = 3000;  // well past the final self-branch
  ASSERT_TRUE(QFile::copy(QString(MURGO_TEST_DATA) + "/shc08/sort_sum.asm",
                          dir_.filePath("sort_sum.asm")));
  const DriverRun ours =
      RunDriver("8", dir_.filePath("sort_sum.asm"), kSteps, dir_.filePath("sort_sum.s19"));
  const auto image = hc08test::ReadS19(benchtest::ReadText(dir_.filePath("sort_sum.s19")));
  ASSERT_TRUE(image.has_value());
  ASSERT_TRUE(benchtest::WriteText(dir_.filePath("sort_sum.ihx"), hc08test::IntelHexOf(*image)));

  hc08test::Shc08Plan plan;
  plan.steps = kSteps + 1;  // the first step only loads the reset vector
  const hc08test::Shc08Result theirs = RunShc08("sort_sum", plan);
  ASSERT_EQ(theirs.steps.size(), kSteps);
  EXPECT_EQ(StateText(ours.state), StateText(theirs.steps.back().state));
  hc08test::ExpectSameMemory(ours.ram, theirs.memory, kRamFirst);
  // The eight bytes at $0100 sorted.
  ASSERT_EQ(ours.ram.size(), kRamLast + 1 - kRamFirst);
  for (std::uint32_t a = 0x0101; a < 0x0108; ++a) {
    EXPECT_LE(ours.ram[a - 1 - kRamFirst], ours.ram[a - kRamFirst]) << a;
  }
}

}  // namespace

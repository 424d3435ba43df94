// The engine's output with no window at all: a recording output takes what a short program's
// steps report (log lines, PC marker moves, port changes) and nothing when there is nothing to
// report.
#include "engine/engine_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_reset.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

// Stores what the engine reports so that tests can compare it afterwards. Callbacks that these
// scenarios should not trigger share the counter named other, which a test can then expect to be
// zero.
struct RecordingOutput final : EngineOutput {
  struct Piece {
    // An owned copy, since the string_view passed to LogPiece need not outlive the call.
    std::string text;
    LogColor color;
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> pieces;
  std::vector<std::uint32_t> markerMoves;  // the PC of each
  std::vector<bool> lanesOpened;
  std::vector<std::int32_t> hints;
  std::vector<std::size_t> runLinesShown;  // the count of each ShowRunLines
  int caretsToEnd = 0;
  int runRestarts = 0;
  int refreshes = 0;
  int resets = 0;
  int other = 0;

  void LogPiece(std::string_view text, LogColor color, bool) override {
    pieces.push_back({std::string(text), color});
  }
  void LogCaretToEnd() override { ++caretsToEnd; }
  void RunLogRestarted() override { ++runRestarts; }
  void ShowRunLines(const LogRing&, std::size_t count, std::string_view) override {
    runLinesShown.push_back(count);
  }
  void MovePcMarker(std::uint32_t pc, bool, bool openLane) override {
    markerMoves.push_back(pc);
    lanesOpened.push_back(openLane);
  }
  void FlushListingMarkers() override { ++other; }
  void RemoveRunToCursorMarkers() override { ++other; }
  void TerminalText(std::string_view, bool) override { ++other; }
  void TerminalBackspace() override { ++other; }
  void PortChanged(std::int32_t hint) override { hints.push_back(hint); }
  void RefreshView(RefreshedView) override { ++refreshes; }
  void SimulationReset() override { ++resets; }
};

// ldaa #$FF; staa $02 (DDRA); ldaa #$AA; staa $00 (PORTA); bra *
constexpr std::uint8_t kProgram[] = {0x86, 0xFF, 0x5A, 0x02, 0x86, 0xAA, 0x5A, 0x00, 0x20, 0xFE};
// Lies in the MC68HC812A4's EEPROM, which is why the program and the vector are written with
// StoreEeprom.
constexpr std::uint32_t kStart = 0xF000;

class EngineOutputTest : public ::testing::Test {
 protected:
  // The order matters. The output is attached after the part is selected but before
  // ResetSimulation, so the reset is recorded. The program and its vector, 0xF0 and 0x00, must be
  // in place before Cpu12Reset, which loads the PC from them.
  void SetUp() override {
    cpu12test::SelectFresh(kMc68hc812a4);
    SetEngineOutput(&output);
    for (std::uint32_t i = 0; i < sizeof kProgram; ++i) StoreEeprom(kStart + i, kProgram[i]);
    StoreEeprom(0xFFFE, kStart >> 8);
    StoreEeprom(0xFFFF, kStart & 0xFF);
    ResetSimulation();
    Cpu12Reset();
  }
  // The output is a member of the fixture and dies with it, so the engine must let go of the
  // pointer first.
  void TearDown() override { SetEngineOutput(nullptr); }

  // A failed ASSERT leaves this helper only, not the calling test, which carries on with its own
  // checks.
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) {
      ASSERT_EQ(ExecuteInstruction(), 1u);
      ASSERT_EQ(HasSimError(), 0u) << GetSimError();
    }
  }

  RecordingOutput output;
};

TEST_F(EngineOutputTest, TheResetIsReported) {
  // SetUp calls both ResetSimulation and Cpu12Reset, yet a single report is expected.
  EXPECT_EQ(output.resets, 1);
  ASSERT_EQ(GetRegPC(), kStart);
}

TEST_F(EngineOutputTest, StepsReportTraceLinesMarkerMovesAndPortChanges) {
  SetLogWindowOpen(true);
  SetListingWindowOpen(true);
  SetInstructionView(1);
  SetFollowPc(1);
  // Four steps run the two loads and two stores and stop before the branch.
  Step(4);

  ASSERT_EQ(output.pieces.size(), 4u);
  for (const RecordingOutput::Piece& piece : output.pieces) {
    EXPECT_EQ(piece.color, LogColor::kPurple);
    EXPECT_EQ(piece.text.rfind("0xF0", 0), 0u) << piece.text;
  }
  EXPECT_EQ(output.pieces[1].text, "0xF002  staa $02\n");
  // The marker shows the PC after the step, while the trace line names the instruction just
  // executed: the second step logs 0xF002 and moves the marker to 0xF004.
  EXPECT_EQ(output.markerMoves, (std::vector<std::uint32_t>{0xF002, 0xF004, 0xF006, 0xF008}));
  EXPECT_EQ(output.lanesOpened, std::vector<bool>(4, false));  // single steps: no lane
  // Needed because the loop below would pass on an empty list.
  ASSERT_FALSE(output.hints.empty());
  for (const std::int32_t hint : output.hints) EXPECT_EQ(hint, 0x0000);  // port A
  EXPECT_EQ(ReadIO(0x0000), 0xAA);
  EXPECT_EQ(output.other, 0);
}

TEST_F(EngineOutputTest, ARunsLinesAreShownWhenItEnds) {
  SetLogWindowOpen(true);
  SetInstructionView(1);
  StartRun(0, 5);
  EXPECT_EQ(output.caretsToEnd, 1);
  EXPECT_EQ(output.runRestarts, 1);
  int steps = 0;
  // The limit of 100 keeps the test from hanging if the run never stops by itself.
  while (IsRunning() && steps < 100) {
    ExecuteInstruction();
    ++steps;
  }
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(output.pieces.empty());  // the run's lines went into the ring
  EXPECT_EQ(output.runLinesShown, std::vector<std::size_t>{5});
  EXPECT_GE(output.refreshes, 2);  // the microcomputer window at the start and the end
}

TEST_F(EngineOutputTest, WithoutWindowsOnlyThePortChangesAreReported) {
  // The views are switched on but no window is open, so trace lines and marker moves must still be
  // held back.
  SetInstructionView(1);
  SetCycleView(1);
  SetFollowPc(1);
  Step(4);
  EXPECT_TRUE(output.pieces.empty());
  EXPECT_TRUE(output.markerMoves.empty());
  EXPECT_FALSE(output.hints.empty());
  EXPECT_EQ(output.other, 0);
}

// Does not use the fixture, so no output is attached. There is no reset either, so the PC is set
// by hand instead of coming from the vector.
TEST(EngineOutputDefault, AMachineWithoutOutputStepsWithNoWindowAtAll) {
  cpu12test::SelectFresh(kMc68hc812a4);
  EXPECT_EQ(GetFrontEndOutput(), nullptr);
  for (std::uint32_t i = 0; i < sizeof kProgram; ++i) StoreEeprom(kStart + i, kProgram[i]);
  SetRegPC(kStart);
  SetLogWindowOpen(true);
  SetListingWindowOpen(true);
  SetInstructionView(1);
  SetFollowPc(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(ReadIO(0x0000), 0xAA);
  EXPECT_EQ(GetFrontEndOutput(), nullptr);  // nothing made a window output
}

}  // namespace

#include "engine/execution.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/io_notify.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "engine/trace_text.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/char_format.h"
#include "tests/engine/support/log_window.h"
#include "tests/engine/support/step_machine.h"

namespace {

using steptest::Load;

// The last line written into the instruction history.
std::string LastHistoryLine() { return HistoryLineText(1); }

std::int32_t Countdown() { return static_cast<std::int32_t>(GetInstructionCountdown()); }

class ExecutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    steptest::SetUpCpu12Machine();
    ucDoc_.AddView(&ucView_);
    stackDoc_.AddView(&stackView_);
    RegisterUCDoc(&ucDoc_);
    RegisterStackDoc(&stackDoc_);
    SetRegPC(0x4000);
  }
  void TearDown() override {
    UnregisterUCDoc(nullptr);
    UnregisterStackDoc(nullptr);
  }

  // Steps while the run lasts, at most limit steps; the number of steps made.
  int RunToHalt(int limit = 200) {
    int steps = 0;
    while (IsRunning() && steps < limit) {
      ExecuteInstruction();
      ++steps;
    }
    return steps;
  }

  platform::Document ucDoc_;
  platform::Document stackDoc_;
  steptest::CountingView ucView_;
  steptest::CountingView stackView_;
};

// --- One step and its trace line --------------------------------------------------------------

struct TraceCase {
  const char* name;
  std::vector<std::uint8_t> program;  // at $4000
  const char* line;
};

class TraceLineTest : public ExecutionTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(TraceLineTest, StepWritesTheTraceLineIntoTheHistory) {
  const TraceCase& c = GetParam();
  enginetest::TestLogWindow log;
  for (std::size_t i = 0; i < c.program.size(); ++i) Load(0x4000 + i, {c.program[i]});
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(LastHistoryLine(), c.line);
  EXPECT_EQ(log.Text(), "");  // Instruction View off
}

INSTANTIATE_TEST_SUITE_P(
    Executors, TraceLineTest,
    ::testing::Values(
        TraceCase{"Load", {0x86, 0x12}, "0x4000  ldaa #$12\n"},
        TraceCase{"Store", {0x7A, 0x09, 0x00}, "0x4000  staa $0900\n"},
        TraceCase{"Call", {0x16, 0x50, 0x00}, "0x4000  jsr $5000\n"},
        TraceCase{"Prefixed", {0x18, 0x06}, "0x4000  aba \n"},
        TraceCase{"PostsAnError", {0x01}, "0x4000  err \n"},
        TraceCase{"Unimplemented", {0x02}, "0x4000  ???  error\n"},
        TraceCase{"PrefixFetchFails", {0x18}, "0x4000  ???  Memory error fetching Page2 opcode\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecutionTest, InstructionViewWritesTheTraceLineInPurpleAtTheLogCaret) {
  enginetest::TestLogWindow log;
  SetInstructionView(1);
  Load(0x4000, {0x86, 0x12, 0xA7});
  ExecuteInstruction();
  ExecuteInstruction();
  EXPECT_EQ(log.Text(), "0x4000  ldaa #$12\n0x4002  nop \n");
  for (const enginetest::TextRun& run : log.Runs()) {
    EXPECT_EQ(run.color, kColorPurple) << run.text;
    EXPECT_FALSE(run.bold) << run.text;
  }
}

TEST_F(ExecutionTest, WithoutALogWindowNoTraceLineIsMade) {
  Load(0x4000, {0x86, 0x12});
  ExecuteInstruction();
  for (const std::string& line : Engine().logAndHistory.instructionHistory) EXPECT_EQ(line, "");
  EXPECT_EQ(GetRegA(), 0x12);
}

TEST_F(ExecutionTest, StepFetchesDispatchesAndCounts) {
  Load(0x4000, {0x86, 0x12, 0x7A, 0x09, 0x00});
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(GetRegIR(), 0x86u);
  EXPECT_EQ(GetRegPC(), 0x4002u);
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(steptest::Peek(0x0900), 0x12);
  EXPECT_EQ(GetCycleCounter(), 4u);
  EXPECT_EQ(HasSimError(), 0u) << GetSimError();
}

TEST_F(ExecutionTest, PrefixedOpcodeRunsFromPage2WithTheWholeOpcodeInIr) {
  Load(0x4000, {0x18, 0x06});
  SetRegA(0x10);
  SetRegB(0x22);
  ExecuteInstruction();
  EXPECT_EQ(GetRegIR(), 0x1806u);
  EXPECT_EQ(GetRegPC(), 0x4002u);
  EXPECT_EQ(GetRegA(), 0x32);
}

TEST_F(ExecutionTest, FailedPrefixFetchExecutesNothingAndKeepsItsWarningClass) {
  Load(0x4000, {0x18});  // $4001 is unprogrammed
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(GetOperandText().ToString(), "Memory error fetching Page2 opcode\n");
  EXPECT_EQ(GetRegIR(), 0x18u);
  EXPECT_EQ(GetRegPC(), 0x4001u);
  EXPECT_EQ(GetSimError(), "1Read from unprogrammed ROM address 0x4001.\n");
}

TEST_F(ExecutionTest, ErrorOfAnExecutorDoesNotStopTheStepOrTheRun) {
  Load(0x4000, {0x01, 0xA7});
  StartRun(0, -1);
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(GetSimError(), steptest::kTestErrorText);
  EXPECT_EQ(IsRunning(), 1u);
  EXPECT_EQ(GetRegPC(), 0x4001u);
}

struct FailedFetchCase {
  const char* name;
  std::uint32_t pc;
  const char* message;
};

class FailedFetchTest : public ExecutionTest,
                        public ::testing::WithParamInterface<FailedFetchCase> {};

// The run would otherwise fetch the same opcode for ever: it ends, and the reason is reported
// whatever the Halt on Error classes say.
TEST_P(FailedFetchTest, EndsTheRunWithItsMessage) {
  const FailedFetchCase& c = GetParam();
  enginetest::TestLogWindow log;
  SetRegPC(c.pc);
  SetRegIR(0x55);
  StartRun(0, -1);
  const int updates = ucView_.updates;
  EXPECT_EQ(ExecuteInstruction(), 0u);
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_GT(ucView_.updates, updates);
  EXPECT_EQ(GetSimError(), c.message);
  EXPECT_EQ(GetRegPC(), c.pc);
  EXPECT_EQ(GetRegIR(), 0x55u);
  EXPECT_EQ(LastHistoryLine(), "");
}

TEST_P(FailedFetchTest, SingleStepReportsItToo) {
  const FailedFetchCase& c = GetParam();
  SetRegPC(c.pc);
  EXPECT_EQ(ExecuteInstruction(), 0u);
  EXPECT_EQ(GetSimError(), c.message);
  EXPECT_EQ(IsRunning(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FailedFetchTest,
    ::testing::Values(
        FailedFetchCase{"UnprogrammedRom", 0x5000, " Read from unprogrammed ROM address 0x5000.\n"},
        FailedFetchCase{"UninitializedRam", 0x0900,
                        " Read from uninitialized RAM address 0x0900.\n"},
        FailedFetchCase{"Undefined", 0x0400, "Read from undefined address 0x0400.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Run control ------------------------------------------------------------------------------

TEST_F(ExecutionTest, StartRunSetsTheRunState) {
  enginetest::TestLogWindow log;
  log.Clear();
  FormatBreakMessage("Read breakpoint at address 0x%04X.\n", 0x0800);
  SetRegSP(0x0B00);
  StartRun(1, 7);
  EXPECT_EQ(IsRunning(), 1u);
  EXPECT_EQ(GetStepOutSp(), 0x0B00u);
  EXPECT_EQ(Countdown(), 7);
  EXPECT_EQ(HasBreakMessage(), 0u);
  EXPECT_EQ(ucView_.updates, 1);
  StartRun(0, -1);
  EXPECT_EQ(GetStepOutSp(), kNoStepOutLimit);
  EXPECT_EQ(Countdown(), -1);
}

TEST_F(ExecutionTest, HaltSimulationEndsTheRunAndForgetsTheLimits) {
  StartRun(1, 5);
  HaltSimulation();
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(Countdown(), -1);
  EXPECT_EQ(GetStepOutSp(), kNoStepOutLimit);
  EXPECT_EQ(ucView_.updates, 2);

  // A plain step of a return afterwards is not taken for the end of a Step Out.
  Load(0x4000, {0x3D});
  SetRegSP(0x0BFE);
  const int updates = ucView_.updates;
  ExecuteInstruction();
  EXPECT_EQ(ucView_.updates, updates);
  EXPECT_EQ(stackView_.updates, 0);
}

TEST_F(ExecutionTest, StopRunningDoesNotRefresh) {
  StartRun(1, 5);
  StopRunning();
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(GetStepOutSp(), kNoStepOutLimit);
  EXPECT_EQ(Countdown(), -1);
  EXPECT_EQ(ucView_.updates, 1);  // StartRun's only
}

TEST_F(ExecutionTest, AFewExecutesExactlyThatManyInstructions) {
  Load(0x4000, {0xA7, 0xA7, 0xA7, 0xA7, 0xA7});
  StartRun(0, 3);
  EXPECT_EQ(RunToHalt(), 3);
  EXPECT_EQ(GetRegPC(), 0x4003u);
  EXPECT_EQ(Countdown(), -1);
  EXPECT_EQ(stackView_.updates, 1);
}

TEST_F(ExecutionTest, AFewWithCountZeroRunsUntilStopped) {
  for (std::uint32_t a = 0x4000; a < 0x4040; ++a) Load(a, {0xA7});
  StartRun(0, 0);
  EXPECT_EQ(RunToHalt(50), 50);
  EXPECT_EQ(IsRunning(), 1u);
}

// --- Steps until something must be reported ------------------------------------------------

struct BatchCase {
  const char* name;
  std::vector<std::uint8_t> program;  // at $4000, the rest of ROM nops ($A7)
  std::int32_t countdown;             // StartRun's count
  std::uint64_t asked;
  std::uint64_t made;       // steps ExecuteInstructions makes
  std::uint32_t fetched;    // what its last step returned
  bool running;             // after the steps
  bool error;               // a simulation error is pending
};

class ExecuteInstructionsTest : public ExecutionTest,
                                public ::testing::WithParamInterface<BatchCase> {};

// The batch ends exactly where a caller stepping one by one would have to look.
TEST_P(ExecuteInstructionsTest, EndsAfterTheStepThatMustBeReported) {
  const BatchCase& c = GetParam();
  for (std::uint32_t a = 0x4000; a < 0x4100; ++a) Load(a, {0xA7});
  std::uint32_t address = 0x4000;
  for (std::uint8_t byte : c.program) Load(address++, {byte});
  StartRun(0, c.countdown);
  std::uint32_t fetched = 7;
  EXPECT_EQ(ExecuteInstructions(c.asked, fetched), c.made);
  EXPECT_EQ(fetched, c.fetched);
  EXPECT_EQ(IsRunning() != 0, c.running);
  EXPECT_EQ(HasSimError() != 0, c.error) << GetSimError();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuteInstructionsTest,
    ::testing::Values(
        BatchCase{"AllAsked", {}, -1, 40, 40, 1, true, false},
        BatchCase{"NoneAsked", {}, -1, 0, 0, 1, true, false},
        BatchCase{"ExecutorError", {0xA7, 0xA7, 0x01}, -1, 40, 3, 1, true, true},
        BatchCase{"Countdown", {}, 5, 40, 5, 1, false, false},
        BatchCase{"FailedFetch", {0xA7, 0x16, 0x50, 0x00}, -1, 40, 3, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A break message ends the batch as well (a write breakpoint on the stored byte).
TEST_F(ExecutionTest, ExecuteInstructionsEndsAtABreakMessage) {
  Load(0x4000, {0xA7, 0x86, 0x12, 0x7A, 0x09, 0x00, 0xA7, 0xA7});
  AddBreakpointAddress(0x0900);
  StartRun(0, -1);
  std::uint32_t fetched = 0;
  EXPECT_EQ(ExecuteInstructions(10, fetched), 3u);
  EXPECT_EQ(fetched, 1u);
  EXPECT_NE(HasBreakMessage(), 0u);
  EXPECT_EQ(IsRunning(), 1u);
}

// What the steps leave behind: registers, cycles and the stored bytes.
struct MachineAfterSteps {
  RegisterFile registers;
  std::uint32_t cycles;
  std::vector<std::uint8_t> ram;
};

MachineAfterSteps SnapshotMachine() {
  MachineAfterSteps machine{GetRegisterFile(), GetCycleCounter(), {}};
  for (std::uint32_t a = 0x0900; a < 0x0910; ++a) machine.ram.push_back(steptest::Peek(a));
  machine.ram.push_back(steptest::Peek(steptest::kStackTop - 1));
  machine.ram.push_back(steptest::Peek(steptest::kStackTop - 2));
  return machine;
}

// ldaa #$12; staa $0900; jsr $4080 (staa $0901; rts); nop ... : loads, stores and a call.
void LoadCallingProgram() {
  for (std::uint32_t a = 0x4000; a < 0x4100; ++a) Load(a, {0xA7});
  Load(0x4000, {0x86, 0x12, 0x7A, 0x09, 0x00, 0x16, 0x40, 0x80});
  Load(0x4080, {0x7A, 0x09, 0x01, 0x3D});
}

// A run that nothing watches (no log window, no listing, no target, no limit, no countdown)
// leaves the machine exactly as the same steps made one by one.
TEST_F(ExecutionTest, AnUnwatchedBatchLeavesTheMachineAsSingleSteps) {
  LoadCallingProgram();
  StartRun(0, -1);
  for (int i = 0; i < 30; ++i) ExecuteInstruction();
  const MachineAfterSteps single = SnapshotMachine();

  SetUp();
  LoadCallingProgram();
  StartRun(0, -1);
  std::uint32_t fetched = 0;
  EXPECT_EQ(ExecuteInstructions(30, fetched), 30u);
  const MachineAfterSteps batch = SnapshotMachine();
  EXPECT_EQ(batch.registers.PC, single.registers.PC);
  EXPECT_EQ(batch.registers.SP, single.registers.SP);
  EXPECT_EQ(batch.registers.A, single.registers.A);
  EXPECT_EQ(batch.registers.CCR, single.registers.CCR);
  EXPECT_EQ(batch.registers.IR, single.registers.IR);
  EXPECT_EQ(batch.registers.EAR, single.registers.EAR);
  EXPECT_EQ(batch.cycles, single.cycles);
  EXPECT_EQ(batch.ram, single.ram);
  EXPECT_EQ(GetInstructionAddress(), 0x4020u);  // the last nop of the 30 steps
}

// The trace texts are left alone during such a run and made again by the next watched step.
TEST_F(ExecutionTest, TraceTextsAreMadeAgainAfterAnUnwatchedBatch) {
  LoadCallingProgram();
  StartRun(0, -1);
  std::uint32_t fetched = 0;
  ExecuteInstructions(3, fetched);
  SetRegPC(0x4000);
  ExecuteInstruction();
  EXPECT_EQ(GetOperandText().ToString(), "#$12\n");
}

// A log window watches the steps of a batch: each one leaves its trace line.
TEST_F(ExecutionTest, ABatchUnderALogWindowLogsEveryTraceLine) {
  enginetest::TestLogWindow log;
  SetInstructionView(1);
  LoadCallingProgram();
  StartRun(0, -1);
  std::uint32_t fetched = 0;
  EXPECT_EQ(ExecuteInstructions(3, fetched), 3u);
  StopRunning();  // the run's lines go into the log when it ends
  EXPECT_EQ(log.Text(), "0x4000  ldaa #$12\n0x4002  staa $0900\n0x4005  jsr $4080\n");
}

// The run-to-cursor target and the Step Out limit end a batch as they end single steps.
TEST_F(ExecutionTest, ABatchStopsAtTheRunToCursorTarget) {
  LoadCallingProgram();
  Engine().markers.runToCursorAddress = 0x4080;
  StartRun(0, -1);
  std::uint32_t fetched = 0;
  EXPECT_EQ(ExecuteInstructions(40, fetched), 4u);
  EXPECT_EQ(GetRegPC(), 0x4080u);
  EXPECT_EQ(IsRunning(), 0u);
}

TEST_F(ExecutionTest, ABatchStopsAtTheStepOutLimit) {
  LoadCallingProgram();
  SetRegPC(0x4080);
  SetRegSP(steptest::kStackTop - 2);
  steptest::LoadWord(steptest::kStackTop - 2, 0x4008);
  StartRun(1, -1);
  std::uint32_t fetched = 0;
  EXPECT_EQ(ExecuteInstructions(40, fetched), 2u);  // staa, then the rts that raises SP
  EXPECT_EQ(IsRunning(), 0u);
}

TEST_F(ExecutionTest, RunToCursorStopsBeforeTheTargetInstruction) {
  Load(0x4000, {0xA7, 0xA7, 0xA7, 0x86, 0x12});
  Engine().markers.runToCursorAddress = 0x4003;
  StartRun(0, -1);
  EXPECT_EQ(RunToHalt(), 4);  // three instructions, then the step that finds the target
  EXPECT_EQ(GetRegPC(), 0x4003u);
  EXPECT_EQ(GetRegA(), 0);
  EXPECT_EQ(GetRunToCursorAddress(), kNoRunToCursor);
  EXPECT_EQ(stackView_.updates, 1);
}

TEST_F(ExecutionTest, RunToCursorOntoThePcHaltsAtOnceAndRemovesTheMarker) {
  steptest::TextWindow listing;
  RegisterListingView(&listing.Doc());
  SetListingAddressColumn(1);
  SetListingLabelColumn(22);
  listing.View().ReplaceSel("$4000 8612            ldaa #$12", false);
  listing.View().SetSel(3, 3);
  ClearRunToCursor();
  ASSERT_EQ(SetRunToCursor(), 1u);
  Load(0x4000, {0x86, 0x12});
  StartRun(0, -1);
  EXPECT_EQ(ExecuteInstruction(), 1u);
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(GetRegPC(), 0x4000u);
  EXPECT_EQ(GetRegA(), 0);
  EXPECT_EQ(listing.View().GetText().find("\u00A7"), std::string::npos);
  // Follow PC is off: the step marks the PC itself.
  EXPECT_EQ(listing.View().GetLine(0), "$4000 \u00BB8612            ldaa #$12");
  UnregisterListingView(nullptr);
}

// main: jsr $5000; nop     sub: nop; nop; rts
void LoadCallProgram() {
  Load(0x4000, {0x16, 0x50, 0x00, 0xA7});
  Load(0x5000, {0xA7, 0xA7, 0x3D});
}

TEST_F(ExecutionTest, StepOverRunsThroughTheSubroutine) {
  LoadCallProgram();
  ASSERT_EQ(IsCallInstruction(), 1u);
  ExecuteInstruction();
  StartRun(1, -1);  // the limit is the stack level inside the subroutine
  EXPECT_EQ(GetStepOutSp(), steptest::kStackTop - 2);
  EXPECT_EQ(RunToHalt(), 3);
  EXPECT_EQ(GetRegPC(), 0x4003u);
  EXPECT_EQ(GetRegSP(), steptest::kStackTop);
  EXPECT_EQ(stackView_.updates, 1);
  EXPECT_EQ(GetStepOutSp(), kNoStepOutLimit);
}

TEST_F(ExecutionTest, StepOutStopsAfterTheReturn) {
  LoadCallProgram();
  ExecuteInstruction();  // jsr
  ExecuteInstruction();  // nop inside
  StartRun(1, -1);
  EXPECT_EQ(RunToHalt(), 2);
  EXPECT_EQ(GetRegPC(), 0x4003u);
}

TEST_F(ExecutionTest, StepOutWithFollowPcMovesTheMarkerOnceAndRecoloursTheReturnLine) {
  steptest::TextWindow listing;
  RegisterListingView(&listing.Doc());
  SetListingAddressColumn(1);
  SetListingLabelColumn(22);
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  listing.View().ReplaceSel(
      "$4000 165000          jsr sub\n"
      "$4003 A7              nop\n"
      "$5000 A7       sub    nop\n"
      "$5001 A7              nop\n"
      "$5002 3D              rts",
      false);
  LoadCallProgram();
  MarkPcInListing(0);    // as after a reset
  ExecuteInstruction();  // jsr: the marker goes to $5000
  ExecuteInstruction();  // nop: the $5000 line is recoloured
  StartRun(1, -1);
  RunToHalt();
  EXPECT_EQ(listing.View().GetLine(1), "$4003 \u00BBA7              nop");
  auto colorOf = [&](int line) {
    const long at = listing.View().LineIndex(line) + 2;
    listing.View().SetSel(at, at + 1);
    return listing.View().GetSelectionCharFormat().crTextColor;
  };
  const platform::ColorRef purple = platform::MakeColorRef(128, 0, 128);
  EXPECT_EQ(colorOf(0), purple);  // jsr, once
  EXPECT_EQ(colorOf(2), purple);
  EXPECT_EQ(colorOf(3), purple);
  EXPECT_EQ(colorOf(4), purple);  // rts, once: the stop marks the PC a single time
  EXPECT_EQ(colorOf(1), kColorBlack);
  UnregisterListingView(nullptr);
}

// --- The PC marker through a run ---------------------------------------------------------------

struct MarkerRunCase {
  const char* name;
  std::uint32_t followPc;
  std::uint32_t colorByCount;
  bool running;        // inside a run the listing is written when the windows are refreshed
  bool flushEachStep;  // refresh after every step, else only when the run ends
};

class PcMarkerRunTest : public ExecutionTest, public ::testing::WithParamInterface<MarkerRunCase> {
 protected:
  void SetUp() override {
    ExecutionTest::SetUp();
    RegisterListingView(&listing_.Doc());
    SetListingAddressColumn(1);
    SetListingLabelColumn(22);
    // main: jsr sub; jsr $6000 (no listing line); nop     sub: nop; rts     $6000: rts
    Load(0x4000, {0x16, 0x50, 0x00, 0x16, 0x60, 0x00, 0xA7});
    Load(0x5000, {0xA7, 0x3D});
    Load(0x6000, {0x3D});
    View().ReplaceSel(
        "$4000 165000          jsr sub\n"
        "$4003 166000          jsr $6000\n"
        "$4006 A7              nop\n"
        "$5000          sub\n"
        "$5000 A7              nop\n"
        "$5001 3D              rts",
        false);
  }
  void TearDown() override {
    UnregisterListingView(nullptr);
    ExecutionTest::TearDown();
  }

  platform::RichEditView& View() { return listing_.View(); }
  // The line that holds the PC marker; -1 for none. Fails when there are more.
  int MarkedLine() {
    int marked = -1;
    for (long line = 0; line < View().GetLineCount(); ++line) {
      if (View().GetLine(line).find("\u00BB") == std::string::npos) continue;
      EXPECT_EQ(marked, -1) << "a second PC marker on line " << line;
      marked = static_cast<int>(line);
    }
    return marked;
  }
  platform::ColorRef LineColor(int line) {
    const long at = View().LineIndex(line) + 2;
    View().SetSel(at, at + 1);
    return View().GetSelectionCharFormat().crTextColor;
  }

  steptest::TextWindow listing_;
};

TEST_P(PcMarkerRunTest, MarkerFollowsThePcOnAListingEditedAfterAssembly) {
  const MarkerRunCase& c = GetParam();
  SetFollowPc(c.followPc);
  SetColorByExecutionCount(c.colorByCount);
  MarkPcInListing(0);  // as after a reset
  ASSERT_EQ(MarkedLine(), 0);

  // Edited after assembly: a line above all others, and the first $4006 line loses its code.
  View().SetSel(0, 0);
  View().ReplaceSel("; checked by hand\n", false);
  const long nopLine = View().LineIndex(3);
  View().SetSel(nopLine + 6, nopLine + 8);
  View().ReplaceSel("  ", false);
  View().SetSel(View().GetTextLength(), -1);
  View().ReplaceSel("\n$4006 A7              nop", false);
  ASSERT_EQ(View().GetLine(3), "$4006                 nop");
  MarkPcInListing(0);
  ASSERT_EQ(MarkedLine(), 1);

  // The line each step leaves the marker on, with Follow PC on.
  struct Step {
    std::uint32_t pc;
    int line;
  };
  const Step steps[] = {
      {0x5000, 5},   // forward into the subroutine, past the label line of $5000
      {0x5001, 6},   // nop
      {0x4003, 2},   // rts: backward
      {0x6000, -1},  // an address the listing does not hold
      {0x4006, 7},   // back: the first $4006 line with code is the one added at the end
  };
  if (c.running) StartRun(0, -1);
  for (const Step& step : steps) {
    ExecuteInstruction();
    ASSERT_EQ(GetRegPC(), step.pc);
    if (c.running && !c.flushEachStep) continue;
    if (c.running) FlushListingMarkers();
    EXPECT_EQ(MarkedLine(), c.followPc ? step.line : 1) << std::hex << step.pc;
  }
  if (c.running) StopRunning();
  EXPECT_EQ(MarkedLine(), c.followPc ? 7 : 1);

  // Each line the marker left once is one step into the colour cycle.
  const bool colored = c.followPc && c.colorByCount;
  const platform::ColorRef purple = platform::MakeColorRef(128, 0, 128);
  for (int line : {1, 2, 5, 6}) {
    EXPECT_EQ(LineColor(line), colored ? purple : kColorBlack) << "line " << line;
  }
  for (int line : {0, 3, 4, 7}) EXPECT_EQ(LineColor(line), kColorBlack) << "line " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PcMarkerRunTest,
    ::testing::Values(MarkerRunCase{"Steps", 1, 0, false, false},
                      MarkerRunCase{"StepsColored", 1, 1, false, false},
                      MarkerRunCase{"StepsWithoutFollowPc", 0, 1, false, false},
                      MarkerRunCase{"RunRefreshedEachStep", 1, 1, true, true},
                      MarkerRunCase{"RunWrittenAtTheEnd", 1, 1, true, false},
                      MarkerRunCase{"RunWithoutColors", 1, 0, true, false},
                      MarkerRunCase{"RunWithoutFollowPc", 0, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A run's steps move the marker through a shortcut that holds while the listing stays as the
// index last read it: an edit between steps, or another listing window, must end it.
class PcMarkerChangedListingTest : public PcMarkerRunTest {};

TEST_F(PcMarkerChangedListingTest, ARunFollowsTheListingAsItIsEditedOrReplaced) {
  SetFollowPc(1);
  SetColorByExecutionCount(0);
  MarkPcInListing(0);
  StartRun(0, -1);
  ExecuteInstruction();  // jsr sub
  FlushListingMarkers();
  ASSERT_EQ(MarkedLine(), 4);

  View().SetSel(0, 0);
  View().ReplaceSel("; one\n; two\n", false);
  ExecuteInstruction();  // nop
  FlushListingMarkers();
  EXPECT_EQ(MarkedLine(), 7);

  steptest::TextWindow other;
  other.View().ReplaceSel(
      "$5001 3D              rts\n"
      "$4003 166000          jsr $6000",
      false);
  RegisterListingView(&other.Doc());
  ExecuteInstruction();  // rts
  StopRunning();
  EXPECT_EQ(other.View().GetLine(0), "$5001 3D              rts");
  EXPECT_EQ(other.View().GetLine(1), "$4003 \u00BB166000          jsr $6000");
  EXPECT_EQ(MarkedLine(), 7);  // the first listing keeps the marker it was given last
}

// Between refreshes a run keeps only where the marker is and the colour steps; what it writes
// at the end, selection included, is what writing every step's move at once leaves.
TEST_F(PcMarkerChangedListingTest, ARunLeavesWhatWritingEachMoveAtOnceLeaves) {
  struct Result {
    std::string text;
    long selStart = 0;
    long selEnd = 0;
    std::vector<platform::ColorRef> colors;
  };
  const std::string text = View().GetText();
  SetFollowPc(1);
  for (const std::uint32_t colorByCount : {0u, 1u}) {
    // jsr sub; nop; rts; jsr $6000 (no line); rts (back to a line): forward, backward, out, in.
    for (int steps = 1; steps <= 5; ++steps) {
      auto trial = [&](bool running) {
        steptest::TextWindow window;
        window.View().ReplaceSel(text, false);
        RegisterListingView(&window.Doc());
        SetColorByExecutionCount(colorByCount);
        SetRegPC(0x4000);
        SetRegSP(steptest::kStackTop);
        MarkPcInListing(0);
        if (running) StartRun(0, -1);
        for (int i = 0; i < steps; ++i) ExecuteInstruction();
        if (running) StopRunning();
        Result result;
        result.text = window.View().GetText();
        window.View().GetSel(result.selStart, result.selEnd);
        for (long line = 0; line < window.View().GetLineCount(); ++line) {
          const long at = window.View().LineIndex(line) + 2;
          window.View().SetSel(at, at + 1);
          result.colors.push_back(window.View().GetSelectionCharFormat().crTextColor);
        }
        UnregisterListingView(nullptr);
        return result;
      };
      const Result oneByOne = trial(false);
      const Result run = trial(true);
      const std::string name = std::to_string(steps) + " steps, colours " +
                               std::to_string(colorByCount);
      EXPECT_EQ(run.text, oneByOne.text) << name;
      EXPECT_EQ(run.selStart, oneByOne.selStart) << name;
      EXPECT_EQ(run.selEnd, oneByOne.selEnd) << name;
      EXPECT_EQ(run.colors, oneByOne.colors) << name;
    }
  }
  RegisterListingView(&listing_.Doc());
}

// The colouring option counts from the step after it is set, in a run as between steps.
TEST_F(PcMarkerChangedListingTest, ColouringTurnedOffInARunStopsAtOnce) {
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  MarkPcInListing(0);
  StartRun(0, -1);
  ExecuteInstruction();  // jsr sub: leaves line 0
  SetColorByExecutionCount(0);
  ExecuteInstruction();  // nop: leaves line 4
  StopRunning();
  EXPECT_EQ(LineColor(0), platform::MakeColorRef(128, 0, 128));
  EXPECT_EQ(LineColor(4), kColorBlack);
  EXPECT_EQ(MarkedLine(), 5);
}

struct CallCase {
  const char* name;
  std::uint32_t code;
  std::vector<std::uint8_t> bytes;
  std::uint32_t isCall;
};

class CallInstructionTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallInstructionTest, RecognisesTheFamilysCalls) {
  const CallCase& c = GetParam();
  steptest::SetUpCpu12Machine();
  SetMicrocomputer(c.code);
  for (std::size_t i = 0; i < c.bytes.size(); ++i) Load(0x4000 + i, {c.bytes[i]});
  SetRegPC(0x4000);
  EXPECT_EQ(IsCallInstruction(), c.isCall);
}

INSTANTIATE_TEST_SUITE_P(
    Families, CallInstructionTest,
    ::testing::Values(
        CallCase{"Cpu12Bsr", 812, {0x07, 0x10}, 1}, CallCase{"Cpu12JsrIdx", 812, {0x15, 0x00}, 1},
        CallCase{"Cpu12JsrDir", 812, {0x17, 0x40}, 1}, CallCase{"Cpu12Swi", 812, {0x3F}, 1},
        CallCase{"Cpu12Call", 812, {0x4A, 0x80, 0x00, 0x01}, 1},
        CallCase{"Cpu12Trap30", 812, {0x18, 0x30}, 1},
        CallCase{"Cpu12TrapFF", 812, {0x18, 0xFF}, 1},
        CallCase{"Cpu12Page2Aba", 812, {0x18, 0x06}, 0},
        CallCase{"Cpu12Page2Tab3A", 812, {0x18, 0x3A}, 0}, CallCase{"Cpu12Rti", 812, {0x0B}, 0},
        CallCase{"Hc11Bsr", 11, {0x8D, 0x00}, 1}, CallCase{"Hc11JsrExt", 11, {0xBD, 0x50, 0x00}, 1},
        CallCase{"Hc11JsrY", 11, {0x18, 0xAD, 0x00}, 1}, CallCase{"Hc11Trap05", 11, {0x1A, 0x05}, 1},
        CallCase{"Hc11TrapFF", 11, {0x1A, 0xFF}, 1}, CallCase{"Hc11Cpd", 11, {0x1A, 0x83, 0, 0}, 0},
        CallCase{"Hc11LdyX", 11, {0x1A, 0xEE, 0x00}, 0},
        CallCase{"Hc11Ldaa", 11, {0x86, 0x00}, 0}, CallCase{"Hc08Swi", 8, {0x83}, 1},
        CallCase{"Hc08JsrIx", 8, {0xFD}, 1}, CallCase{"Hc05ClrDirect", 5, {0x3F, 0x80}, 0},
        CallCase{"Hc05Bsr", 705, {0xAD, 0x10}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Reset ------------------------------------------------------------------------------------

class WorldDoc : public platform::Document, public PortListener {
 public:
  void OnPortChange(std::int32_t) override {}
  void OnSimulationReset() override { ++resets; }
  int resets = 0;
};

TEST_F(ExecutionTest, ResetSimulationRestoresThePowerOnMachine) {
  steptest::TextWindow listing;
  RegisterListingView(&listing.Doc());
  listing.View().ReplaceSel("$4000 8612            ldaa #$12", false);
  listing.View().SetSel(0, -1);
  platform::CharFormat red;
  red.dwMask = platform::kMaskColor;
  red.crTextColor = kColorRed;
  listing.View().SetSelectionCharFormat(red);
  listing.View().SetSel(10, 12);
  WorldDoc world;
  RegisterIODoc(&world);
  AddPortListener(&world);

  SetTimerModulo(100);
  Engine().timeBase.timerResidue = 7;
  Engine().timeBase.cycleCounter = 1234;
  SetCycleTime(50);
  AddHistoryLine("0x4000  nop \n");
  SetWaitStacked(1);
  InterruptsState& irq = Engine().interrupts;
  irq.rtiRequest = irq.irqRequest = irq.sciRxRequest = irq.sciTxRequest = 1;
  irq.ocRequest.fill(1);
  irq.icRequest.fill(1);
  for (auto& group : irq.keyWakeupRequest) group.fill(1);
  irq.keyWakeupPending.fill(1);
  irq.timerOverflowEnabled = irq.timerOverflowRequest = irq.interruptPending = 1;
  SetOutputCompareValue(0x1234, 2);
  SetupOutputCompare(1, 2,
                     {.counterRegister = 0x84,
                      .compareRegister = 0x94,
                      .controlRegister = 0x88,
                      .omMask = 0x10,
                      .olMask = 0x20,
                      .flagRegister = 0x8E,
                      .flagMask = 0x04,
                      .enableRegister = 0x8C,
                      .enableMask = 0x04,
                      .port = 0xAE,
                      .pinMask = 0x04,
                      .directionMask = 0x04,
                      .vector = 0xFFEA});
  SetInstructionCountdown(5);
  SetClearRamOnReset(1);
  WriteByte(0x0900, 0x42);
  for (std::uint32_t a = 0; a <= 0x03FF; ++a) WriteIO(a, 0xA5);
  // What the reset leaves alone.
  SetRegPC(0x4567);
  SetRegSP(0x0ABC);
  SetRegA(0x99);
  AddBreakpoint(0x4000);
  Engine().markers.runToCursorAddress = 0x4010;
  SetProgramReady();
  StartRun(0, -1);

  ResetSimulation();

  EXPECT_EQ(GetTimerModulo(), 0x10000u);
  EXPECT_EQ(GetTimerResidue(), 0u);
  EXPECT_EQ(GetCycleCounter(), 0u);
  EXPECT_EQ(GetCycleTime(), 125u);
  EXPECT_EQ(LastHistoryLine(), "");
  EXPECT_EQ(Engine().logAndHistory.historyIndex, 0u);
  EXPECT_EQ(IsWaitStacked(), 0u);
  EXPECT_EQ(irq.rtiRequest + irq.irqRequest + irq.sciRxRequest + irq.sciTxRequest, 0u);
  for (std::size_t ch = 0; ch < kTimerChannels; ++ch) {
    EXPECT_EQ(irq.ocRequest[ch] + irq.icRequest[ch], 0u) << ch;
  }
  for (std::size_t group = 0; group < kKeyWakeupGroups; ++group) {
    EXPECT_EQ(irq.keyWakeupPending[group], 0u);
    for (std::uint32_t pin : irq.keyWakeupRequest[group]) EXPECT_EQ(pin, 0u);
  }
  EXPECT_EQ(irq.timerOverflowEnabled, 0u);
  EXPECT_EQ(Engine().timerChannels.anyOutputCompareEnabled, 0u);
  EXPECT_EQ(GetOutputCompareValue(2), 0u);
  EXPECT_EQ(irq.timerOverflowRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  UpdateInterruptPending();
  EXPECT_EQ(IsInterruptPending(), 0u);
  EXPECT_EQ(Countdown(), -1);
  std::uint8_t ram = 0;
  EXPECT_EQ(ReadByte(0x0900, ram), 0u);  // cleared and not written since
  EXPECT_EQ(ram, 0);
  ClearSimError();
  for (std::uint32_t a = 0; a <= 0x03FF; ++a) ASSERT_EQ(ReadIO(a), 0) << a;
  long start = -1;
  long end = -1;
  listing.View().GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  listing.View().SetSel(0, -1);
  EXPECT_EQ(listing.View().GetSelectionCharFormat().crTextColor, kColorBlack);
  EXPECT_EQ(world.resets, 1);
  RemovePortListener(&world);

  EXPECT_EQ(GetRegPC(), 0x4567u);
  EXPECT_EQ(GetRegSP(), 0x0ABCu);
  EXPECT_EQ(GetRegA(), 0x99);
  EXPECT_EQ(IsBreakpoint(0x4000), 1u);
  EXPECT_EQ(GetRunToCursorAddress(), 0x4010u);
  EXPECT_EQ(IsProgramReady(), 1u);
  EXPECT_EQ(IsRunning(), 1u);

  UnregisterIODoc(nullptr);
  UnregisterListingView(nullptr);
}

TEST_F(ExecutionTest, ResetKeepsRamWithoutTheOption) {
  SetClearRamOnReset(0);
  WriteByte(0x0900, 0x42);
  ResetSimulation();
  std::uint8_t ram = 0;
  EXPECT_EQ(ReadByte(0x0900, ram), 1u);
  EXPECT_EQ(ram, 0x42);
}

TEST_F(ExecutionTest, ResetWithoutWindowsOrDocuments) {
  UnregisterUCDoc(nullptr);
  UnregisterStackDoc(nullptr);
  ResetSimulation();
  EXPECT_EQ(GetCycleCounter(), 0u);
}

}  // namespace

// The idle-time run loop driven call by call with chosen idle counts and a fake clock: when
// instructions run, how often the windows are refreshed, how a step's error and break are both
// reported, and the real 9S12 paths through a scripted board.
#include "app/run_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/monotonic_clock.h"
#include "tests/app/support/uc_bench.h"

namespace {

// $F000 ldaa #1 / $F002 inca / $F003 bra $F002
const std::vector<std::uint8_t> kCountLoop = {0x86, 0x01, 0x42, 0x20, 0xFD};
// $F010 ldaa $0900 (RAM never written) / $F013 bra *
const std::vector<std::uint8_t> kReadUnwritten = {0xB6, 0x09, 0x00, 0x20, 0xFE};

// A board that is connected and traces; each trace may move SP as the script says.
class ScriptedBoard : public NoBoardLink {
 public:
  bool IsBoardConnected() const override { return connected; }
  bool ConnectBoard() override { return connected; }
  bool TraceBoardInstruction() override {
    ++traces;
    if (!spAfterTrace.empty()) {
      SetRegSP(spAfterTrace.front());
      spAfterTrace.pop_front();
    }
    return traceWorks;
  }
  bool ReadBoardRegisters() override {
    ++registerReads;
    return true;
  }
  bool HaltBoard() override {
    ++halts;
    return true;
  }

  bool connected = true;
  bool traceWorks = true;
  int traces = 0;
  int registerReads = 0;
  int halts = 0;
  std::deque<std::uint32_t> spAfterTrace;
};

// The microcomputer window's place in real 9S12 mode: it records the board updates.
struct BoardView : platform::View, BoardUpdateTarget {
  std::vector<std::pair<bool, bool>> calls;
  int updates = 0;
  bool UpdateFromBoard(bool refresh, bool sample) override {
    calls.emplace_back(refresh, sample);
    return true;
  }
  void OnUpdate(platform::View*, long, const std::uint32_t*) override { ++updates; }
};

class RunLoop : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc(scripted_);
    Program(0xF000, kCountLoop);
    Program(0xF010, kReadUnwritten);
    Program(0xFFFE, {0xF0, 0x00});
    SetProgramReady();
    doc_->OnReset();
    // Thousands of steps: no trace or cycle lines in the log.
    SetInstructionView(0);
    SetCycleView(0);
    platform::SetClockSource([this] { return now_; });
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    UcBench::TearDown();
  }

  // The document drives scripted_ from the start; real 9S12 mode brings it into use.
  void UseScriptedBoard() {
    SetReal9S12Mode(1);
    doc_->RemoveView(&view_);
    doc_->AddView(&boardView_);
  }

  std::uint32_t now_ = 0;
  ScriptedBoard scripted_;
  BoardView boardView_;
};

TEST_F(RunLoop, FirstTwoIdleCallsAfterAnEventRunNothingThenOneInstructionPerCall) {
  doc_->OnGo();
  ASSERT_TRUE(IsRunning());
  // idle count -> PC after the call: counts 0 and 1 belong to the framework.
  const std::pair<long, std::uint32_t> calls[] = {
      {0, 0xF000},
      {1, 0xF000},
      {2, 0xF002},
      {3, 0xF003},
      {4, 0xF002},
      // An event: the count starts again, and two calls pass without an instruction.
      {0, 0xF002},
      {1, 0xF002},
      {2, 0xF003},
      {3, 0xF002},
  };
  for (const auto& [count, pc] : calls) {
    EXPECT_TRUE(RunLoopOnIdle(count)) << count;
    EXPECT_EQ(GetRegPC(), pc) << "idle count " << count;
  }
  EXPECT_EQ(GetRegA(), 3u);  // ldaa #1 and two incas
}

TEST_F(RunLoop, WithoutARunOnlyTheFrameworksCallsAskForMore) {
  ASSERT_FALSE(IsRunning());
  EXPECT_TRUE(RunLoopOnIdle(0));
  EXPECT_TRUE(RunLoopOnIdle(1));
  EXPECT_FALSE(RunLoopOnIdle(2));
  EXPECT_FALSE(RunLoopOnIdle(7));
  EXPECT_EQ(GetRegPC(), 0xF000u);
}

TEST_F(RunLoop, ARunWithoutMicrocomputerWindowExecutesNothingAndEnds) {
  doc_->OnGo();
  UnregisterUCDoc(doc_.get());
  EXPECT_FALSE(RunLoopOnIdle(2));
  EXPECT_EQ(GetRegPC(), 0xF000u);
  EXPECT_FALSE(IsRunning());
  RegisterUCDoc(doc_.get());
}

TEST_F(RunLoop, ClosingTheMicrocomputerDocumentHaltsTheRun) {
  doc_->OnGo();
  EXPECT_TRUE(RunLoopOnIdle(2));
  const std::uint32_t pc = GetRegPC();
  doc_->OnCloseDocument();
  EXPECT_FALSE(IsRunning());
  for (long count = 2; count < 6; ++count) EXPECT_FALSE(RunLoopOnIdle(count)) << count;
  EXPECT_EQ(GetRegPC(), pc);
  RegisterUCDoc(doc_.get());
}

TEST_F(RunLoop, WindowsAreRefreshedAtEveryNthIdleCount) {
  SetLogRecord(0);
  for (std::uint32_t n : {1u, 5u, 10u, 50u, 100u, 500u, 1000u}) {
    doc_->InstructionsPerUpdate = n;
    doc_->OnGo();
    const int before = view_.updates;
    constexpr long kLast = 2101;
    for (long count = 2; count <= kLast; ++count) RunLoopOnIdle(count);
    long expected = 0;
    for (long count = 2; count <= kLast; ++count) expected += count % n == 0;
    EXPECT_EQ(view_.updates - before, expected) << "every " << n;
    doc_->OnStop();
  }
}

TEST_F(RunLoop, LogRecordWritesTheViewBoxAtEachRefresh) {
  SetLogRecord(1);
  SetInstructionView(0);
  SetCycleView(0);
  doc_->ViewBox["A"] = "h";
  doc_->InstructionsPerUpdate = 5;
  doc_->OnGo();
  log_->View().Clear();
  for (long count = 2; count <= 11; ++count) RunLoopOnIdle(count);
  // The log shows what the run wrote at the screen refresh that ends the slice.
  RefreshAtSliceEnd();
  // Counts 5 and 10 refresh: ldaa, inca, bra, inca gives 3; bra, inca, bra, inca, bra gives 5.
  EXPECT_EQ(log_->Text(), "A=$03 \nA=$05 \n");
}

TEST_F(RunLoop, ZeroInstructionsPerUpdateFromADamagedFileRefreshesEveryStep) {
  SetLogRecord(0);
  doc_->InstructionsPerUpdate = 0;
  doc_->OnGo();
  const int before = view_.updates;
  for (long count = 2; count < 12; ++count) RunLoopOnIdle(count);
  EXPECT_EQ(view_.updates - before, 10);
}

TEST_F(RunLoop, AnErrorAndABreakInOneStepAreBothReportedAndEndTheRun) {
  SetRegPC(0xF010);
  doc_->BreakScanPoints = {"$0900"};
  doc_->ResolveBreakpoints();
  SetBreakMode(1);
  doc_->OnGo();
  log_->View().Clear();
  const int before = view_.updates;
  EXPECT_TRUE(RunLoopOnIdle(2));
  EXPECT_FALSE(IsRunning());
  const std::string log = log_->Text();
  const auto error = log.find(" Read from uninitialized RAM address 0x0900.\n");
  const auto brk = log.find("Read breakpoint at address 0x0900.\n");
  EXPECT_NE(error, std::string::npos) << log;
  EXPECT_NE(brk, std::string::npos) << log;
  EXPECT_LT(error, brk);
  // Each report halts and refreshes on its own.
  EXPECT_GE(view_.updates - before, 2);
  EXPECT_FALSE(RunLoopOnIdle(3));
}

TEST_F(RunLoop, AnErrorThatDoesNotHaltLetsTheRunGoOn) {
  SetRegPC(0xF010);
  SetHaltOnUninitializedRamRead(0);
  doc_->OnGo();
  EXPECT_TRUE(RunLoopOnIdle(2));
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(GetRegPC(), 0xF013u);
}

TEST_F(RunLoop, AFewEndsInsideTheEngineStep) {
  doc_->FewCount = 3;
  doc_->OnAFew();
  int steps = 0;
  for (long count = 2; RunLoopOnIdle(count) && IsRunning(); ++count) ++steps;
  EXPECT_EQ(steps, 2);  // the third step ends the run
  EXPECT_EQ(GetRegPC(), 0xF002u);
  EXPECT_FALSE(RunLoopOnIdle(9));
}

TEST_F(RunLoop, BoardAFewOfOneTracesOnceThenStops) {
  UseScriptedBoard();
  SetLogRecord(0);
  doc_->FewCount = 1;
  doc_->OnAFew();
  ASSERT_TRUE(IsRunning());
  log_->View().Clear();
  EXPECT_TRUE(RunLoopOnIdle(2));
  EXPECT_EQ(scripted_.traces, 1);
  EXPECT_FALSE(IsRunning());
  EXPECT_NE(log_->Text().find(kExecutedAFew), std::string::npos);
  EXPECT_FALSE(RunLoopOnIdle(3));
  EXPECT_EQ(scripted_.traces, 1);
}

TEST_F(RunLoop, BoardAFewWithLogRecordRefreshesTheWindowAfterEachTrace) {
  UseScriptedBoard();
  SetLogRecord(1);
  doc_->FewCount = 3;
  doc_->OnAFew();
  for (long count = 2; count < 10; ++count) RunLoopOnIdle(count);
  EXPECT_EQ(scripted_.traces, 3);
  const std::vector<std::pair<bool, bool>> refreshes(3, {true, false});
  EXPECT_EQ(boardView_.calls, refreshes);
}

TEST_F(RunLoop, BoardAFewStopsWhenTheBoardIsGoneOrTheTraceFails) {
  for (bool connected : {false, true}) {
    UseScriptedBoard();
    scripted_.connected = connected;
    scripted_.traceWorks = false;
    doc_->FewCount = 1;
    doc_->OnAFew();
    log_->View().Clear();
    RunLoopOnIdle(2);
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(log_->Text().find(kExecutedAFew), std::string::npos) << log_->Text();
  }
}

TEST_F(RunLoop, BoardStepOutTracesUntilSpRisesAboveTheLimit) {
  UseScriptedBoard();
  SetRegSP(0x0BF0);
  doc_->OnStepOut();
  ASSERT_EQ(GetStepOutSp(), 0x0BF0u);
  scripted_.spAfterTrace = {0x0BEE, 0x0BF0, 0x0BF2, 0x0BF4};
  long count = 2;
  while (IsRunning() && count < 20) RunLoopOnIdle(count++);
  EXPECT_EQ(scripted_.traces, 3);
  EXPECT_EQ(scripted_.halts, 1);  // the document's Stop
}

TEST_F(RunLoop, FreelyRunningBoardIsPolledAndSampledByTheClock) {
  UseScriptedBoard();
  scripted_.SetBoardUpdatePeriod(500);
  SetLastBoardUpdate(0);
  SetLastBoardPoll(0);
  SetRunning();
  using Calls = std::vector<std::pair<bool, bool>>;
  struct Tick {
    std::uint32_t now;
    Calls calls;
  } ticks[] = {
      {50, {}},
      {100, {}},
      {101, {{false, false}}},
      {201, {}},
      {202, {{false, false}}},
      {501, {{true, true}, {false, false}}},
      {1001, {{false, false}}},
      {1002, {{true, true}}},
  };
  for (const Tick& tick : ticks) {
    now_ = tick.now;
    boardView_.calls.clear();
    EXPECT_TRUE(RunLoopOnIdle(2));
    EXPECT_EQ(boardView_.calls, tick.calls) << "at " << tick.now;
  }
  EXPECT_EQ(scripted_.traces, 0);
}

TEST_F(RunLoop, UpdatePeriodZeroOnlyPollsAndAWrappingClockDoesNotHang) {
  UseScriptedBoard();
  scripted_.SetBoardUpdatePeriod(0);
  SetLastBoardUpdate(0xFFFFFFF0u);
  SetLastBoardPoll(0xFFFFFFF0u);
  SetRunning();
  now_ = 0x10;  // 32 ms after the last poll
  RunLoopOnIdle(2);
  EXPECT_TRUE(boardView_.calls.empty());
  now_ = 0x60;  // 112 ms
  RunLoopOnIdle(2);
  const std::vector<std::pair<bool, bool>> poll = {{false, false}};
  EXPECT_EQ(boardView_.calls, poll);
  EXPECT_EQ(GetLastBoardPoll(), 0x60u);
  EXPECT_EQ(GetLastBoardUpdate(), 0xFFFFFFF0u);
}

}  // namespace

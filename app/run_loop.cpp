#include "app/run_loop.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "app/board_access.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/idle_hook.h"
#include "platform/monotonic_clock.h"

namespace {

// Asked at every step: the exact type is compared first, which costs less than the cast.
CUCDoc* UCDocOf(platform::Document* document) {
  if (document != nullptr && typeid(*document) == typeid(CUCDoc))
    return static_cast<CUCDoc*>(document);
  return dynamic_cast<CUCDoc*>(document);
}

BoardUpdateTarget* BoardTargetOf(CUCDoc& doc) {
  return dynamic_cast<BoardUpdateTarget*>(doc.GetFirstView());
}

void HaltAndRefresh(CUCDoc& doc) {
  HaltSimulation();
  MarkPcInListing(1);
  doc.UpdateAllViews(nullptr);
  RefreshStackDoc();
}

// A run on the board that cannot go on ends at once. When the board gave no answer (or is no
// longer connected), one red line names the port; no halt is sent (it would only wait out more
// time-outs) and the board counts as disconnected, so that the windows show the last values read
// and the next command connects first. Any other failure has logged its own reason.
bool EndRunWithoutBoard(CUCDoc& doc) {
  BoardLinkPort& board = doc.Board();
  if (!board.IsBoardConnected() || board.BoardDidNotAnswer()) {
    LogBoardRunStopped(board);
    board.DisconnectBoard();
  } else {
    LogError(kBoardRunStopped);
  }
  HaltAndRefresh(doc);
  return false;
}

// One instruction on the board and its registers; false (after the run has ended) when the
// board is not connected or does not answer.
bool TraceOnBoard(CUCDoc& doc) {
  BoardLinkPort& board = doc.Board();
  if (!board.IsBoardConnected() || !board.TraceBoardInstruction() || !board.ReadBoardRegisters()) {
    EndRunWithoutBoard(doc);
    return false;
  }
  if (GetLogRecord()) {
    if (BoardUpdateTarget* target = BoardTargetOf(doc)) target->UpdateFromBoard(true, false);
  } else if (GetFollowPc()) {
    MarkPcInListing(1);
  }
  return true;
}

// Milliseconds from now until the next poll (or screen update) of a freely running board is
// due; at least 1.
std::uint32_t UntilNextBoardVisit(std::uint32_t now, std::uint32_t period) {
  auto until = [now](std::uint32_t last, std::uint32_t every) -> std::uint32_t {
    const std::uint32_t since = now - last;
    return since > every ? 1 : every + 1 - since;
  };
  std::uint32_t wait = until(GetLastBoardPoll(), kBoardPollPeriodMs);
  if (period != 0) wait = std::min(wait, until(GetLastBoardUpdate(), period));
  return wait;
}

bool RealModeIdle(CUCDoc& doc) {
  // -1 (stored as all ones) means no A Few on the board.
  auto countdown = static_cast<std::int32_t>(GetInstructionCountdown());
  const std::uint32_t stepOutLimit = GetStepOutSp();
  if (countdown > 0) {
    // A failed trace has ended the run already; counting it would announce a finished A Few.
    if (!TraceOnBoard(doc)) return false;
    if (--countdown == 0) {
      LogText(kExecutedAFew);
      HaltSimulation();
      doc.Board().ReadBoardRegisters();
      MarkPcInListing(1);
    }
    SetInstructionCountdown(static_cast<std::uint32_t>(countdown));
    return true;
  }
  if (stepOutLimit < 65535) {
    if (!TraceOnBoard(doc)) return false;
    if (GetRegSP() > stepOutLimit) doc.OnStop();
    return true;
  }
  const std::uint32_t now = platform::ClockMs();
  const std::uint32_t period = doc.Board().GetBoardUpdatePeriod();
  BoardUpdateTarget* target = BoardTargetOf(doc);
  if (period != 0 && now - GetLastBoardUpdate() > period) {
    if (target && !target->UpdateFromBoard(true, true)) return EndRunWithoutBoard(doc);
    SetLastBoardUpdate(now);
  }
  if (now - GetLastBoardPoll() > kBoardPollPeriodMs) {
    if (target && !target->UpdateFromBoard(false, false)) return EndRunWithoutBoard(doc);
    SetLastBoardPoll(now);
  }
  // Nothing is due before the next poll or update: the program sleeps until then.
  platform::IdleHook::RequestPause(std::chrono::milliseconds(UntilNextBoardVisit(now, period)));
  return true;
}

// True for the idle counts that are multiples of every. A run asks at every step, and the counts
// go up one by one between events: the next multiple is kept, so that a step costs no division.
bool IsRefreshCount(long idleCount, unsigned long every) {
  static long last = -1;
  static unsigned long lastEvery = 0;
  static unsigned long next = 0;
  const auto count = static_cast<unsigned long>(idleCount);
  if (idleCount != last + 1 || every != lastEvery) {
    lastEvery = every;
    next = (count + every - 1) / every * every;
  }
  last = idleCount;
  if (count != next) return false;
  next += every;
  return true;
}

// The refresh of every N-th step of a run: the windows and the View Box record in the log. The
// listing's PC marker moves in the listing index meanwhile; the screen refresh that ends the
// slice writes it where it stands when the window is drawn, so writing it here as well would
// only move it in a text nobody sees in between.
void RefreshDuringRun(CUCDoc& doc) {
  doc.UpdateAllViews(nullptr);
  RefreshStackDoc();
  if (GetLogRecord()) doc.LogViewBoxRecord();
}

unsigned long RefreshEvery(const CUCDoc& doc) {
  // A damaged file could hold 0; that refreshes at every step.
  return doc.InstructionsPerUpdate ? doc.InstructionsPerUpdate : 1;
}

// What the run loop does after the step of an idle call: the reports, then the refresh when the
// call's count is one.
bool AfterStep(CUCDoc& doc, long idleCount) {
  // An error and a break in one step are both reported (the reports test again, but asking
  // here first saves two calls a step).
  if (HasSimError() && doc.ReportSimError()) HaltAndRefresh(doc);
  if (HasBreakMessage() && doc.ReportBreak()) {
    HaltAndRefresh(doc);
    return true;
  }
  if (IsRefreshCount(idleCount, RefreshEvery(doc))) RefreshDuringRun(doc);
  return true;
}

bool SimulationIdle(CUCDoc& doc, long idleCount) {
  ExecuteInstruction();
  doc.WriteLogRecord();
  return AfterStep(doc, idleCount);
}

// The idle calls from idleCount on, at most calls of them and up to the next refresh, in one
// run of steps; made is how many. Each step stores its View Box line through the watch, and the
// steps stop at the first one that has something to report or ends the run, so that only the
// last call of the run may need more than its step.
bool SimulationIdleCalls(CUCDoc& doc, long idleCount, long calls, long& made) {
  const HistoryWatch* watch = nullptr;
  if (calls <= 1 || !doc.WatchForLogRecord(watch)) {
    made = 1;
    return SimulationIdle(doc, idleCount);
  }
  const unsigned long every = RefreshEvery(doc);
  const auto first = static_cast<unsigned long>(idleCount);
  const unsigned long toRefresh = (first + every - 1) / every * every - first;
  const unsigned long count = std::min(static_cast<unsigned long>(calls), toRefresh + 1);
  std::uint32_t fetched = 1;
  made = static_cast<long>(ExecuteInstructions(count, fetched, watch));
  return AfterStep(doc, idleCount + made - 1);
}

}  // namespace

bool RunLoopOnIdle(long idleCount) {
  long made = 1;
  return RunLoopOnIdleCalls(idleCount, 1, made);
}

bool RunLoopOnIdleCalls(long idleCount, long calls, long& made) {
  made = 1;
  if (idleCount < 2) return true;
  if (!IsRunning()) return false;
  auto* doc = UCDocOf(GetUCDoc());
  if (!doc) {
    // A run has nothing to run on without its document: it ends, and idle time stays idle.
    StopRunning();
    return false;
  }
  if (IsReal9S12Mode()) return RealModeIdle(*doc);
  return SimulationIdleCalls(*doc, idleCount, calls, made);
}

bool RunLoopIdleHandler(long idleCount) {
  long made = 1;
  const bool more = RunLoopOnIdleCalls(idleCount, kIdleCallsAtOnce, made);
  platform::IdleHook::CountFurtherCalls(made - 1);
  return more;
}

void RefreshAtSliceEnd() {
  FlushListingMarkers();
  ShowRunLogTail();
}

// The board link keeps the two times: starting a run on the board sets them too. Without an open
// microcomputer document there is no board and no time.
std::uint32_t GetLastBoardUpdate() {
  const BoardLinkPort* board = OpenBoardLink();
  return board ? board->GetLastBoardUpdate() : 0;
}
void SetLastBoardUpdate(std::uint32_t ms) {
  if (BoardLinkPort* board = OpenBoardLink()) board->SetLastBoardUpdate(ms);
}
std::uint32_t GetLastBoardPoll() {
  const BoardLinkPort* board = OpenBoardLink();
  return board ? board->GetLastBoardPoll() : 0;
}
void SetLastBoardPoll(std::uint32_t ms) {
  if (BoardLinkPort* board = OpenBoardLink()) board->SetLastBoardPoll(ms);
}

// The run loop. There is no simulation thread: while a run is active the application's idle
// handler executes one engine step per idle call and refreshes the windows every N-th call
// (N = the microcomputer document's InstructionsPerUpdate); it makes up to kIdleCallsAtOnce of
// those calls in one go, with the same steps, reports and refreshes as one by one. In real 9S12 mode the same handler
// traces instructions on the board (A Few, Step Out) or polls the freely running board and
// halts it for a screen update now and then.
#pragma once

#include <cstdint>

// The microcomputer window's part of a real 9S12 run: the document's first view answers it.
class BoardUpdateTarget {
 public:
  // (true, false) reads the registers and refreshes the windows; (true, true) the sample, which
  // also ends a run whose board has stopped (or resumes it past a scan point); (false, any) the
  // quiet poll: registers read without link traffic, the same end-of-run checks. False when the
  // board did not answer (the run loop then ends the run).
  virtual bool UpdateFromBoard(bool refresh, bool sample) = 0;

 protected:
  ~BoardUpdateTarget() = default;
};

// The run loop's share of an idle call (after the framework's own idle work): true asks for
// another idle call, false lets the application wait for the next event. The first two idle
// calls after an event (counts 0 and 1) execute nothing.
bool RunLoopOnIdle(long idleCount);
// RunLoopOnIdle for the idle calls idleCount, idleCount + 1, ..., at most calls of them, made in
// one go with the same steps, instruction history, reports and refreshes as those calls one by
// one; it stops early after a call that reports, refreshes or ends the run. made is how many
// calls it stands for (at least 1); answers what the last of them would have.
bool RunLoopOnIdleCalls(long idleCount, long calls, long& made);
// The idle hook's handler: RunLoopOnIdleCalls for up to kIdleCallsAtOnce calls, counted by the
// hook (platform::IdleHook::CountFurtherCalls).
bool RunLoopIdleHandler(long idleCount);
inline constexpr long kIdleCallsAtOnce = 256;

// The screen refresh at the end of each slice of idle calls, before the windows get their
// events: the listing's PC marker and colours where the run's steps left them, and the newest
// lines of a run's log.
void RefreshAtSliceEnd();

// Clock times (platform::ClockMs) of the last screen update and of the last poll of a freely
// running board; differences are taken unsigned, so a wrapping clock gives one early refresh.
std::uint32_t GetLastBoardUpdate();
void SetLastBoardUpdate(std::uint32_t ms);
std::uint32_t GetLastBoardPoll();
void SetLastBoardPoll(std::uint32_t ms);

inline constexpr std::uint32_t kBoardPollPeriodMs = 100;
inline constexpr const char* kExecutedAFew = "Executed a few instructions\n";
// A run on the board ended by a failure other than silence (whose own line says why).
inline constexpr const char* kBoardRunStopped = "The run on the 9S12 has stopped\n";

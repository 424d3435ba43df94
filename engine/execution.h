// The simulation step, the run state around it and the reset of the simulated machine.
//
// There is no thread: while a run is active the front end's run loop (app/run_loop.cpp) calls
// ExecuteInstructions from its idle handler, many steps at a time (ExecuteInstruction, one step,
// when a View Box entry must be read after each), and afterwards reads SimError and
// BreakMessage to decide whether the run goes on; murgo-headless runs the same calls. A step serves
// at most one interrupt and executes at most one instruction; a failure inside it never stops it
// half-way.
#pragma once

#include <cstdint>

#include "engine/execution_state.h"

struct HistoryWatch;

// --- Step -------------------------------------------------------------------------------------

// Serves a pending interrupt, stops at the run-to-cursor address, fetches the opcode and runs
// its page-1 executor, writes the trace line (only while a log window exists), then ends the run
// when SP rose above the Step Out limit or the instruction countdown ran out. Returns 0 when the
// opcode fetch failed and nothing was executed. When the fetch itself met the problem (not an
// error already pending from the interrupt entry), the reason in SimError loses its warning
// class, so that it is always reported, and a run in progress is halted.
std::uint32_t ExecuteInstruction();
// ExecuteInstruction up to count times while nothing asks for the caller: the steps end after
// the first one that failed its fetch, left a simulation error or a break message, or ended the
// run (a stop instruction, the countdown, the run-to-cursor target, Step Out). Returns the steps
// made; fetched is what the last of them returned (1 when none was made). With a watch, every
// step adds its record to the instruction history (AddHistoryRecord) after it. Whether anything
// watches the steps (a run-to-cursor target, a log window, a Step Out limit, the listing's PC
// marker, a countdown) is read once, at the start: none of them changes during the call.
std::uint64_t ExecuteInstructions(std::uint64_t count, std::uint32_t& fetched,
                                  const HistoryWatch* watch = nullptr);

// Page-1 handlers of the prefix bytes: fetch the next byte and run its executor on page 2, 3
// or 4, with IR = prefix * 256 + byte.
void ExecutePage2Opcode();
void ExecutePage3Opcode();
void ExecutePage4Opcode();

// --- Run control ------------------------------------------------------------------------------

// Starts a run: log caret to the end, break message emptied, Step Out limit = SP when
// stopOnSpRise (else none), countdown = count (0 or negative: none); refreshes the
// microcomputer window. Go and Run to Cursor (0, -1), A Few (0, n), Step Out (1, -1).
void StartRun(std::uint32_t stopOnSpRise, std::int32_t count);
// Ends a run (countdown and Step Out limit back to none) and refreshes the microcomputer window.
void HaltSimulation();
// HaltSimulation without the refresh.
void StopRunning();
// The board link reports that the board runs.
void SetRunning();
bool IsRunning();
bool IsProgramReady();
void SetProgramReady();
void ClearProgramReady();
std::uint32_t GetStepOutSp();
// Address of the first byte (prefix included) of the instruction being executed; the step sets
// it before the opcode fetch, and the reports that name an instruction's address read it.
std::uint32_t GetInstructionAddress();
void SetInstructionAddress(std::uint32_t address);

// Step Over's test: 1 when the instruction at PC is a call (subroutine call, software
// interrupt or trap) of the selected family.
bool IsCallInstruction();

// --- Reset ------------------------------------------------------------------------------------

// Brings the simulated machine back to its power-on state, all but the CPU registers, the
// memory contents (RAM is cleared when ClearRamOnReset is on), the breakpoints, the
// run-to-cursor target and the run state. The family's CPU reset follows it. The output hears of
// the reset, then the port listeners (engine/io_notify.h): the devices' running state last.
void ResetSimulation();


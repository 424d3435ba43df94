#include "engine/execution.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/bus_cycles.h"
#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/family_record.h"
#include "engine/interrupts.h"
#include "engine/io_notify.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/plant.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "engine/trace_text.h"

namespace {

ExecutionState& Execution() { return Engine().execution; }

// --- Trace line -------------------------------------------------------------------------------

// Only while a log window exists: the line in the log with Instruction View on, and in the
// instruction history, each kept as the values it is made of until someone reads it.
[[gnu::noinline]] void TraceInstruction(std::uint32_t pc, const OpcodeEntry& entry) {
  const TraceTextState& trace = Engine().traceText;
  const std::size_t nameLength = strnlen(entry.name, sizeof entry.name);
  if (GetInstructionView()) LogTraceLine(pc, entry.name, nameLength, trace.mnemonic, trace.operand);
  AddHistoryTrace(pc, entry.name, nameLength, trace.mnemonic, trace.operand);
}

// --- Ends of a run inside the step ------------------------------------------------------------

void RefreshAfterStop() {
  RefreshUCDoc();
  RefreshStackDoc();
}

// An opcode that cannot be fetched is never executed: a run would fetch it for ever. So the run
// ends here, and the warning loses its class digit (the error report shows it so anyway) so that
// no Halt on Error class can drop the reason.
[[gnu::noinline]] void EndRunOnFailedFetch() {
  if (HasSimError()) {
    std::string message = GetSimError();
    if (message[0] >= '0' && message[0] <= '2') {
      message[0] = ' ';
      SetSimError(message);
    }
  }
  if (IsRunning()) HaltSimulation();
}

[[gnu::noinline]] void EndRunOnCountdown() {
  HaltSimulation();
  if (!GetFollowPc()) MarkPcInListing(1);
  RefreshAfterStop();
}

void CountDownInstruction() {
  auto countdown = static_cast<std::int32_t>(GetInstructionCountdown());
  if (countdown <= 0) return;
  --countdown;
  SetInstructionCountdown(static_cast<std::uint32_t>(countdown));
  if (countdown == 0) EndRunOnCountdown();
}

// The rare turns of a step, out of line so that the plain step keeps its registers.
[[gnu::noinline]] void ServeInterrupt() { ServePendingInterrupt(); }

[[gnu::noinline]] void EndRunAtCursor() {
  HaltSimulation();
  if (!GetFollowPc()) MarkPcInListing(1);
  RefreshAfterStop();
}

[[gnu::noinline]] void EndStepOut() {
  HaltSimulation();
  MarkPcInListing(1);
  RefreshAfterStop();
}

// --- Prefixed opcodes -------------------------------------------------------------------------

using PageEntryGetter = const OpcodeEntry& (*)(std::uint8_t);

void ExecutePrefixedOpcode(std::string_view cycleText, PageEntryGetter page,
                           const char* fetchError) {
  SetConstantCycleText(cycleText);
  std::uint8_t opcode = 0;
  if (!ReadByte(GetRegPC(), opcode)) {
    // The trace must not show the mnemonic of the previous instruction.
    SetMnemonicText("??? ");
    SetOperandText(fetchError);
    return;
  }
  SetRegIR(GetRegIR() * 256 + opcode);
  SetRegPC(GetRegPC() + 1);
  page(opcode).handler();
}

// --- The reset's share of the device models -----------------------------------------------------
// Each model resets itself (ResetSimulation calls them); the interrupt requests of every model
// are cleared here.

void ClearInterruptRequests() {
  InterruptsState& irq = Engine().interrupts;
  irq.ocRequest.fill(0);
  irq.icRequest.fill(0);
  for (auto& group : irq.keyWakeupRequest) group.fill(0);
  irq.keyWakeupPending.fill(0);
  irq.rtiRequest = 0;
  irq.irqRequest = 0;
  irq.sciRxRequest = 0;
  irq.sciTxRequest = 0;
  // A reset must not leave an overflow interrupt that the new program never enabled.
  irq.timerOverflowRequest = 0;
  irq.interruptPending = 0;
}

void ClearRegisterBlock() {
  const MemoryRegion& io = GetIoRegion();
  if (!io.IsPresent()) return;
  for (std::uint32_t address = io.start; address <= io.end; ++address) WriteIO(address, 0);
}

// One step. kWatched: with what a run may watch besides the instruction (the run-to-cursor
// target, the trace line of a log window, the Step Out limit, the listing's PC marker and the
// instruction countdown); without, for steps that nothing of these watches (StepsWatched).
template <bool kWatched>
[[gnu::always_inline]] inline std::uint32_t Step() {
  // ServePendingInterrupt makes the same test first.
  if (GetInterruptsEnabled() && Engine().interrupts.interruptPending) ServeInterrupt();

  const std::uint32_t pc = GetRegPC();
  if constexpr (kWatched) {
    if (IsRunToCursorReached(pc)) {
      EndRunAtCursor();
      return 1;
    }
  }

  Execution().instructionAddress = pc;
  // An error left by the interrupt entry also fails the fetch; the front end deals with it.
  const bool errorBefore = HasSimError() != 0;
  std::uint8_t opcode = 0;
  if (!bus_cycles::Read(kOpcodeFetchText, pc, opcode)) {
    if (!errorBefore) EndRunOnFailedFetch();
    return 0;
  }
  SetRegIR(opcode);
  SetRegPC(pc + 1);
  const OpcodeEntry& entry = GetOpcodeEntryPage1(opcode);
  entry.handler();
  if constexpr (!kWatched) return 1;

  if (Engine().output.logWindowOpen) TraceInstruction(pc, entry);

  bool stopped = false;
  if (GetRegSP() > Execution().stepOutSp) {
    EndStepOut();
    stopped = true;
  }
  // Without a listing window there is no marker to move.
  if (GetFollowPc() && !stopped && !Engine().markers.lane.MoveInLane(GetRegPC()) &&
      Engine().output.listingWindowOpen) {
    MarkPcAfterStep();
  }
  CountDownInstruction();
  return 1;
}

// False when a step has nothing to do but its instruction: no run-to-cursor target, no log
// window, no Step Out limit, no PC marker to move and no countdown.
bool StepsWatched() {
  const EngineState& engine = Engine();
  const bool markerMoves =
      GetFollowPc() && (engine.markers.lane.IsLaneOpen() || engine.output.listingWindowOpen);
  return engine.markers.runToCursorAddress != kNoRunToCursor || engine.output.logWindowOpen ||
         engine.execution.stepOutSp != kNoStepOutLimit || markerMoves ||
         static_cast<std::int32_t>(GetInstructionCountdown()) > 0;
}

// While the steps of a run that nothing watches go on, no one reads the trace texts.
class TraceTextsUnread {
 public:
  TraceTextsUnread() : wanted_(Engine().traceText.wanted) { Engine().traceText.wanted = false; }
  ~TraceTextsUnread() { Engine().traceText.wanted = wanted_; }
  TraceTextsUnread(const TraceTextsUnread&) = delete;
  TraceTextsUnread& operator=(const TraceTextsUnread&) = delete;

 private:
  bool wanted_;
};

template <bool kWatched>
std::uint64_t StepWhileUnreported(std::uint64_t count, std::uint32_t& fetched,
                                  const HistoryWatch* watch) {
  const MessagesState& messages = Engine().messages;
  // Records without values with no trace line between them are all one line: of those the
  // steps would store only the last kHistoryLines stay, and they are stored after the steps.
  const bool afterSteps =
      watch != nullptr && watch->record.count == 0 && !Engine().output.logWindowOpen;
  const HistoryWatch* eachStep = afterSteps ? nullptr : watch;
  std::uint64_t steps = 0;
  fetched = 1;
  while (steps < count) {
    fetched = Step<kWatched>();
    ++steps;
    if (eachStep != nullptr) AddHistoryRecord(*eachStep);
    if (fetched == 0 || !messages.simError.empty() || !messages.breakMessage.empty() ||
        Execution().running == 0) {
      break;
    }
  }
  if (afterSteps) AddHistoryRecords(*watch, steps);
  return steps;
}

}  // namespace

std::uint32_t ExecuteInstruction() { return Step<true>(); }

std::uint64_t ExecuteInstructions(std::uint64_t count, std::uint32_t& fetched,
                                  const HistoryWatch* watch) {
  if (StepsWatched()) return StepWhileUnreported<true>(count, fetched, watch);
  const TraceTextsUnread unread;
  return StepWhileUnreported<false>(count, fetched, watch);
}

void ExecutePage2Opcode() {
  ExecutePrefixedOpcode(kPage2OpFetchText, GetOpcodeEntryPage2,
                        "Memory error fetching Page2 opcode");
}

void ExecutePage3Opcode() {
  ExecutePrefixedOpcode(kPage3OpFetchText, GetOpcodeEntryPage3,
                        "Memory error fetching Page3 opcode");
}

void ExecutePage4Opcode() {
  ExecutePrefixedOpcode(kPage4OpFetchText, GetOpcodeEntryPage4,
                        "Memory error fetching Page4 opcode");
}

void StartRun(std::uint32_t stopOnSpRise, std::int32_t count) {
  LogCaretToEnd();
  // A run on the board writes its link lines as they come.
  if (!IsReal9S12Mode()) BeginRunLog();
  ClearBreakMessage();
  Execution().stepOutSp = stopOnSpRise ? GetRegSP() : kNoStepOutLimit;
  SetInstructionCountdown(static_cast<std::uint32_t>(count));
  Execution().running = 1;
  RefreshUCDoc();
}

void HaltSimulation() {
  StopRunning();
  RefreshUCDoc();
}

void StopRunning() {
  SetInstructionCountdown(static_cast<std::uint32_t>(-1));
  // A later plain step must not test the limit of a finished Step Out.
  Execution().stepOutSp = kNoStepOutLimit;
  Execution().running = 0;
  EndRunLog();
  CloseListingLane();
  FlushListingMarkers();
}

void SetRunning() { Execution().running = 1; }
bool IsRunning() { return Execution().running; }
bool IsProgramReady() { return Execution().programReady; }
void SetProgramReady() { Execution().programReady = 1; }
void ClearProgramReady() { Execution().programReady = 0; }
std::uint32_t GetStepOutSp() { return Execution().stepOutSp; }
std::uint32_t GetInstructionAddress() { return Execution().instructionAddress; }
void SetInstructionAddress(std::uint32_t address) {
  Execution().instructionAddress = address & 0xFFFFu;
}

bool IsCallInstruction() {
  const std::uint32_t pc = GetRegPC();
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  PeekByte(pc, first);
  PeekByte(pc + 1, second);
  // The family's page that the first byte selects as a prefix, else its one-byte opcodes.
  const std::span<const CallOpcodes> pages = SelectedFamily().callOpcodes;
  const CallOpcodes* page = nullptr;
  for (const CallOpcodes& candidate : pages)
    if (candidate.prefix == first) page = &candidate;
  std::uint8_t opcode = second;
  if (!page) {
    opcode = first;
    for (const CallOpcodes& candidate : pages)
      if (candidate.prefix == kNoPrefix) page = &candidate;
  }
  if (!page) return false;
  bool listed = false;
  for (const OpcodeRange& range : page->ranges)
    if (opcode >= range.first && opcode <= range.last) listed = true;
  return listed != page->allBut;
}

void ResetSimulation() {
  // The counter as the charges so far made it, before the time base starts again from 0.
  CloseTimerWindow();
  TimeBaseState& timeBase = Engine().timeBase;
  SetTimerModulo(0x10000);
  timeBase.timerResidue = 0;
  ClearHistory();
  timeBase.cycleCounter = 0;
  SetBaseCycleTime(GetBaseCycleTime());  // the current period back to the derivative's
  Engine().interrupts.waitStacked = 0;
  UpdateScopeTiming();
  // Compare values, channels, the real-time and the overflow interrupt, and their requests.
  ResetTimerModel();
  ClearInterruptRequests();
  AnalogSourceReset();
  BounceReset();
  SetInstructionCountdown(static_cast<std::uint32_t>(-1));
  if (GetClearRamOnReset()) ClearRam();
  ClearRegisterBlock();
  SciReset();
  PatternReset();
  PlantReset();
  Output().SimulationReset();
  ReportSimulationReset();
}

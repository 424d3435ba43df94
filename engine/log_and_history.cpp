/*
 * Sends coloured text, bus access lines and trace lines to the engine's output at once or, while a
 * run is active and keeps its lines, into the run's ring; without a log window they are dropped.
 * Beginning a run empties that ring, refreshes show its tail, and the end hands over what it still
 * holds. The instruction history is a second ring, filled whether or not a log window is open:
 * each slot holds text, a record or a trace, and the last two are formatted only when a line is
 * read or dumped.
 */
#include "engine/log_and_history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/bus_cycles.h"
#include "engine/engine_output.h"
#include "engine/engine_state.h"

namespace {

LogAndHistoryState& Windows() { return Engine().logAndHistory; }

// Read on every logged bus cycle and trace line: a load, no call.
bool LogWindowOpen() { return Engine().output.logWindowOpen; }

RunLogState& RunLog() { return Windows().runLog; }

// True while the lines for the log go into the run's ring.
bool InRing() {
  const RunLogState& run = RunLog();
  return run.active && run.keepInRing;
}

// Shows the header (when not empty) and the last `count` lines of the ring in place of the run's
// lines the log shows so far.
void ShowRunLines(std::size_t count, const std::string& header) {
  RunLogState& run = RunLog();
  Output().ShowRunLines(run.ring, count, header);
}

// Typical trace line length; reserved once so that storing a line in the ring does not
// allocate.
constexpr std::size_t kHistoryLineReserve = 128;

}  // namespace

LogAndHistoryState::LogAndHistoryState() {
  for (std::string& line : instructionHistory) line.reserve(kHistoryLineReserve);
}

std::uint32_t GetShowLinkTraffic() { return Windows().showLinkTraffic; }
void SetShowLinkTraffic(std::uint32_t on) { Windows().showLinkTraffic = on; }

// --- Appending to the log

std::uint32_t LogCaretToEnd() {
  if (!LogWindowOpen()) return 0;
  Output().LogCaretToEnd();
  return 1;
}

void LogColoredText(std::string_view text, LogColor color, std::uint32_t bold) {
  if (!LogWindowOpen()) return;
  if (InRing()) {
    RunLog().ring.AddText(text, color, bold != 0);
    return;
  }
  Output().LogCaretToEnd();
  Output().LogPiece(text, color, bold != 0);
}

void LogText(std::string_view text) { LogColoredText(text, LogColor::kBlack, 1); }

void LogInfo(std::string_view text) {
  if (GetShowLinkTraffic()) LogColoredText(text, LogColor::kBlue, 0);
}

void LogError(std::string_view text) { LogColoredText(text, LogColor::kRed, 1); }

// --- The step's lines

void LogAccessLine(bool write, const char* format, std::uint32_t address, std::uint8_t value) {
  if (!LogWindowOpen()) return;
  const std::string_view cycleText = GetCycleText();
  if (InRing()) {
    // A cycle text set by SetCycleText lives in the bus cycles' own buffer and changes.
    const bool constant = cycleText.data() != Engine().busCycles.cycleText.data();
    RunLog().ring.AddAccess(write, format, address, value, cycleText, constant);
    return;
  }
  char line[64];
  std::snprintf(line, sizeof line, format, address, value);
  Output().LogPiece(cycleText, LogColor::kBlack, false);
  Output().LogPiece(line, write ? LogColor::kRed : LogColor::kBlue, false);
}

void LogTraceLine(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                  const TraceText& mnemonic, const TraceText& operand) {
  if (!LogWindowOpen()) return;
  if (InRing()) {
    RunLog().ring.AddTrace(pc, entryName, entryNameLength, mnemonic, operand);
    return;
  }
  std::string line;
  AppendTraceLine(line, pc, std::string_view(entryName, entryNameLength), mnemonic, operand);
  Output().LogPiece(line, LogColor::kPurple, false);
}

// --- The log of a run

void BeginRunLog() {
  // A run still active is ended first, so its lines are written out before RestartRunLog clears
  // the ring.
  if (RunLog().active) EndRunLog();
  RunLog().active = true;
  RestartRunLog();
}

void RestartRunLog() {
  RunLogState& run = RunLog();
  run.ring.Clear();
  run.showing = false;
  run.shownAdded = 0;
  if (LogWindowOpen()) Output().RunLogRestarted();
}

void EndRunLog() {
  RunLogState& run = RunLog();
  if (!run.active) return;
  // Cleared before the output is called, so InRing is already false for anything logged from here
  // on.
  run.active = false;
  if (LogWindowOpen() && (run.showing || run.ring.Added() != 0)) {
    // Read before the call below, because the output may move the ring out while it takes the
    // lines.
    const std::uint64_t dropped = run.ring.Dropped();
    Output().ShowEndedRunLines(run.ring, run.ring.Held(),
                               dropped != 0 ? RunLogNotKeptLine(dropped) : std::string());
  }
  run.showing = false;
  run.ring.Clear();
  run.shownAdded = 0;
}

bool IsRunLogActive() { return RunLog().active; }

void ReturnRunLogRoom(LogRing&& ring) { RunLog().ring.TakeRoom(std::move(ring)); }

void ShowRunLogTail() {
  RunLogState& run = RunLog();
  // Equal counts mean that no line came in since the last refresh, so the lines shown stay.
  if (!InRing() || !LogWindowOpen() || run.ring.Added() == run.shownAdded) return;
  const std::size_t count = std::min(kRunLogShownLines, run.ring.Held());
  // With 250 lines added and 250 held, count is 100 and earlier is 150; lines the ring has dropped
  // are counted here too.
  const std::uint64_t earlier = run.ring.Added() - count;
  char header[96];
  std::snprintf(header, sizeof header, "[%llu earlier lines of this run not shown while it runs]\n",
                static_cast<unsigned long long>(earlier));
  ShowRunLines(count, earlier != 0 ? std::string(header) : std::string());
  run.showing = true;
  run.shownAdded = run.ring.Added();
}

std::string RunLogNotKeptLine(std::uint64_t lines) {
  char text[96];
  std::snprintf(text, sizeof text, "[%llu earlier lines of this run not kept]\n",
                static_cast<unsigned long long>(lines));
  return text;
}

void SetKeepRunLogInRing(bool keep) { RunLog().keepInRing = keep; }

// --- Instruction history

void AddHistoryLine(std::string_view text) {
  LogAndHistoryState& state = Windows();
  state.instructionHistory[state.historyIndex].assign(text);
  // SlotText tests the trace flag, then the format, and only then falls back to the text, so both
  // must be reset or the slot's previous trace or record would show instead.
  state.historyRecords[state.historyIndex].format = nullptr;
  state.historyIsTrace[state.historyIndex] = false;
  state.historyIndex = (state.historyIndex + 1) % kHistoryLines;
  state.sameRecords = 0;
}

namespace {

// The next slot, made a record of the given format and context; the caller sets its values.
// Taken at every step of a run: the line's own text is touched only when there is one.
HistoryRecord& TakeRecordSlot(const HistoryRecord& record) {
  LogAndHistoryState& state = Windows();
  const std::uint32_t index = state.historyIndex;
  const HistoryRecord& newest = state.historyRecords[index == 0 ? kHistoryLines - 1 : index - 1];
  // sameRecords is the length of the streak, ending at the newest slot, of records without values
  // that share one format and context. It must be nonzero before newest is compared:
  // AddHistoryTrace leaves the slot's old record in place, so after a trace a match could come
  // from a stale record. At the cap, every slot holds the same record.
  if (record.count != 0) {
    state.sameRecords = 0;
  } else if (state.sameRecords != 0 && newest.format == record.format &&
             newest.context == record.context) {
    state.sameRecords = std::min<std::uint32_t>(state.sameRecords + 1, kHistoryLines);
  } else {
    state.sameRecords = 1;
  }
  std::string& text = state.instructionHistory[index];
  if (!text.empty()) text.clear();
  state.historyIsTrace[index] = false;
  HistoryRecord& slot = state.historyRecords[index];
  slot.format = record.format;
  // Records of one run share their context: no reference count to touch at every step.
  if (slot.context != record.context) slot.context = record.context;
  // The clamp bounds what both AddHistoryRecord overloads write, as they loop to slot.count and
  // not to the caller's count.
  slot.count = std::min<std::uint32_t>(record.count, kHistoryRecordValues);
  state.historyIndex = index + 1 == kHistoryLines ? 0 : index + 1;
  return slot;
}

}  // namespace

void AddHistoryRecord(const HistoryRecord& record) {
  HistoryRecord& slot = TakeRecordSlot(record);
  std::copy_n(record.values.begin(), slot.count, slot.values.begin());
}

void AddHistoryRecord(const HistoryWatch& watch) {
  HistoryRecord& slot = TakeRecordSlot(watch.record);
  for (std::uint32_t i = 0; i < slot.count; ++i) slot.values[i] = watch.reads[i]();
}

void AddHistoryRecords(const HistoryWatch& watch, std::uint64_t count) {
  const LogAndHistoryState& state = Windows();
  const std::uint32_t newest = state.historyIndex == 0 ? kHistoryLines - 1 : state.historyIndex - 1;
  const HistoryRecord& record = state.historyRecords[newest];
  // With a full streak of this same record, storing it again would leave every slot reading as
  // before, so even historyIndex can stay where it is.
  if (watch.record.count == 0 && state.sameRecords == kHistoryLines &&
      record.format == watch.record.format && record.context == watch.record.context) {
    return;
  }
  // Only the last kHistoryLines additions can survive in the ring, so a larger count costs no more
  // than one full turn; zero adds nothing.
  for (count = std::min<std::uint64_t>(count, kHistoryLines); count != 0; --count)
    AddHistoryRecord(watch);
}

void AddHistoryTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                     const TraceText& mnemonic, const TraceText& operand) {
  LogAndHistoryState& state = Windows();
  state.sameRecords = 0;
  const std::size_t index = state.historyIndex;
  state.historyIsTrace[index] = true;
  HistoryTrace& trace = state.historyTraces[index];
  trace.pc = pc;
  // Only the pointer is stored, so the name's characters must outlive the slot's use as a trace.
  trace.name = entryName;
  trace.nameLength = entryNameLength;
  // With a name, the slot keeps the mnemonic of an older trace, so trace.mnemonic is current only
  // when nameLength is 0.
  if (entryNameLength == 0) trace.mnemonic = mnemonic;
  trace.operand = operand;
  state.historyIndex = (state.historyIndex + 1) % kHistoryLines;
}

namespace {

// The slot's line: its text, or its record or trace line formatted into scratch.
const std::string& SlotText(std::size_t slot, std::string& scratch) {
  const LogAndHistoryState& state = Windows();
  // The flag is tested before the format because a trace leaves the slot's earlier record in
  // place. The reference returned is to scratch or to the slot's own string, so it holds only
  // until that one changes.
  if (state.historyIsTrace[slot]) {
    const HistoryTrace& trace = state.historyTraces[slot];
    scratch.clear();
    AppendTraceLine(scratch, trace.pc, std::string_view(trace.name, trace.nameLength),
                    trace.mnemonic, trace.operand);
    return scratch;
  }
  const HistoryRecord& record = state.historyRecords[slot];
  if (record.format == nullptr) return state.instructionHistory[slot];
  scratch.clear();
  record.format(record, scratch);
  return scratch;
}

}  // namespace

std::string HistoryLineText(std::size_t back) {
  if (back < 1 || back > kHistoryLines) return {};
  // Adding kHistoryLines first keeps the unsigned subtraction from wrapping: with historyIndex 0
  // and back 1 the slot is kHistoryLines - 1.
  const std::size_t slot = (Windows().historyIndex + kHistoryLines - back) % kHistoryLines;
  std::string scratch;
  return SlotText(slot, scratch);
}

void DumpHistory(long count) {
  LogAndHistoryState& state = Windows();
  if (!LogWindowOpen()) return;
  // The count may come from a file; only the lines the ring holds can be shown.
  const long lines = std::clamp(count, 1L, static_cast<long>(kHistoryLines));
  const long next = static_cast<long>(state.historyIndex);
  std::string scratch;
  // Signed indexes let the walk start before slot 0: with next 2 and three lines, i runs -1, 0, 1,
  // and -1 maps to slot kHistoryLines - 1.
  for (long i = next - lines; i < next; ++i) {
    const std::string& line =
        SlotText(static_cast<std::size_t>(i < 0 ? i + kHistoryLines : i), scratch);
    if (line.empty()) continue;
    // The colour follows the text and not historyIsTrace, so a plain line starting with 0 turns
    // purple too; front() relies on the skip of empty lines above.
    const LogColor color = line.front() == '0' ? LogColor::kPurple : LogColor::kBlack;
    if (InRing()) {
      RunLog().ring.AddText(line, color, false);
    } else {
      Output().LogPiece(line, color, false);
    }
  }
}

void ClearHistory() {
  LogAndHistoryState& state = Windows();
  for (std::string& line : state.instructionHistory) line.clear();
  for (HistoryRecord& record : state.historyRecords) record = HistoryRecord{};
  // This alone retires the traces, since SlotText reads a slot of historyTraces only while its
  // flag is set.
  state.historyIsTrace.fill(false);
  state.historyIndex = 0;
  state.sameRecords = 0;
}

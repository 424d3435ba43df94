/*
 * Connects the engine to its log, listing and terminal windows and decides where log text goes.
 * Outside a run, text goes straight into the log's view: a character format is set, then the
 * selection is replaced. Between BeginRunLog and EndRunLog, while keepInRing is set, lines collect
 * in the run's ring; ShowRunLogTail may show the latest of them, and EndRunLog removes that tail
 * and writes what the ring holds. A separate ring of history slots keeps recent lines as text,
 * records or trace parts, the last two formatted when read. Editor text formats are held per class
 * and exchanged with a profile.
 */
#include "engine/output_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/registry.h"
#include "platform/document.h"
#include "platform/ini_profile.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr const char* kLogFace = "Courier New";
constexpr const char* kTerminalFace = "Times New Roman";
constexpr std::int32_t kTenPoints = 200;  // twips
constexpr platform::ColorRef kColorRefRgbMask = 0x00FFFFFF;

OutputWindowsState& Windows() { return Engine().outputWindows; }

platform::CharFormat BaseFormat(std::uint32_t mask, platform::ColorRef color, const char* face) {
  platform::CharFormat format;
  format.cbSize = 60;
  format.dwMask = mask;
  format.dwEffects = 0;
  format.yHeight = kTenPoints;
  format.yOffset = 0;
  format.crTextColor = color;
  format.bCharSet = 1;
  format.bPitchAndFamily = 0;
  format.szFaceName = face;
  return format;
}

// Null for no document and for one whose first view is of another kind, so a role can have a
// document without a view.
platform::RichEditView* RichEditViewOf(platform::Document* doc) {
  return doc != nullptr ? dynamic_cast<platform::RichEditView*>(doc->GetFirstView()) : nullptr;
}

void Register(OutputWindowRole& role, platform::Document* doc) {
  role.doc = doc;
  role.view = RichEditViewOf(doc);
  if (doc != nullptr) doc->SetModifiedFlag(false);
}

// A null document clears the role whatever it holds. Another document's closing leaves it alone,
// so an old window going away does not unhook its successor.
void Unregister(OutputWindowRole& role, platform::Document* doc) {
  if (doc == nullptr || doc == role.doc) role = OutputWindowRole{};
}

// Formats the selection; when that is just the caret, text inserted next takes this format, which
// is why the format is set before the text goes in.
void SetViewFormat(platform::RichEditView& view, platform::ColorRef color, std::uint32_t bold,
                   const char* face) {
  platform::CharFormat format = BaseFormat(
      platform::kMaskSize | platform::kMaskColor | platform::kMaskFace | platform::kMaskBold, color,
      face);
  format.dwEffects = bold ? platform::kEffectBold : 0;
  view.SetSelectionCharFormat(format);
}

std::uint32_t SetFormat(const OutputWindowRole& role, platform::ColorRef color, std::uint32_t bold,
                        const char* face) {
  if (role.view == nullptr) return 0;
  SetViewFormat(*role.view, color, bold, face);
  return 1;
}

void FillListingMarkers(OutputWindowsState& state) {
  state.pcMarker = FindTextRecord{0, -1, kPcMarkerText};
  state.runToCursorMarker = FindTextRecord{0, -1, kRunToCursorMarkerText};
  state.breakpointMarker = FindTextRecord{0, -1, kBreakpointMarkerText};
  // The mask names the bold, italic, underline, strikeout and protected bits while dwEffects stays
  // 0, so applying this format turns all of them off besides setting colour, size, face and
  // offset.
  state.markerFormat =
      BaseFormat(platform::kMaskSize | platform::kMaskColor | platform::kMaskFace |
                     platform::kMaskOffset | platform::kMaskBold | platform::kMaskItalic |
                     platform::kMaskUnderline | platform::kMaskStrikeout | platform::kMaskProtected,
                 kColorRed, kLogFace);
}

platform::ColorRef ColorRefOf(LogColor color) {
  switch (color) {
    case LogColor::kBlack:
      return kColorBlack;
    case LogColor::kBlue:
      return kColorBlue;
    case LogColor::kRed:
      return kColorRed;
    case LogColor::kPurple:
      return kColorPurple;
    case LogColor::kGreen:
      return kColorGreen;
    case LogColor::kTeal:
      return kColorTeal;
  }
  return kColorBlack;
}

// One piece of text at the log's insertion point in its colour.
void WritePiece(platform::RichEditView& log, std::string_view text, LogColor color, bool bold) {
  SetViewFormat(log, ColorRefOf(color), bold ? 1 : 0, kLogFace);
  log.ReplaceSel(std::string(text), false);
}

RunLogState& RunLog() { return Windows().runLog; }

// True while the lines for the log go into the run's ring.
bool InRing() {
  // keepInRing is read for each line, so SetKeepRunLogInRing takes effect even in the middle of a
  // run.
  const RunLogState& run = RunLog();
  return run.active && run.keepInRing;
}

// The end of the log's text, where appended text goes.
long EndOfLog(const platform::RichEditView& log) { return log.LineIndex(log.GetLineCount()); }

// Takes out the lines a refresh showed, so that the run's lines follow what was there before.
void RemoveShownRunLines(platform::RichEditView& log) {
  RunLogState& run = RunLog();
  if (!run.showing) return;
  run.showing = false;
  const long end = EndOfLog(log);
  // The log may have become shorter than when the tail was first shown, so the start is held to
  // its present end.
  log.SetSel(std::min(run.start, end), end);
  log.ReplaceSel(std::string(), false);
}

// The last `count` lines of the ring at the end of the log, after the header when it is not
// empty.
void WriteRunLines(platform::RichEditView& log, std::size_t count, const std::string& header) {
  const RunLogState& run = RunLog();
  platform::AppendBatch batch(log);
  LogCaretToEnd();
  if (!header.empty()) WritePiece(log, header, LogColor::kBlack, false);
  run.ring.ForEachPiece(count, [&log](const LogRing::Piece& piece) {
    WritePiece(log, piece.text, piece.color, piece.bold);
  });
}

// The lines of an ended run that the log's window lays out a few at a time.
struct RunLinesToWrite {
  LogRing ring;
  // Number of the next line to write, on the same count as the ring's Added().
  std::uint64_t next = 0;
  std::string header;
};

// Hands the ring's lines to the log to be written turn by turn; the run's next lines go into a
// new ring.
void WriteRunLinesLater(platform::RichEditView& log, std::string header) {
  RunLogState& run = RunLog();
  // Shared because the callback is called after this function has returned and carries its
  // position from one turn to the next.
  auto lines = std::make_shared<RunLinesToWrite>();
  // Has to be read before the exchange below, which leaves run.ring empty.
  lines->next = run.ring.FirstHeld();
  lines->header = std::move(header);
  // The old ring moves to the writer, so lines of the next run cannot mix with those still
  // waiting.
  lines->ring = std::exchange(run.ring, LogRing(run.ring.Capacity()));
  log.WriteLater([lines](platform::RichEditView& view, std::size_t count) {
    view.CaretToEnd();
    if (!lines->header.empty()) {
      WritePiece(view, lines->header, LogColor::kBlack, false);
      lines->header.clear();
    }
    // With next at 200, Added() at 1200 and count 300, the turns end at 500, 800, 1100 and 1200.
    // The min keeps the last turn inside the ring, and returning false there ends the writing.
    const std::uint64_t left = lines->ring.Added() - lines->next;
    const std::uint64_t end = lines->next + std::min<std::uint64_t>(count, left);
    lines->ring.ForEachPieceOf(lines->next, end, [&view](const LogRing::Piece& piece) {
      WritePiece(view, piece.text, piece.color, piece.bold);
    });
    lines->next = end;
    return end < lines->ring.Added();
  });
}

// Ended runs of fewer lines are written at once.
constexpr std::size_t kRunLinesWrittenAtOnce = 200;

// A log window comes or goes during a run: the run's lines start again at its end.
void RestartRunLog() {
  RunLogState& run = RunLog();
  run.ring.Clear();
  run.showing = false;
  run.shownAdded = 0;
}

// Typical trace line length; reserved once so that storing a line in the ring does not
// allocate.
constexpr std::size_t kHistoryLineReserve = 128;

}  // namespace

// The rows must stand in the order of EditorTextClass, because DefaultEditorTextFormat uses the
// class value as the index. The two texts are the profile keys for colour and effects, so changing
// one makes a saved setting go unread.
const EditorColorEntry kEditorColorTable[kEditorTextClasses] = {
    {EditorTextClass::Normal, "Normal text color", "Normal text effects", kColorBlack, false},
    {EditorTextClass::Comment, "Comment text color", "Comment text effects", kColorGreen, false},
    {EditorTextClass::Label, "Label text color", "Label text effects", kColorPurple, false},
    {EditorTextClass::Number, "Number text color", "Number text effects", kColorNavy, false},
    {EditorTextClass::IllegalNumber, "Illegal Number text color", "Illegal Number text effects",
     kColorRed, true},
    {EditorTextClass::PseudoOp, "PseudoOp text color", "PseudoOp text effects", kColorGrey, false},
    {EditorTextClass::Opcode, "Opcode text color", "Opcode text effects", kColorBlue, false},
    {EditorTextClass::IllegalOpcode, "Illegal Opcode text color", "Illegal Opcode text effects",
     kColorRed, true},
    {EditorTextClass::String, "String text color", "String text effects", kColorMaroon, false},
    {EditorTextClass::IllegalString, "Illegal String text color", "Illegal String text effects",
     kColorMaroon, true},
};

OutputWindowsState::OutputWindowsState() {
  for (std::string& line : instructionHistory) line.reserve(kHistoryLineReserve);
  // Works on *this and not through Windows(), as this object is still being constructed.
  FillListingMarkers(*this);
  for (const EditorColorEntry& entry : kEditorColorTable) {
    editorColors[static_cast<std::size_t>(entry.textClass)] =
        DefaultEditorTextFormat(entry.textClass);
  }
}

std::uint32_t GetShowLinkTraffic() { return Windows().showLinkTraffic; }
void SetShowLinkTraffic(std::uint32_t on) { Windows().showLinkTraffic = on; }

// --- Window roles

void RegisterLogView(platform::Document* doc) {
  Register(Windows().logWindow, doc);
  // Lines collected for the former window are dropped; the run carries on with an empty ring.
  if (RunLog().active) RestartRunLog();
}

void RegisterListingView(platform::Document* doc) {
  Register(Windows().listingWindow, doc);
  FillListingMarkers(Windows());
  Engine().markers.listingIndex.CloseLane();
}

void RegisterTerminalView(platform::Document* doc) {
  Register(Windows().terminalWindow, doc);
  // Has to follow Register, since it formats the view just stored; the terminal starts in blue,
  // not bold.
  TerminalSetBlue(0);
}

void UnregisterLogView(platform::Document* doc) {
  Unregister(Windows().logWindow, doc);
  if (RunLog().active) RestartRunLog();
}
void UnregisterListingView(platform::Document* doc) {
  Unregister(Windows().listingWindow, doc);
  Engine().markers.listingIndex.CloseLane();
}
void UnregisterTerminalView(platform::Document* doc) { Unregister(Windows().terminalWindow, doc); }

platform::Document* GetLogDoc() { return Windows().logWindow.doc; }
platform::RichEditView* GetLogView() { return Windows().logWindow.view; }
platform::Document* GetListingDoc() { return Windows().listingWindow.doc; }
platform::RichEditView* GetListingView() { return Windows().listingWindow.view; }
platform::Document* GetTerminalDoc() { return Windows().terminalWindow.doc; }
platform::RichEditView* GetTerminalView() { return Windows().terminalWindow.view; }

// --- Formats

std::uint32_t LogSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(Windows().logWindow, color, bold, kLogFace);
}
std::uint32_t ListingSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(Windows().listingWindow, color, bold, kLogFace);
}
std::uint32_t TerminalSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(Windows().terminalWindow, color, bold, kTerminalFace);
}

std::uint32_t LogSetBlack(std::uint32_t bold) { return LogSetFormat(kColorBlack, bold); }
std::uint32_t LogSetBlue(std::uint32_t bold) { return LogSetFormat(kColorBlue, bold); }
std::uint32_t LogSetRed(std::uint32_t bold) { return LogSetFormat(kColorRed, bold); }
std::uint32_t LogSetPurple(std::uint32_t bold) { return LogSetFormat(kColorPurple, bold); }
std::uint32_t LogSetGreen(std::uint32_t bold) { return LogSetFormat(kColorGreen, bold); }
std::uint32_t LogSetTeal(std::uint32_t bold) { return LogSetFormat(kColorTeal, bold); }
std::uint32_t ListingSetBlack(std::uint32_t bold) { return ListingSetFormat(kColorBlack, bold); }
std::uint32_t ListingSetBlue(std::uint32_t bold) { return ListingSetFormat(kColorBlue, bold); }
std::uint32_t ListingSetRed(std::uint32_t bold) { return ListingSetFormat(kColorRed, bold); }
std::uint32_t ListingSetPurple(std::uint32_t bold) { return ListingSetFormat(kColorPurple, bold); }
std::uint32_t TerminalSetBlack(std::uint32_t bold) { return TerminalSetFormat(kColorBlack, bold); }
std::uint32_t TerminalSetBlue(std::uint32_t bold) { return TerminalSetFormat(kColorBlue, bold); }
std::uint32_t TerminalSetRed(std::uint32_t bold) { return TerminalSetFormat(kColorRed, bold); }

// --- Appending to the log

std::uint32_t LogCaretToEnd() {
  platform::RichEditView* log = Windows().logWindow.view;
  if (log == nullptr) return 0;
  // Lines still being written end there; whatever is written next waits for them.
  if (log->IsWritingLater()) return 1;
  const long end = log->LineIndex(log->GetLineCount());
  log->SetSel(end, end);
  return 1;
}

// Text goes into the ring during a run that keeps its lines, otherwise to the end of the log.
// Without a log view it is dropped in either case, so the ring does not collect lines for a window
// that is not there.
void LogColoredText(std::string_view text, LogColor color, std::uint32_t bold) {
  platform::RichEditView* log = Windows().logWindow.view;
  if (log == nullptr) return;
  if (InRing()) {
    RunLog().ring.AddText(text, color, bold != 0);
    return;
  }
  LogCaretToEnd();
  WritePiece(*log, text, color, bold != 0);
}

void LogText(std::string_view text) { LogColoredText(text, LogColor::kBlack, 1); }

void LogInfo(std::string_view text) {
  if (GetShowLinkTraffic()) LogColoredText(text, LogColor::kBlue, 0);
}

void LogError(std::string_view text) { LogColoredText(text, LogColor::kRed, 1); }

// --- The step's lines

void LogAccessLine(bool write, const char* format, std::uint32_t address, std::uint8_t value) {
  platform::RichEditView* log = Windows().logWindow.view;
  if (log == nullptr) return;
  const std::string_view cycleText = GetCycleText();
  if (InRing()) {
    // A cycle text set by SetCycleText lives in the bus cycles' own buffer and changes.
    const bool constant = cycleText.data() != Engine().busCycles.cycleText.data();
    // The flag compares addresses, not characters: a view onto the bus cycles' buffer is passed as
    // not constant, so the ring can tell a text that will be overwritten from one that stays.
    RunLog().ring.AddAccess(write, format, address, value, cycleText, constant);
    return;
  }
  // Unlike LogColoredText, the direct path does not move the caret, so the text goes to the
  // current selection; a caller wanting it at the end calls LogCaretToEnd first. The cycle text
  // comes in black, then the access in red for a write or blue for a read.
  LogSetBlack(0);
  log->ReplaceSel(std::string(cycleText), false);
  if (write) {
    LogSetRed(0);
  } else {
    LogSetBlue(0);
  }
  // format has to take the address and then the byte; snprintf cuts a longer result to 63
  // characters.
  char line[64];
  std::snprintf(line, sizeof line, format, address, value);
  log->ReplaceSel(line, false);
}

void LogTraceLine(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                  const TraceText& mnemonic, const TraceText& operand) {
  platform::RichEditView* log = Windows().logWindow.view;
  if (log == nullptr) return;
  if (InRing()) {
    RunLog().ring.AddTrace(pc, entryName, entryNameLength, mnemonic, operand);
    return;
  }
  std::string line;
  AppendTraceLine(line, pc, std::string_view(entryName, entryNameLength), mnemonic, operand);
  LogSetPurple(0);
  log->ReplaceSel(line, false);
}

// --- The log of a run

void BeginRunLog() {
  // A run still open is ended first, so that its lines reach the log before the ring is cleared.
  if (RunLog().active) EndRunLog();
  RunLog().active = true;
  RestartRunLog();
}

void EndRunLog() {
  RunLogState& run = RunLog();
  if (!run.active) return;
  run.active = false;
  platform::RichEditView* log = Windows().logWindow.view;
  if (log != nullptr && (run.showing || run.ring.Added() != 0)) {
    // The tail on show is also in the ring, so it goes first; left in place, its lines would
    // appear twice.
    RemoveShownRunLines(*log);
    const std::uint64_t dropped = run.ring.Dropped();
    std::string header = dropped != 0 ? RunLogNotKeptLine(dropped) : std::string();
    // A long run's lines would keep a window busy laying them out: the log takes them a few at a
    // time, and the lines of a run ending meanwhile queue behind them.
    if (run.ring.Held() > kRunLinesWrittenAtOnce || log->IsWritingLater()) {
      WriteRunLinesLater(*log, std::move(header));
    } else {
      WriteRunLines(*log, run.ring.Held(), header);
    }
  }
  // After WriteRunLinesLater run.ring is already the new, empty one; on the other paths it may
  // still hold lines that must not enter the next run.
  run.ring.Clear();
  run.shownAdded = 0;
}

bool IsRunLogActive() { return RunLog().active; }

// Replaces the lines shown by the last refresh with the latest ones of the ring. The ring is only
// read here, so EndRunLog can still write everything it kept. Nothing happens when no line has
// come in since the last refresh.
void ShowRunLogTail() {
  RunLogState& run = RunLog();
  platform::RichEditView* log = Windows().logWindow.view;
  if (!InRing() || log == nullptr || run.ring.Added() == run.shownAdded) return;
  // The lines of an earlier run go in first.
  if (log->IsWritingLater()) return;
  const std::size_t count = std::min(kRunLogShownLines, run.ring.Held());
  // Counts lines dropped from the ring as well as lines still held but not shown: 5000 added with
  // 100 shown gives 4900.
  const std::uint64_t earlier = run.ring.Added() - count;
  // run.start is taken only when no tail is on show, so each later refresh cuts from the same
  // place and the log does not grow by a tail each time.
  if (run.showing) {
    RemoveShownRunLines(*log);
  } else {
    run.start = EndOfLog(*log);
  }
  char header[96];
  std::snprintf(header, sizeof header, "[%llu earlier lines of this run not shown while it runs]\n",
                static_cast<unsigned long long>(earlier));
  WriteRunLines(*log, count, earlier != 0 ? std::string(header) : std::string());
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
  OutputWindowsState& state = Windows();
  state.instructionHistory[state.historyIndex].assign(text);
  // The slot may hold an older record or trace; a null format and a false flag make SlotText
  // return the text just stored.
  state.historyRecords[state.historyIndex].format = nullptr;
  state.historyIsTrace[state.historyIndex] = false;
  state.historyIndex = (state.historyIndex + 1) % kHistoryLines;
}

void AddHistoryRecord(const HistoryRecord& record) {
  OutputWindowsState& state = Windows();
  const std::uint32_t index = state.historyIndex;
  // Stored at every step of a run: the line's own text is touched only when there is one.
  std::string& text = state.instructionHistory[index];
  if (!text.empty()) text.clear();
  state.historyIsTrace[index] = false;
  HistoryRecord& slot = state.historyRecords[index];
  slot.format = record.format;
  // Records of one run share their context: no reference count to touch at every step.
  if (slot.context != record.context) slot.context = record.context;
  std::copy_n(record.values.begin(), std::min<std::size_t>(record.count, kHistoryRecordValues),
              slot.values.begin());
  slot.count = record.count;
  state.historyIndex = index + 1 == kHistoryLines ? 0 : index + 1;
}

void AddHistoryTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                     const TraceText& mnemonic, const TraceText& operand) {
  OutputWindowsState& state = Windows();
  const std::size_t index = state.historyIndex;
  // The flag alone makes SlotText use the trace, so the slot's old text and record can stay as
  // they are.
  state.historyIsTrace[index] = true;
  HistoryTrace& trace = state.historyTraces[index];
  trace.pc = pc;
  // Only the pointer is kept: the name must stay valid and unchanged until the slot is overwritten
  // or the history is cleared.
  trace.name = entryName;
  trace.nameLength = entryNameLength;
  // Copied only when there is no entry name, so beside a name an older mnemonic may remain in the
  // slot.
  if (entryNameLength == 0) trace.mnemonic = mnemonic;
  trace.operand = operand;
  state.historyIndex = (state.historyIndex + 1) % kHistoryLines;
}

namespace {

// The slot's line: its text, or its record or trace line formatted into scratch.
const std::string& SlotText(std::size_t slot, std::string& scratch) {
  const OutputWindowsState& state = Windows();
  // The flag is tested before the record, because AddHistoryTrace leaves a former record in place.
  // The result refers to the slot's own string or to scratch, so it holds only until that string
  // changes.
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
  // historyIndex is the next slot to be written, so back 1 is the newest line. kHistoryLines is
  // added before subtracting to keep the unsigned value from wrapping: at index 0, back 1 gives
  // slot kHistoryLines - 1.
  const std::size_t slot = (Windows().historyIndex + kHistoryLines - back) % kHistoryLines;
  std::string scratch;
  return SlotText(slot, scratch);
}

void DumpHistory(long count) {
  OutputWindowsState& state = Windows();
  platform::RichEditView* log = state.logWindow.view;
  if (log == nullptr) return;
  // The count may come from a file; only the lines the ring holds can be shown.
  const long lines = std::clamp(count, 1L, static_cast<long>(kHistoryLines));
  const long next = static_cast<long>(state.historyIndex);
  std::string scratch;
  // Runs from the oldest line wanted to the newest. With next at 3 and 5 lines, i goes from -2 to
  // 2, and -2 stands for slot kHistoryLines - 2; the indices are signed for that reason.
  for (long i = next - lines; i < next; ++i) {
    const std::string& line =
        SlotText(static_cast<std::size_t>(i < 0 ? i + kHistoryLines : i), scratch);
    if (line.empty()) continue;
    // A line starting with 0 gets purple, the colour LogTraceLine writes in; other lines are
    // black.
    const LogColor color = line.front() == '0' ? LogColor::kPurple : LogColor::kBlack;
    if (InRing()) {
      RunLog().ring.AddText(line, color, false);
    } else {
      WritePiece(*log, line, color, false);
    }
  }
}

void ClearHistory() {
  OutputWindowsState& state = Windows();
  for (std::string& line : state.instructionHistory) line.clear();
  // Also lets go of the context each record holds. Trace contents may stay, as the flags below
  // keep them from being read.
  for (HistoryRecord& record : state.historyRecords) record = HistoryRecord{};
  state.historyIsTrace.fill(false);
  state.historyIndex = 0;
}

// --- Listing markers

const FindTextRecord& GetPcMarkerFind() { return Windows().pcMarker; }
const FindTextRecord& GetRunToCursorMarkerFind() { return Windows().runToCursorMarker; }
const FindTextRecord& GetBreakpointMarkerFind() { return Windows().breakpointMarker; }
const platform::CharFormat& GetMarkerCharFormat() { return Windows().markerFormat; }

// --- Editor colours

platform::CharFormat DefaultEditorTextFormat(EditorTextClass textClass) {
  const EditorColorEntry& entry = kEditorColorTable[static_cast<std::size_t>(textClass)];
  // Size and face are filled in by BaseFormat but left out of the mask, so applying the format
  // changes colour and style and keeps the font already there.
  platform::CharFormat format = BaseFormat(
      platform::kMaskColor | platform::kMaskBold | platform::kMaskItalic | platform::kMaskStrikeout,
      entry.defaultColor, kLogFace);
  if (entry.defaultBold) format.dwEffects = platform::kEffectBold;
  return format;
}

void SetDefaultEditorColors() {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    SetEditorTextFormat(entry.textClass, DefaultEditorTextFormat(entry.textClass));
  }
}

void ReadEditorColors(const platform::IniProfile& profile) {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    // The format in use supplies the defaults, so a key missing from the profile leaves its colour
    // or effects as they are. Size, face and mask are carried over in the copy.
    platform::CharFormat format = GetEditorTextFormat(entry.textClass);
    const int color = profile.GetProfileInt(kEditorColorsSection, entry.colorKey,
                                            static_cast<int>(format.crTextColor));
    const int effects = profile.GetProfileInt(kEditorColorsSection, entry.effectsKey,
                                              static_cast<int>(format.dwEffects));
    // Only red, green and blue make a text colour; a hand-edited top byte is dropped.
    format.crTextColor = static_cast<platform::ColorRef>(color) & kColorRefRgbMask;
    format.dwEffects = static_cast<std::uint32_t>(effects);
    SetEditorTextFormat(entry.textClass, std::move(format));
  }
}

// Saves under the keys ReadEditorColors uses. The colour and the effect bits go out as plain
// integers; nothing else of the format is stored.
void WriteEditorColors(platform::IniProfile& profile) {
  for (const EditorColorEntry& entry : kEditorColorTable) {
    const platform::CharFormat& format =
        Windows().editorColors[static_cast<std::size_t>(entry.textClass)];
    profile.WriteProfileInt(kEditorColorsSection, entry.colorKey,
                            static_cast<int>(format.crTextColor));
    profile.WriteProfileInt(kEditorColorsSection, entry.effectsKey,
                            static_cast<int>(format.dwEffects));
  }
}

platform::CharFormat GetEditorTextFormat(EditorTextClass textClass) {
  return Windows().editorColors[static_cast<std::size_t>(textClass)];
}

void SetEditorTextFormat(EditorTextClass textClass, platform::CharFormat format) {
  Windows().editorColors[static_cast<std::size_t>(textClass)] = std::move(format);
}

// Defines one getter and one setter per text class; Name has to be an enumerator of
// EditorTextClass, so Comment gives GetCommentTextFormat and SetCommentTextFormat.
#define MURGO_EDITOR_FORMAT_ACCESSORS(Name)                        \
  platform::CharFormat Get##Name##TextFormat() {                   \
    return GetEditorTextFormat(EditorTextClass::Name);             \
  }                                                                \
  void Set##Name##TextFormat(platform::CharFormat format) {        \
    SetEditorTextFormat(EditorTextClass::Name, std::move(format)); \
  }

MURGO_EDITOR_FORMAT_ACCESSORS(Normal)
MURGO_EDITOR_FORMAT_ACCESSORS(Comment)
MURGO_EDITOR_FORMAT_ACCESSORS(Label)
MURGO_EDITOR_FORMAT_ACCESSORS(Number)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalNumber)
MURGO_EDITOR_FORMAT_ACCESSORS(PseudoOp)
MURGO_EDITOR_FORMAT_ACCESSORS(Opcode)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalOpcode)
MURGO_EDITOR_FORMAT_ACCESSORS(String)
MURGO_EDITOR_FORMAT_ACCESSORS(IllegalString)

#undef MURGO_EDITOR_FORMAT_ACCESSORS

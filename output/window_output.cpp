#include "output/window_output.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "output/terminal_window.h"
#include "platform/document.h"
#include "platform/free_memory.h"
#include "platform/rich_text.h"

namespace {

void Refresh(platform::Document* doc) {
  if (doc != nullptr) doc->UpdateAllViews(nullptr, 0, nullptr);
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
void WritePiece(platform::RichTextControl& log, std::string_view text, LogColor color, bool bold) {
  LogSetFormat(ColorRefOf(color), bold ? 1 : 0);
  log.ReplaceSel(std::string(text), false);
}

// The end of the log's text, where appended text goes.
long EndOfLog(const platform::RichTextControl& log) { return log.LineIndex(log.GetLineCount()); }

}  // namespace

WindowOutput& Windows() {
  WindowSideState& side = WindowSide();
  // Only this library installs a front-end output, so the one there is a WindowOutput.
  if (EngineOutput* installed = GetFrontEndOutput()) return static_cast<WindowOutput&>(*installed);
  // A machine kept without windows (murgo-headless) never makes one.
  assert(!side.withoutWindowOutput);
  return InstallWindowOutput(side);
}

WindowOutput& InstallWindowOutput(WindowSideState& side) {
  auto made = std::make_unique<WindowOutput>(side);
  WindowOutput& windows = *made;
  InstallFrontEndOutput(std::move(made));
  return windows;
}

WindowOutput::WindowOutput(WindowSideState& windowSide)
    : side(windowSide),
      logWindow(windowSide.logWindow),
      terminalWindow(windowSide.terminalWindow),
      logLineBound(kLogWindowLines) {}

// --- The log

namespace {

constexpr std::string_view kRemovedLineStart = "[";
constexpr std::string_view kRemovedLineEnd = " earlier lines removed from the log]";

// The count of a counting line (without its line end); false for any other line.
bool ReadRemovedLine(std::string_view line, std::uint64_t& lines) {
  if (line.size() <= kRemovedLineStart.size() + kRemovedLineEnd.size() ||
      !line.starts_with(kRemovedLineStart) || !line.ends_with(kRemovedLineEnd))
    return false;
  const std::string_view digits = line.substr(
      kRemovedLineStart.size(), line.size() - kRemovedLineStart.size() - kRemovedLineEnd.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), lines);
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string LogLinesRemovedLine(std::uint64_t lines) {
  return std::string(kRemovedLineStart) + std::to_string(lines) + std::string(kRemovedLineEnd) +
         "\n";
}

namespace {

constexpr auto kLongMost = static_cast<std::size_t>(std::numeric_limits<long>::max() / 2);

// The log's lines with the incoming ones, counting the empty line after the last line end as
// the control does.
long LinesWith(const platform::RichTextControl& log, std::size_t incoming) {
  return log.GetLineCount() + static_cast<long>(std::min(incoming, kLongMost));
}
long MostLines(std::size_t bound) {
  return static_cast<long>(std::clamp<std::size_t>(bound, 2, kLongMost));
}

// True when incoming lines would take the log beyond its bound.
bool LogOverBound(const platform::RichTextControl& log, std::size_t bound, std::size_t incoming) {
  return LinesWith(log, incoming) - 1 > MostLines(bound);
}

}  // namespace

void BoundLogLines(platform::RichTextControl& log, std::size_t bound, std::size_t incoming) {
  if (!LogOverBound(log, bound, incoming)) return;
  const long lineCount = LinesWith(log, incoming);
  const long most = MostLines(bound);
  std::string first = log.GetLine(0);
  while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) first.pop_back();
  std::uint64_t removedBefore = 0;
  const long counting = ReadRemovedLine(first, removedBefore) ? 1 : 0;
  // The counting line and the newest lines, bound of them together, stay; the incoming lines
  // take the place of the oldest, and the log keeps at least its counting line. A tenth of the
  // bound more leaves with them: a window lays out the whole log again after an edit at its top,
  // and short runs would otherwise each cost that.
  const long held = log.GetLineCount() - 1 - counting;
  const long removed = std::min(lineCount - 1 - counting - (most - 1) + most / 10, held);
  if (removed <= 0) return;
  const long keptStart = log.LineIndex(counting + removed);
  const std::string line =
      LogLinesRemovedLine(removedBefore + static_cast<std::uint64_t>(removed));
  // A window lays out everything below an edit at the top: one edit where it can. From the
  // counting line's first digit on, the new count takes the old one's format.
  if (counting != 0) {
    log.SetSel(static_cast<long>(kRemovedLineStart.size()), keptStart);
    log.ReplaceSel(line.substr(kRemovedLineStart.size()), false);
  } else {
    log.SetSel(0, keptStart);
    log.ReplaceSel(std::string(), false);
    log.SetSel(0, 0);
    WritePiece(log, line, LogColor::kBlack, false);
  }
  log.CaretToEnd();
}

void WindowOutput::LogPiece(std::string_view text, LogColor color, bool bold) {
  if (logWindow.view != nullptr) WritePiece(*logWindow.view, text, color, bold);
}

void WindowOutput::LogCaretToEnd() {
  platform::RichTextControl* log = logWindow.view;
  if (log == nullptr) return;
  // Lines still being written end there; whatever is written next waits for them.
  if (log->IsWritingLater()) return;
  const long end = EndOfLog(*log);
  log->SetSel(end, end);
}

void WindowOutput::RunLogRestarted() {
  // The run's lines begin where the log ends when they are first shown.
  runShowing = false;
}

namespace {

// How long after a run's lines went in the memory they left free goes back to the system: the
// window lays the lines out meanwhile.
constexpr std::chrono::milliseconds kReturnMemoryAfter{500};

// How long after the Stop that handed a run's lines over the oldest lines of a full log make
// room for them: the window lays out the whole log again, and that is not the Stop's to wait for.
constexpr std::chrono::milliseconds kMakeRoomAfter{250};

// The lines of an ended run that a shown log takes a few at a time.
struct RunLinesToWrite {
  LogRing ring;
  std::uint64_t next = 0;
  std::string header;
  // Whether the log has made room for the lines, and when it may.
  bool roomMade = false;
  std::chrono::steady_clock::time_point roomAfter;
};

// The lines a run's header and its records from first on make: a record is a line, but for a
// text, which may hold several or end none.
std::size_t RunLinesOf(const LogRing& ring, std::uint64_t first, std::string_view header) {
  const auto records = static_cast<std::size_t>(ring.Added() - std::max(first, ring.FirstHeld()));
  return records + static_cast<std::size_t>(std::count(header.begin(), header.end(), '\n'));
}

// The ring's room goes back to the run log (a later run's ring may have taken its place).
void ReturnRing(RunLinesToWrite& lines) {
  ReturnRunLogRoom(std::move(lines.ring));
  lines.ring = LogRing();
}

// Hands the ended run's ring, its last count lines to be written turn by turn, to the log. The
// run log's ring is moved, not copied: a copy would cost the Stop that ended the run the time to
// touch the ring's every page.
void WriteRunLinesLater(platform::RichTextControl& log, const LogRing& ring, LogRing* movable,
                        std::size_t count, std::string_view header) {
  auto lines = std::make_shared<RunLinesToWrite>();
  if (movable != nullptr) {
    lines->ring = std::move(*movable);
  } else {
    lines->ring = ring;
  }
  lines->next = lines->ring.Added() - std::min<std::uint64_t>(count, lines->ring.Held());
  lines->header = header;
  lines->roomAfter = std::chrono::steady_clock::now() + kMakeRoomAfter;
  log.WriteAtEndLater([lines](platform::RichTextControl& view, std::size_t turn) {
    // A log window that closed or changed takes no more.
    if (GetLogControl() != &view) {
      ReturnRing(*lines);
      return false;
    }
    // The oldest lines of a full log make room for the lines still to come, once the lines
    // before these are in, in a turn of its own, as the window lays out the whole log again: not
    // in the Stop that ended the run nor in the events right after it (the lines go in
    // meanwhile). A log within its bound does no more than count its lines.
    if (!lines->roomMade) {
      const std::size_t bound = Windows().logLineBound;
      const std::size_t incoming = RunLinesOf(lines->ring, lines->next, lines->header);
      if (!LogOverBound(view, bound, incoming)) {
        lines->roomMade = true;
      } else if (std::chrono::steady_clock::now() >= lines->roomAfter) {
        BoundLogLines(view, bound, incoming);
        lines->roomMade = true;
        return true;
      }
    }
    view.CaretToEnd();
    if (!lines->header.empty()) {
      WritePiece(view, lines->header, LogColor::kBlack, false);
      lines->header.clear();
    }
    const std::uint64_t left = lines->ring.Added() - lines->next;
    const std::uint64_t end = lines->next + std::min<std::uint64_t>(turn, left);
    lines->ring.ForEachPieceOf(lines->next, end, [&view](const LogRing::Piece& piece) {
      WritePiece(view, piece.text, piece.color, piece.bold);
    });
    lines->next = end;
    if (end < lines->ring.Added()) return true;
    // A text of several lines may have taken more room than made.
    BoundLogLines(view, Windows().logLineBound);
    // The ring's room goes back to the run log: the next Stop hands it over again without
    // touching a page. The lines that left and what writing and laying them out took go back to
    // the system: run after run, the resident size stays that of the log it holds.
    ReturnRing(*lines);
    platform::ReturnFreeMemoryLater(kReturnMemoryAfter);
    return false;
  });
}

// Lines of a run written at once; more go in from the event loop while a window shows the log.
constexpr std::size_t kRunLinesWrittenAtOnce = 200;

}  // namespace

void WindowOutput::ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) {
  ShowLines(ring, nullptr, count, header);
}

void WindowOutput::ShowEndedRunLines(LogRing& ring, std::size_t count, std::string_view header) {
  ShowLines(ring, &ring, count, header);
}

void WindowOutput::ShowLines(const LogRing& ring, LogRing* movable, std::size_t count,
                             std::string_view header) {
  platform::RichTextControl* log = logWindow.view;
  if (log == nullptr) return;
  const bool ended = !IsRunLogActive();
  // A refresh shows nothing while an earlier run's lines still go in.
  if (!ended && log->IsWritingLater()) return;
  // The lines shown before go, so that the run's lines follow what was there before the run.
  if (runShowing) {
    const long end = EndOfLog(*log);
    log->SetSel(std::min(runStart, end), end);
    log->ReplaceSel(std::string(), false);
  } else if (!log->IsWritingLater()) {
    runStart = EndOfLog(*log);
  }
  runShowing = false;
  // A long run's lines would keep the window busy laying them out: the log takes them a few at a
  // time, and the lines of a run ending meanwhile queue behind them.
  if (ended && (count > kRunLinesWrittenAtOnce || log->IsWritingLater())) {
    WriteRunLinesLater(*log, ring, movable, count, header);
    return;
  }
  // The oldest lines make room for an ended run's lines before these go in.
  if (ended)
    BoundLogLines(*log, logLineBound,
                  RunLinesOf(ring, ring.Added() - std::min<std::uint64_t>(count, ring.Held()),
                             header));
  platform::AppendBatch batch(*log);
  LogCaretToEnd();
  if (!header.empty()) WritePiece(*log, header, LogColor::kBlack, false);
  ring.ForEachPiece(count, [log](const LogRing::Piece& piece) {
    WritePiece(*log, piece.text, piece.color, piece.bold);
  });
  // An ended run's lines stay; the oldest lines leave a log that has grown beyond its bound.
  runShowing = !ended;
  if (ended) BoundLogLines(*log, logLineBound);
}

// --- The listing

void WindowOutput::MovePcMarker(std::uint32_t pc, bool recolourLeftLine, bool openLane) {
  MovePcMarkerInListing(pc, recolourLeftLine, openLane);
}

void WindowOutput::FlushListingMarkers() { FlushListingIndex(); }

void WindowOutput::RemoveRunToCursorMarkers() { ::RemoveRunToCursorMarkers(); }

// --- The terminal

void WindowOutput::TerminalText(std::string_view text, bool garbled) {
  if (garbled) {
    TerminalSetRed(1);
  } else {
    TerminalSetBlack(0);
  }
  if (terminalWindow.view == nullptr || text.empty()) return;
  terminalWindow.view->ReplaceSel(std::string(text));
  // The first text shows the window, in front of the others; the user may put it back after.
  if (!terminalWindow.broughtForward) {
    terminalWindow.broughtForward = true;
    terminalWindow.view->BringWindowsForward();
  }
}

void WindowOutput::TerminalBackspace() {
  TerminalSetBlack(0);
  if (terminalWindow.view != nullptr) EraseCharacterBeforeCaret(*terminalWindow.view);
}

// --- Devices and windows

void WindowOutput::PortChanged(std::int32_t hint) { IODocPortChanged(hint); }

void WindowOutput::RefreshView(RefreshedView view) {
  Refresh(view == RefreshedView::kMicrocomputer ? side.ucDoc : side.stackDoc);
}

void WindowOutput::SimulationReset() {
  BlackenListing();
  terminalWindow.broughtForward = false;
}

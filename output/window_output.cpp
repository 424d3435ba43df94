#include "output/window_output.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "platform/document.h"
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
  // Only this library installs a front-end output, so the one there is a WindowOutput.
  if (EngineOutput* installed = GetFrontEndOutput()) return static_cast<WindowOutput&>(*installed);
  auto made = std::make_unique<WindowOutput>();
  WindowOutput& windows = *made;
  InstallFrontEndOutput(std::move(made));
  return windows;
}

WindowOutput::WindowOutput() : logLineBound(kLogWindowLines), listingIndex(Engine().markers.lane) {
  FillListingMarkers(*this);
  for (const EditorColorEntry& entry : kEditorColorTable) {
    editorColors[static_cast<std::size_t>(entry.textClass)] =
        DefaultEditorTextFormat(entry.textClass);
  }
}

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

void BoundLogLines(platform::RichTextControl& log, std::size_t bound) {
  // The control counts the empty line after the last line end as one.
  const long lineCount = log.GetLineCount();
  const long most = static_cast<long>(
      std::clamp<std::size_t>(bound, 2, static_cast<std::size_t>(std::numeric_limits<long>::max())));
  if (lineCount - 1 <= most) return;
  std::string first = log.GetLine(0);
  while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) first.pop_back();
  std::uint64_t removedBefore = 0;
  const long counting = ReadRemovedLine(first, removedBefore) ? 1 : 0;
  // The counting line and the newest lines, bound of them together, stay.
  const long removed = lineCount - 1 - counting - (most - 1);
  if (removed <= 0) return;
  const long keptStart = log.LineIndex(counting + removed);
  log.SetSel(0, keptStart);
  log.ReplaceSel(std::string(), false);
  log.SetSel(0, 0);
  WritePiece(log, LogLinesRemovedLine(removedBefore + static_cast<std::uint64_t>(removed)),
             LogColor::kBlack, false);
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

// The lines of an ended run that a shown log takes a few at a time.
struct RunLinesToWrite {
  LogRing ring;
  std::uint64_t next = 0;
  std::string header;
};

// Hands a copy of the ring's last count lines to the log to be written turn by turn.
void WriteRunLinesLater(platform::RichTextControl& log, const LogRing& ring, std::size_t count,
                        std::string_view header) {
  auto lines = std::make_shared<RunLinesToWrite>();
  lines->ring = ring;
  lines->next = lines->ring.Added() - std::min<std::uint64_t>(count, lines->ring.Held());
  lines->header = header;
  log.WriteAtEndLater([lines](platform::RichTextControl& view, std::size_t turn) {
    // A log window that closed or changed takes no more.
    if (GetLogControl() != &view) return false;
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
    BoundLogLines(view, Windows().logLineBound);
    return false;
  });
}

// Lines of a run written at once; more go in from the event loop while a window shows the log.
constexpr std::size_t kRunLinesWrittenAtOnce = 200;

}  // namespace

void WindowOutput::ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) {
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
    WriteRunLinesLater(*log, ring, count, header);
    return;
  }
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
  if (terminalWindow.view != nullptr && !text.empty())
    terminalWindow.view->ReplaceSel(std::string(text));
}

void WindowOutput::TerminalBackspace() {
  TerminalSetBlack(0);
  platform::RichTextControl* view = terminalWindow.view;
  if (view == nullptr) return;
  long start = 0;
  long end = 0;
  view->GetSel(start, end);
  if (start >= 1) {
    view->SetSel(start - 1, end);
    view->ReplaceSel("");
  }
}

// --- Devices and windows

void WindowOutput::PortChanged(std::int32_t hint) { IODocPortChanged(hint); }

void WindowOutput::RefreshView(RefreshedView view) {
  Refresh(view == RefreshedView::kMicrocomputer ? ucDoc : stackDoc);
}

void WindowOutput::SimulationReset() { BlackenListing(); }

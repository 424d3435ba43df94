#include "output/window_output.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/output_windows.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "platform/document.h"
#include "platform/rich_edit_view.h"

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
void WritePiece(platform::RichEditView& log, std::string_view text, LogColor color, bool bold) {
  LogSetFormat(ColorRefOf(color), bold ? 1 : 0);
  log.ReplaceSel(std::string(text), false);
}

// The end of the log's text, where appended text goes.
long EndOfLog(const platform::RichEditView& log) { return log.LineIndex(log.GetLineCount()); }

}  // namespace

WindowOutput& Windows() {
  // Only this library installs a front-end output, so the one there is a WindowOutput.
  if (EngineOutput* installed = GetFrontEndOutput()) return static_cast<WindowOutput&>(*installed);
  auto made = std::make_unique<WindowOutput>();
  WindowOutput& windows = *made;
  InstallFrontEndOutput(std::move(made));
  return windows;
}

WindowOutput::WindowOutput() : listingIndex(Engine().markers.lane) {
  FillListingMarkers(*this);
  for (const EditorColorEntry& entry : kEditorColorTable) {
    editorColors[static_cast<std::size_t>(entry.textClass)] =
        DefaultEditorTextFormat(entry.textClass);
  }
}

// --- The log

void WindowOutput::LogPiece(std::string_view text, LogColor color, bool bold) {
  if (logWindow.view != nullptr) WritePiece(*logWindow.view, text, color, bold);
}

void WindowOutput::LogCaretToEnd() {
  platform::RichEditView* log = logWindow.view;
  if (log == nullptr) return;
  const long end = EndOfLog(*log);
  log->SetSel(end, end);
}

void WindowOutput::RunLogRestarted() {
  runShowing = false;
  runStart = logWindow.view != nullptr ? EndOfLog(*logWindow.view) : 0;
}

void WindowOutput::ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) {
  platform::RichEditView* log = logWindow.view;
  if (log == nullptr) return;
  // The lines shown before go, so that the run's lines follow what was there before the run.
  if (runShowing) {
    const long end = EndOfLog(*log);
    log->SetSel(std::min(runStart, end), end);
    log->ReplaceSel(std::string(), false);
  }
  platform::AppendBatch batch(*log);
  LogCaretToEnd();
  if (!header.empty()) WritePiece(*log, header, LogColor::kBlack, false);
  ring.ForEachPiece(count, [log](const LogRing::Piece& piece) {
    WritePiece(*log, piece.text, piece.color, piece.bold);
  });
  runShowing = true;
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
  platform::RichEditView* view = terminalWindow.view;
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

void WindowOutput::SimulationReset() {
  BlackenListing();
  auto* world = dynamic_cast<IOWorld*>(ioDoc);
  if (world != nullptr) world->ResetWorld();
}

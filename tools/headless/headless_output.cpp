#include "tools/headless/headless_output.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/log_and_history.h"
#include "output/listing_markers.h"
#include "output/terminal_window.h"
#include "output/window_roles.h"

HeadlessOutput::HeadlessOutput(const HeadlessOptions& options, std::ostream& err) {
  if (!options.listing.empty()) {
    listing_ = std::make_unique<Text>();
    RegisterListingView(&listing_->doc);
  }
  // In real mode the board's results are log lines.
  if (!options.log.empty() || options.real) {
    log_ = std::make_unique<Text>();
    RegisterLogView(&log_->doc);
  }
  if (!options.terminal.empty()) terminal_ = std::make_unique<Text>();
  SetEngineOutput(this);
  if (options.terminal.empty() && !options.typing) return;
  // ASCII mode on the first SCI's pins, at whatever rate the program sets.
  terminalAttached_ = AttachTerminalToSci(terminal_ ? &terminal_->doc : nullptr) != 0;
  if (!terminalAttached_)
    err << "murgo-headless: this microcomputer has no SCI; the terminal stays empty\n";
}

HeadlessOutput::~HeadlessOutput() {
  if (listing_) UnregisterListingView(&listing_->doc);
  if (log_) UnregisterLogView(&log_->doc);
  if (terminalAttached_) DetachTerminalFromSci();
  SetEngineOutput(nullptr);
}

// --- The log, at its caret (which stays at its end)

void HeadlessOutput::LogPiece(std::string_view text, LogColor, bool) {
  if (log_) log_->view.ReplaceSel(std::string(text), false);
}

void HeadlessOutput::LogCaretToEnd() {
  if (log_) log_->view.CaretToEnd();
}

void HeadlessOutput::RunLogRestarted() { runShowing_ = false; }

void HeadlessOutput::ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) {
  if (!log_) return;
  platform::PlainTextView& log = log_->view;
  // The lines shown before go, so that the run's lines follow what was there before the run.
  const long end = log.GetTextLength();
  if (runShowing_) {
    log.SetSel(std::min(runStart_, end), end);
    log.ReplaceSel(std::string(), false);
  } else {
    runStart_ = end;
  }
  log.CaretToEnd();
  if (!header.empty()) log.ReplaceSel(std::string(header), false);
  ring.ForEachPiece(count, [&log](const LogRing::Piece& piece) {
    log.ReplaceSel(std::string(piece.text), false);
  });
  // An ended run's lines stay.
  runShowing_ = IsRunLogActive();
}

// --- The listing, through the listing window's marker moves

void HeadlessOutput::MovePcMarker(std::uint32_t pc, bool recolourLeftLine, bool openLane) {
  MovePcMarkerInListing(pc, recolourLeftLine, openLane);
}

void HeadlessOutput::FlushListingMarkers() { FlushListingIndex(); }

void HeadlessOutput::RemoveRunToCursorMarkers() { ::RemoveRunToCursorMarkers(); }

void HeadlessOutput::SimulationReset() { BlackenListing(); }

// --- The terminal: its text goes to the terminal window, which is this output's terminal once
// the terminal is wired to the SCI (the stand-in's, without a view, until then).

void HeadlessOutput::TerminalText(std::string_view text, bool) {
  platform::RichTextControl* view = GetTerminalControl();
  if (view != nullptr && !text.empty()) view->ReplaceSel(std::string(text));
}

void HeadlessOutput::TerminalBackspace() {
  if (platform::RichTextControl* view = GetTerminalControl()) EraseCharacterBeforeCaret(*view);
}

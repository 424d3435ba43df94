// What the engine reports in a murgo-headless run, kept as plain text: the listing, log and
// terminal of the run, each only when its file is asked for (the log also in real mode, where the
// board's results are log lines): a run moves no PC marker in a listing nobody reads.
//
// The output is the engine's for the session (SetEngineOutput); the session keeps the machine's
// window side without the window output (KeepWindowSideWithoutOutput), so none is ever made. The
// three texts are the window side's listing, log and terminal (output/window_roles.h) while the
// output lives, as the application's code looks them up there: the assembly's log lines, the
// breakpoint markers of a microcomputer file, a listing imported beside an S19 file, the View
// Box records.
#pragma once

#include <iosfwd>
#include <memory>

#include "assembler/murgo_doc.h"
#include "engine/engine_output.h"
#include "platform/plain_text_view.h"
#include "tools/headless/headless_options.h"

class HeadlessOutput final : public EngineOutput {
 public:
  // Makes the texts options ask for, wires the terminal to the first SCI (a microcomputer without
  // one is reported on err) and becomes the engine's output.
  HeadlessOutput(const HeadlessOptions& options, std::ostream& err);
  ~HeadlessOutput() override;
  HeadlessOutput(const HeadlessOutput&) = delete;
  HeadlessOutput& operator=(const HeadlessOutput&) = delete;

  // The texts; null when not asked for.
  platform::PlainTextView* Listing() const { return listing_ ? &listing_->view : nullptr; }
  platform::PlainTextView* Log() const { return log_ ? &log_->view : nullptr; }
  platform::PlainTextView* Terminal() const { return terminal_ ? &terminal_->view : nullptr; }

  void LogPiece(std::string_view text, LogColor color, bool bold) override;
  void LogCaretToEnd() override;
  void RunLogRestarted() override;
  void ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) override;
  void MovePcMarker(std::uint32_t pc, bool recolourLeftLine, bool openLane) override;
  void FlushListingMarkers() override;
  void RemoveRunToCursorMarkers() override;
  void TerminalText(std::string_view text, bool garbled) override;
  void TerminalBackspace() override;
  // No window shows the devices or the machine: nothing to mark or redraw.
  void PortChanged(std::int32_t) override {}
  void RefreshView(RefreshedView) override {}
  void SimulationReset() override;

 private:
  struct Text {
    CMurgoDoc doc;
    platform::PlainTextView view;
    Text() { doc.AddView(&view); }
  };

  std::unique_ptr<Text> listing_;
  std::unique_ptr<Text> log_;
  std::unique_ptr<Text> terminal_;
  bool terminalAttached_ = false;
  // Where the lines of the run in progress begin in the log, and whether some are shown.
  long runStart_ = 0;
  bool runShowing_ = false;
};

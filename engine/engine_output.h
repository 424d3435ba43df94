// What the engine reports to whatever shows the machine: log lines, listing marker moves, the
// terminal's characters, port changes for the device windows' repaint and refresh hints for the
// windows. The devices themselves hear port changes from the engine's port listeners
// (engine/io_notify.h), with or without an output.
// The engine knows no window: the desktop implements this interface over its windows
// (output/window_output.h), murgo-headless into plain text (tools/headless/headless_output.h); a
// fresh machine reports to a do-nothing output, so the engine runs in a test with no window at
// all, and a test may set a recording one.
//
// The step calls an output only when it has something to report. The questions it asks on every
// step (is a log window open, is a listing open) are answered by flags kept here, which the
// output's owner sets; a step with nothing to report makes no call at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/log_ring.h"

// The windows that show the engine's state as a whole and are redrawn from it.
enum class RefreshedView : std::uint8_t { kMicrocomputer, kStack };

class EngineOutput {
 public:
  virtual ~EngineOutput() = default;

  // --- The log. A piece of text at the log's caret, in its colour (outside a run's ring).
  virtual void LogPiece(std::string_view text, LogColor color, bool bold) = 0;
  // The log's caret to its end, where appended text goes.
  virtual void LogCaretToEnd() = 0;
  // A run's lines begin at the log's end as it is now; nothing of them is shown yet.
  virtual void RunLogRestarted() = 0;
  // Puts header (when not empty) and the last count lines of ring, in their colours, in place of
  // the run's lines shown so far.
  virtual void ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) = 0;

  // --- The listing. The PC marker moves to the line of pc; with recolourLeftLine the line it
  // leaves takes the next execution colour; with openLane the run's following steps move it in
  // the engine's ListingLane (engine/listing_lane.h) until the lane closes.
  virtual void MovePcMarker(std::uint32_t pc, bool recolourLeftLine, bool openLane) = 0;
  // Writes the lane's pending marker moves into the listing.
  virtual void FlushListingMarkers() = 0;
  // Takes every run-to-cursor marker out of the listing.
  virtual void RemoveRunToCursorMarkers() = 0;

  // --- The terminal: the text a transmitted frame shows (garbled: the rates do not match; empty:
  // nothing, in the format of a good character), or a backspace that takes away the character
  // before the caret.
  virtual void TerminalText(std::string_view text, bool garbled) = 0;
  virtual void TerminalBackspace() = 0;

  // --- Devices and windows. A pin changed: hint is its port register address or one of the
  // kIOHint values (engine/io_notify.h). The devices have heard it already, from the engine's
  // port listeners; a window that shows them marks itself for its next paint.
  virtual void PortChanged(std::int32_t hint) = 0;
  // A window that shows the machine as a whole is to be redrawn from it.
  virtual void RefreshView(RefreshedView view) = 0;
  // The simulated machine was reset: the listing loses its execution colours (the port
  // listeners hear of it next).
  virtual void SimulationReset() = 0;
};

// The output the engine reports to: the one set by SetEngineOutput, else the front end's, else
// one that does nothing. Never null; one load.
EngineOutput& Output();
// Not owned; null takes it away again.
void SetEngineOutput(EngineOutput* output);

// The front end's output, owned by the machine state (so a fresh machine has none): only
// output/window_output.cpp installs one.
void InstallFrontEndOutput(std::unique_ptr<EngineOutput> output);
EngineOutput* GetFrontEndOutput();

// What the front end keeps per machine beside its output: its registered documents and windows
// (output/window_side.h), which a program without windows keeps too. Owned by the machine state
// for the same reason as the output; the engine never looks inside.
class FrontEndState {
 public:
  virtual ~FrontEndState() = default;
};
void InstallFrontEndState(std::unique_ptr<FrontEndState> state);
FrontEndState* GetFrontEndState();

// Whether a log window and a listing window are open; the step writes trace lines and moves the
// PC marker only then. Set by the output's owner.
void SetLogWindowOpen(bool open);
bool IsLogWindowOpen();
void SetListingWindowOpen(bool open);
bool IsListingWindowOpen();

// The engine's output as the windows show it: the implementation of engine/engine_output.h over
// the window side's documents and windows (output/window_side.h). It is the machine state's
// front-end output, made with the window side the first time any window side function needs it
// (unless the machine shows no window), and holds what the log window keeps across runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/engine_output.h"
#include "output/window_side.h"

namespace platform {
class Document;
class RichTextControl;
}  // namespace platform

// How many lines the log window holds across runs: when a run's lines would take it beyond, the
// oldest lines leave, and the first line counts every line that has left.
inline constexpr std::size_t kLogWindowLines = 200000;
// That first line: "[N earlier lines removed from the log]\n".
std::string LogLinesRemovedLine(std::uint64_t lines);
// Keeps the log within bound lines, the counting line included, with room for incoming lines
// still to be written: beyond it the oldest lines leave, a tenth of the bound more than needed,
// and the counting line, first in the log, counts them with those that left before. A log within
// the bound is not changed.
void BoundLogLines(platform::RichTextControl& log, std::size_t bound, std::size_t incoming = 0);

struct WindowOutput final : EngineOutput {
  explicit WindowOutput(WindowSideState& side);

  void LogPiece(std::string_view text, LogColor color, bool bold) override;
  void LogCaretToEnd() override;
  void RunLogRestarted() override;
  void ShowRunLines(const LogRing& ring, std::size_t count, std::string_view header) override;
  void MovePcMarker(std::uint32_t pc, bool recolourLeftLine, bool openLane) override;
  void FlushListingMarkers() override;
  void RemoveRunToCursorMarkers() override;
  void TerminalText(std::string_view text, bool garbled) override;
  void TerminalBackspace() override;
  void PortChanged(std::int32_t hint) override;
  void RefreshView(RefreshedView view) override;
  void SimulationReset() override;

  // The window side's documents and windows it writes to.
  WindowSideState& side;
  OutputWindowRole& logWindow;
  OutputWindowRole& terminalWindow;

  // Where the lines of the run in progress begin in the log, and whether some are shown.
  long runStart = 0;
  bool runShowing = false;
  // The most lines the log window holds after a run (kLogWindowLines; tests set fewer).
  std::size_t logLineBound;
};

// The machine state's window output, made and installed (with the window side) when there is none
// yet.
WindowOutput& Windows();
// Makes side's window output the machine state's front-end output.
WindowOutput& InstallWindowOutput(WindowSideState& side);

// An engine output that reports to nobody: the machine without windows, and the base of an
// output that listens to only some of the calls.
#pragma once

#include "engine/engine_output.h"

class SilentOutput : public EngineOutput {
 public:
  void LogPiece(std::string_view, LogColor, bool) override {}
  void LogCaretToEnd() override {}
  void RunLogRestarted() override {}
  void ShowRunLines(const LogRing&, std::size_t, std::string_view) override {}
  void MovePcMarker(std::uint32_t, bool, bool) override {}
  void FlushListingMarkers() override {}
  void RemoveRunToCursorMarkers() override {}
  void TerminalText(std::string_view, bool) override {}
  void TerminalBackspace() override {}
  void PortChanged(std::int32_t) override {}
  void RefreshView(RefreshedView) override {}
  void SimulationReset() override {}
};

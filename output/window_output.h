// The engine's output as the windows show it: the implementation of engine/engine_output.h over
// the registered documents. It is the machine state's front-end output, made the first time any
// window registers, and holds what the windows side keeps per machine.
#pragma once

#include <cstdint>

#include "engine/engine_output.h"

namespace platform {
class Document;
}  // namespace platform

struct WindowOutput final : EngineOutput {
  void PortChanged(std::int32_t hint) override;
  void RefreshView(RefreshedView view) override;
  void SimulationReset() override;

  // Single-instance documents; not owned, null when none is open.
  platform::Document* ucDoc = nullptr;
  platform::Document* ioDoc = nullptr;
  platform::Document* stackDoc = nullptr;
};

// The machine state's window output, made and installed when there is none yet.
WindowOutput& Windows();

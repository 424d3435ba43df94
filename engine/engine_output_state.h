// State of the engine's output area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/io_notify.h"

class EngineOutput;
class FrontEndState;

// The output the engine reports to (never null), where it comes from, the flags the step reads
// instead of asking it, and the port listeners (engine/io_notify.h).
struct EngineOutputState {
  EngineOutputState();
  ~EngineOutputState();
  EngineOutputState(const EngineOutputState&) = delete;
  EngineOutputState& operator=(const EngineOutputState&) = delete;

  EngineOutput* active;
  EngineOutput* set = nullptr;  // by SetEngineOutput; not owned
  // Before the output, which writes into its windows: the output goes first.
  std::unique_ptr<FrontEndState> frontEndState;
  std::unique_ptr<EngineOutput> frontEnd;
  bool logWindowOpen = false;
  bool listingWindowOpen = false;
  std::array<PortListener*, kMaxPortListeners> portListeners{};  // the first portListenerCount; not owned
  std::size_t portListenerCount = 0;
};

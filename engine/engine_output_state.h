// State of the engine's output area; part of EngineState (engine/engine_state.h).
#pragma once

#include <memory>

class EngineOutput;

// The output the engine reports to (never null), where it comes from, and the flags the step
// reads instead of asking it.
struct EngineOutputState {
  EngineOutputState();
  ~EngineOutputState();
  EngineOutputState(const EngineOutputState&) = delete;
  EngineOutputState& operator=(const EngineOutputState&) = delete;

  EngineOutput* active;
  EngineOutput* set = nullptr;  // by SetEngineOutput; not owned
  std::unique_ptr<EngineOutput> frontEnd;
  bool logWindowOpen = false;
  bool listingWindowOpen = false;
};

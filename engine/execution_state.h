// State of the engine's execution area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

// The Step Out limit that never stops a run.
inline constexpr std::uint32_t kNoStepOutLimit = 65535;

struct ExecutionState {
  std::uint32_t programReady = 0;  // an assembled program may be run
  std::uint32_t running = 0;       // the front end steps while it is set
  // The run stops after an instruction that leaves SP above it.
  std::uint32_t stepOutSp = kNoStepOutLimit;
  std::uint32_t instructionAddress = 0;  // first byte of the instruction in execution
};

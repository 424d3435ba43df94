// State of the engine's messages area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstddef>
#include <string>

struct MessagesState {
  // Room reserved up front so that posting a message inside a step does not allocate.
  static constexpr std::size_t kReservedLength = 512;

  MessagesState() {
    simError.reserve(kReservedLength);
    breakMessage.reserve(kReservedLength);
  }

  std::string simError;      // pending error or warning; empty = none
  std::string breakMessage;  // pending read/write breakpoint report; empty = none
};

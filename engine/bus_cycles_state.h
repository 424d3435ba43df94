// State of the engine's bus cycles area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct BusCyclesState {
  static constexpr std::size_t kCycleTextCapacity = 64;

  BusCyclesState() { SetText("not defined?"); }

  void SetText(std::string_view text) {
    cycleTextLength = text.size() < kCycleTextCapacity ? text.size() : kCycleTextCapacity;
    text.copy(cycleText.data(), cycleTextLength);
  }

  // Name of the current bus cycle, printed before each logged access; kept in place so that
  // naming a cycle never allocates.
  std::array<char, kCycleTextCapacity> cycleText{};
  std::size_t cycleTextLength = 0;

  // A pending error saved across a discarding read, so that the read cannot erase it.
  std::string savedError;
};

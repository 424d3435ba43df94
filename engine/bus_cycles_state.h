// State of the engine's bus cycles area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct BusCyclesState {
  static constexpr std::size_t kCycleTextCapacity = 64;

  BusCyclesState() { SetText("not defined?"); }

  // Copies the text (at most kCycleTextCapacity characters are kept).
  void SetText(std::string_view text) {
    cycleTextLength = text.size() < kCycleTextCapacity ? text.size() : kCycleTextCapacity;
    text.copy(cycleText.data(), cycleTextLength);
    constantText = nullptr;
  }
  // Names the cycle with a text that lives as long as the program (the named cycles' own
  // constants, all shorter than the capacity); nothing is copied.
  void SetConstantText(std::string_view text) {
    constantText = text.data();
    cycleTextLength = text.size();
  }
  std::string_view Text() const {
    return {constantText != nullptr ? constantText : cycleText.data(), cycleTextLength};
  }

  // Name of the current bus cycle, printed before each logged access; kept in place so that
  // naming a cycle never allocates.
  std::array<char, kCycleTextCapacity> cycleText{};
  const char* constantText = nullptr;  // when set, the name instead of cycleText
  std::size_t cycleTextLength = 0;

  // A pending error saved across a discarding read, so that the read cannot erase it.
  std::string savedError;
};

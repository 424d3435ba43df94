// State of the engine's bounce pattern area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::uint32_t kKeypadKeyCount = 16;
inline constexpr std::uint32_t kBounceToggleCount = 8;
inline constexpr std::uint32_t kRemoteKeyCount = 16;

// The keypad's keys and their contact bounce.
struct KeypadBounce {
  std::array<std::uint32_t, kKeypadKeyCount> keyState{};            // non-zero = pressed
  std::uint32_t bounceTimeMicroseconds = 0;                         // 0 = no bounce
  std::array<std::uint32_t, kBounceToggleCount> bounceIntervals{};  // cycles before toggle 1..8
  std::array<std::uint32_t, kKeypadKeyCount> nextToggleCycle{};
  std::array<std::uint32_t, kKeypadKeyCount> togglesDone{};
  std::array<std::uint32_t, kKeypadKeyCount> bouncing{};
  // OR of the bouncing flags when a bounce starts; only switching bounce off and the reset clear
  // it, so the tick keeps running (idle) after the last bounce has ended.
  std::uint32_t anyBouncing = 0;
};

// One pin the pattern generator drives while the chip has it as an input.
struct PatternOutput {
  std::uint32_t enabled = 0;
  std::uint32_t port = 0;
  std::uint8_t pinMask = 0;
  std::uint32_t directionRegister = 0;  // 0: directionMask itself stands for the direction
  std::uint8_t directionMask = 0;
};

struct PatternGenerator {
  std::string pattern;  // '0' and '1'
  std::uint32_t length = 0;
  std::uint32_t active = 0;
  std::uint32_t bitIndex = 0;  // next character to drive
  std::uint32_t bitCycles = 0;
  std::uint32_t nextBitCycle = 0;
  std::int32_t acceleration = 0;  // percent change of the bit time over the whole string
  std::uint32_t idleLevel = 0;
  std::array<PatternOutput, 2> outputs{};
};

struct BouncePatternState {
  KeypadBounce keypad;
  PatternGenerator pattern;
  std::array<std::uint32_t, kRemoteKeyCount> remoteKeyState{};  // at most one non-zero
};

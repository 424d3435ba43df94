// State of the engine's atd area; part of EngineState (engine/engine_state.h).
//
// For now only the converter settings that the CPU resets set and the result registers that a
// derivative selection chooses; the conversions and analog sources join with the A/D model.
#pragma once

#include <array>
#include <cstdint>

struct AtdState {
  std::uint32_t resultBits = 8;
  std::uint32_t sequenceLength = 4;
  std::uint32_t rightJustified = 0;  // 9S12 DJM
  std::uint32_t signedResult = 0;    // 9S12 DSGN
  // Result register of conversion i (9S12: the high byte; the low byte follows).
  std::array<std::uint32_t, 8> resultRegisters{};
};

// State of the 6805 parts' on-chip registers that is not a register byte: the port latches.
// They keep their values across resets and derivative changes, as on the chip's pins.
#pragma once

#include <array>
#include <cstdint>

enum Hc05Port : std::uint32_t { kHc05PortA, kHc05PortB, kHc05PortC, kHc05PortCount };

struct Hc05DerivativeState {
  // The last value the program wrote to each port's data register.
  std::array<std::uint8_t, kHc05PortCount> portLatch{};
};

// The current state; never null.
extern Hc05DerivativeState* g_hc05DerivativeState;
inline Hc05DerivativeState& Hc05Derivative() { return *g_hc05DerivativeState; }

// Replaces it by a fresh one, as at program start. Tests call it with ResetEngineState.
void ResetHc05DerivativeState();

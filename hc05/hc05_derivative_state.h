// State of the 6805 parts' on-chip registers that is not a register byte: the port latches and
// the MC68HC05C8A's timer read latches. They keep their values across resets and derivative
// changes, as on the chip.
#pragma once

#include <array>
#include <cstdint>

enum Hc05Port : std::uint32_t { kHc05PortA, kHc05PortB, kHc05PortC, kHc05PortCount };

// A low counter byte held from the read of the high byte until the low byte is read.
struct Hc05CounterLatch {
  std::uint8_t value = 0;
  bool full = false;
};

struct Hc05DerivativeState {
  // The last value the program wrote to each port's data register.
  std::array<std::uint8_t, kHc05PortCount> portLatch{};
  // MC68HC05C8A: TRH/TRL and ATRH/ATRL.
  Hc05CounterLatch counterLatch;
  Hc05CounterLatch alternateLatch;
  // The TSR flags as the last TSR read saw them: a flag is cleared only by reading TSR with it
  // set and then the register that acknowledges it.
  bool captureFlagSeen = false;
  bool compareFlagSeen = false;
  bool overflowFlagSeen = false;
};

// The current state; never null.
extern Hc05DerivativeState* g_hc05DerivativeState;
inline Hc05DerivativeState& Hc05Derivative() { return *g_hc05DerivativeState; }

// Replaces it by a fresh one, as at program start. Tests call it with ResetEngineState.
void ResetHc05DerivativeState();

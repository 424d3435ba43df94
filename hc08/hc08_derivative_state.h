// State of the 6808 parts' on-chip registers that is not a register byte: the port latches, the
// TCNT read latch and the marks of the timer flags the program has read.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint32_t kHc08PortCount = 8;  // A to H
inline constexpr std::uint32_t kHc08TimerChannels = 4;

struct Hc08DerivativeState {
  // The last value the program wrote to each port (F, G and H masked to their width).
  std::array<std::uint8_t, kHc08PortCount> portLatch{};
  // The TCNT low byte captured by a read of the high byte.
  std::uint8_t counterLatch = 0;
  bool counterLatched = false;
  // Bit 7 of the last read of TSC (TOF) and of each TSCx (CHxF): a flag may only be cleared
  // after it was seen set.
  bool overflowFlagSeen = false;
  std::array<bool, kHc08TimerChannels> channelFlagSeen{};
};

// The current state; never null.
extern Hc08DerivativeState* g_hc08DerivativeState;
inline Hc08DerivativeState& Hc08Derivative() { return *g_hc08DerivativeState; }

// Replaces it by a fresh one, as at program start. Tests call it with ResetEngineState.
void ResetHc08DerivativeState();
// The MC68HC08AB32 reset clears the eight port latches.
void Hc08ClearPortLatches();

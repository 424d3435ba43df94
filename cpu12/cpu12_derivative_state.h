// State of the CPU12 derivatives' on-chip registers that is not a register byte: the port
// output latches and the TCNT read latch. Kept apart from the core's state (cpu12_state.h).
#pragma once

#include <array>
#include <cstdint>

// One latch per port letter, the last value the CPU wrote to the port's data register.
enum Cpu12PortLetter : std::uint32_t {
  kCpu12PortA,
  kCpu12PortB,
  kCpu12PortC,
  kCpu12PortD,
  kCpu12PortE,
  kCpu12PortF,
  kCpu12PortG,
  kCpu12PortH,
  kCpu12PortJ,
  kCpu12PortK,
  kCpu12PortM,
  kCpu12PortP,
  kCpu12PortT,
  kCpu12PortAD,
  kCpu12PortS,
  kCpu12PortDLC,
  kCpu12PortLetterCount
};

inline constexpr std::uint32_t kCpu12CounterLatchEmpty = 256;

struct Cpu12DerivativeState {
  std::array<std::uint8_t, kCpu12PortLetterCount> portLatch{};
  // The TCNT low byte captured by a read of the high byte; kCpu12CounterLatchEmpty when none.
  std::uint32_t counterLatch = kCpu12CounterLatchEmpty;
};

// The current state; never null.
extern Cpu12DerivativeState* g_cpu12DerivativeState;
inline Cpu12DerivativeState& Cpu12Derivative() { return *g_cpu12DerivativeState; }

// Replaces it by a fresh one, as at program start. Tests call it with ResetEngineState.
void ResetCpu12DerivativeState();

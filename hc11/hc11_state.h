// The 6811 family's own state: the port values that the handshake and direction registers
// re-apply, the strobe-A read mark and the latched low byte of the free-running counter. The
// rest of the machine is engine state. Resets of the simulation keep the strobe mark and the
// counter latch (the chip's behaviour a program can observe).
#pragma once

#include <cstdint>

struct Hc11State {
  // The last values written to PORTA, PORTC and PORTD.
  struct PortLatch {
    std::uint8_t portA = 0;
    std::uint8_t portC = 0;
    std::uint8_t portD = 0;
  } portLatch;
  // PIOC was read while STAF was set: the next PORTCL read clears STAF.
  bool stafSeen = false;
  // The low byte of TCNT taken when its high byte was read; 256 while none is held.
  std::uint32_t counterLatch = 256;
};

// The current state; never null.
Hc11State& Hc11();

// Replaces the 6811 state by a fresh one. Tests call it with ResetEngineState.
void ResetHc11State();

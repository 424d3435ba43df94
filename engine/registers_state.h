// State of the engine's registers area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

// One register set shared by all CPU families; each family uses the registers it has.
// D is A:B and H:X is H:(X & $FF); neither is stored.
struct RegisterFile {
  std::uint8_t A = 0;
  std::uint8_t B = 0;
  std::uint8_t H = 0;
  std::uint32_t X = 0;   // 16 bits
  std::uint32_t Y = 0;   // 16 bits
  std::uint32_t PC = 0;  // 16 bits
  std::uint32_t SP = 0;  // 16 bits
  std::uint8_t CCR = 0;
  std::uint32_t IR = 0;   // opcode, or prefix * 256 + opcode
  std::uint32_t EAR = 0;  // effective address, kept as given
};

struct RegistersState {
  RegisterFile regs;
  std::uint32_t interruptsEnabled = 0;  // 1 while the I bit of CCR is clear

  // E-clock periods in nanoseconds.
  std::uint32_t cycleTime = 0;
  std::uint32_t baseCycleTime = 0;

  std::uint32_t stackBottom = 0;
  std::uint32_t stackBottomAutomatic = 1;
  std::uint32_t timerModulo = 0;  // 6808 TIM modulo, 1 to $10000
  std::uint32_t fileFilterIndex = 0;
  std::uint32_t locationCounter = 0;  // the assembler's, published per source line
};

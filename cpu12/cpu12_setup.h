// The set-ups of the CPU12 derivatives: each starts from a fresh CPU12 state, lays out the
// memory regions of its record, records the microcomputer code (which installs the chip
// description) and the E-clock period, rebuilds the CPU12 tables, installs the derivative's
// register map and resets the CPU.
#pragma once

#include <cstdint>

#include "engine/memory_state.h"

void Cpu12SetupMC68HC812A4();
void Cpu12SetupMC68HC912B32();
void Cpu12SetupMC68HC912D60();
void Cpu12SetupMC9S12C32();
void Cpu12SetupMC9S12DP512();

// The set-up of any CPU12 code that has a record; nothing for another code.
void Cpu12SetupDerivative(std::uint32_t code);

// The set-up of one code as a call without arguments.
struct Cpu12SetupCall {
  std::uint32_t code;
  void operator()() const { Cpu12SetupDerivative(code); }
};

// What a set-up lays out, as its record gives it; an absent region has its start above its end.
struct Cpu12DerivativeLayout {
  const char* name;  // as the microcomputer document records it
  std::uint32_t code;
  MemoryRegion io, ram, rom, eeprom;
  std::uint32_t cycleTimeNs;
  void (*installIo)();
  Cpu12SetupCall setup;
};

// The layout of a CPU12 microcomputer code; null for any other code.
const Cpu12DerivativeLayout* FindCpu12Derivative(std::uint32_t code);

// The set-ups of the 6811 derivatives: each lays out the memory regions of its record, records
// the microcomputer code and the E-clock period, rebuilds the 6811 tables, installs the
// derivative's register map and resets the CPU.
#pragma once

#include <cstdint>

#include "engine/memory_state.h"

void Hc11SetupMC68HC711E9();
void Hc11SetupMC68HC711E9Axiom();
void Hc11SetupMC68HC811E2();
void Hc11SetupMC68HC11A1();
void Hc11SetupMC68HC711D3();
void Hc11SetupMC68HC711D3Pelm();
void Hc11SetupMC68HC711E0Pelm();
void Hc11SetupMC68HC11E0();

// The set-up of any 6811 code that has a record; nothing for another code.
void Hc11SetupDerivative(std::uint32_t code);

// The set-up of one code as a call without arguments.
struct Hc11SetupCall {
  std::uint32_t code;
  void operator()() const { Hc11SetupDerivative(code); }
};

// What a set-up lays out, as its record gives it; an absent region has its start above its end.
struct Hc11DerivativeLayout {
  const char* name;  // as the microcomputer document records it
  std::uint32_t code;
  MemoryRegion extRam, ram, io, eeprom, rom;
  void (*mapRegisters)();
  Hc11SetupCall setup;
};

// The layout of a 6811 microcomputer code (11, 211, 311, 411, 511, 611, 711, 811); null for any
// other code.
const Hc11DerivativeLayout* FindHc11Derivative(std::uint32_t code);

// The on-chip register maps of the five CPU12 derivatives: which handler pair serves each
// register address. Every address a map does not list keeps the default pair of
// InitIoHandlers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/derivative_record.h"
#include "engine/memory_state.h"

struct Cpu12RegisterMapEntry {
  std::uint32_t address;
  IoHandlerPair handlers;
};

// The map of a CPU12 microcomputer code (812, 912, 512, 612, 712), as its record names it, one
// entry per address in ascending order; empty for any other code.
std::vector<Cpu12RegisterMapEntry> Cpu12RegisterMap(std::uint32_t code);
// The same by the map's id; empty for a map of another family.
std::vector<Cpu12RegisterMapEntry> Cpu12RegisterMapOf(RegisterMapId id);

// InitIoHandlers, then the derivative's map.
void InstallIoMC68HC812A4();
void InstallIoMC68HC912B32();
void InstallIoMC68HC912D60();
void InstallIoMC9S12C32();
void InstallIoMC9S12DP512();

using Cpu12IoInstaller = void (*)();
// The map that a record names; for a map of another family, InitIoHandlers alone (the default
// pair everywhere).
Cpu12IoInstaller Cpu12InstallIo(RegisterMapId id);

// The set-up of the CPU12 derivatives: it starts from a fresh CPU12 state, lays out the memory
// regions of the part's record, records the microcomputer code (which installs the chip
// description) and the E-clock period, rebuilds the CPU12 tables, installs the derivative's
// register map and resets the CPU.
#pragma once

#include <cstdint>

// The set-up of any CPU12 code that has a record; nothing for another code.
void Cpu12SetupDerivative(std::uint32_t code);

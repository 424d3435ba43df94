// The set-up of the 6811 derivatives: it lays out the memory regions of the part's record,
// records the microcomputer code and the E-clock period, rebuilds the 6811 tables, installs the
// derivative's register map and resets the CPU.
#pragma once

#include <cstdint>

// The set-up of any 6811 code that has a record; nothing for another code.
void Hc11SetupDerivative(std::uint32_t code);

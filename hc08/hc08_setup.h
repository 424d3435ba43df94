// The set-ups and resets of the 6808 parts: memory map, microcomputer code, cycle time, tables,
// register map, then the CPU reset.
#pragma once

#include <cstdint>

// The set-up of any 6808 code that has a record (its memory map, cycle time and register map),
// and the CPU reset that its record describes (CCR $68, registers 0, SP $FF, PC from
// $FFFE:$FFFF; the MC68HC708XL36 keeps its port latches, the MC68HC08AB32 clears them);
// nothing for another code.
void Hc08SetupDerivative(std::uint32_t code);
void Hc08ResetDerivative(std::uint32_t code);

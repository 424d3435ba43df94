// The set-ups and resets of the 6805 parts: memory map, microcomputer code, cycle time, tables,
// register map, then the CPU reset.
#pragma once

#include <cstdint>

// The set-up of any 6805 code that has a record (its memory map, cycle time and register map),
// and the CPU reset from its record's reset vector (CCR $E8, registers 0, SP $FF, PC from the
// vector: $07FE:$07FF on the MC68HC705J1A, $1FFE:$1FFF on the MC68HC05C8A; no register byte or
// latch touched); nothing for another code.
void Hc05SetupDerivative(std::uint32_t code);
void Hc05ResetDerivative(std::uint32_t code);

// The set-ups and resets of the 6805 parts: memory map, microcomputer code, cycle time, tables,
// register map, then the CPU reset.
#pragma once

#include <cstdint>

// The set-up of any 6805 code that has a record (its memory map, cycle time and register map),
// and the CPU reset from its record's reset vector; nothing for another code.
void Hc05SetupDerivative(std::uint32_t code);
void Hc05ResetDerivative(std::uint32_t code);

void Hc05SetupMC68HC705J1A();
// CCR $E8, registers 0, SP $FF, PC from $07FE:$07FF; no register byte or latch touched.
void Hc05ResetMC68HC705J1A();

void Hc05SetupMC68HC05C8A();
// As the J1A's, with PC from $1FFE:$1FFF.
void Hc05ResetMC68HC05C8A();

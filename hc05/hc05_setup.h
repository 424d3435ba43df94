// The set-ups and resets of the 6805 parts: memory map, microcomputer code, cycle time, tables,
// register map, then the CPU reset.
#pragma once

void Hc05SetupMC68HC705J1A();
// CCR $E8, registers 0, SP $FF, PC from $07FE:$07FF; no register byte or latch touched.
void Hc05ResetMC68HC705J1A();

void Hc05SetupMC68HC05C8A();
// As the J1A's, with PC from $1FFE:$1FFF.
void Hc05ResetMC68HC05C8A();

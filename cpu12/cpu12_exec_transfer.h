// The CPU12 register transfer executor of opcode $B7: tfr, exg and sex, as its postbyte says.
#pragma once

#include <cstdint>

// The low 8 bits of value, plus $FF00 when bit 7 is set.
std::uint32_t Cpu12SignExtend(std::uint32_t value);

// $B7: source register in postbyte bits 6-4, destination in bits 2-0, bit 7 set for exg.
void Cpu12TransferExchange();

// CPU12 executors of the one-operand instructions: shifts and rotates, inc, dec, com, neg, clr
// and tst on A, on B and on a memory byte (extended and indexed; the CPU12 has no direct
// form), the 16-bit shifts of D, the index steps inx, iny, dex, dey, and nop.
#pragma once

#include <cstdint>

#include "engine/alu.h"

// lsld and lsrd: D shifted one bit. N, Z, C, and V = N xor C.
alu::Result Cpu12ShiftLeftD(std::uint32_t d, std::uint8_t ccr);
alu::Result Cpu12ShiftRightD(std::uint32_t d, std::uint8_t ccr);

void Cpu12Lsla();
void Cpu12Lslb();
void Cpu12LslExt();
void Cpu12LslIdx();
void Cpu12Rola();
void Cpu12Rolb();
void Cpu12RolExt();
void Cpu12RolIdx();
void Cpu12Rora();
void Cpu12Rorb();
void Cpu12RorExt();
void Cpu12RorIdx();
void Cpu12Lsra();
void Cpu12Lsrb();
void Cpu12LsrExt();
void Cpu12LsrIdx();
void Cpu12Asra();
void Cpu12Asrb();
void Cpu12AsrExt();
void Cpu12AsrIdx();
void Cpu12Inca();
void Cpu12Incb();
void Cpu12IncExt();
void Cpu12IncIdx();
void Cpu12Deca();
void Cpu12Decb();
void Cpu12DecExt();
void Cpu12DecIdx();
void Cpu12Coma();
void Cpu12Comb();
void Cpu12ComExt();
void Cpu12ComIdx();
void Cpu12Nega();
void Cpu12Negb();
void Cpu12NegExt();
void Cpu12NegIdx();
void Cpu12Clra();
void Cpu12Clrb();
void Cpu12ClrExt();
void Cpu12ClrIdx();
void Cpu12Tsta();
void Cpu12Tstb();
void Cpu12TstExt();
void Cpu12TstIdx();
void Cpu12Lsld();
void Cpu12Lsrd();
void Cpu12Inx();
void Cpu12Iny();
void Cpu12Dex();
void Cpu12Dey();
void Cpu12Nop();

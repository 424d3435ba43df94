// CPU12 executors that decide the flow of control by a condition: the short and long branches,
// bclr and bset, the bit-test branches brclr and brset, and the loop primitives of opcode $04
// (dbeq, dbne, tbeq, tbne, ibeq, ibne). None of the branches changes a condition code.
#pragma once

#include <cstdint>

#include "engine/table_records.h"

// Whether the branch of condition code 0..15 (the low nibble of its opcode: bra $20 .. ble $2F)
// is taken with these condition codes.
bool Cpu12BranchTaken(std::uint32_t condition, std::uint8_t ccr);

// The bodies of every page-1 and every page-2 branch (taken: 1 or 0).
void Cpu12ShortBranch(std::uint32_t taken);
void Cpu12LongBranch(std::uint32_t taken);

void Cpu12Bra();
void Cpu12Brn();
void Cpu12Bhi();
void Cpu12Bls();
void Cpu12Bcc();
void Cpu12Bcs();
void Cpu12Bne();
void Cpu12Beq();
void Cpu12Bvc();
void Cpu12Bvs();
void Cpu12Bpl();
void Cpu12Bmi();
void Cpu12Bge();
void Cpu12Blt();
void Cpu12Bgt();
void Cpu12Ble();

void Cpu12Lbra();
void Cpu12Lbrn();
void Cpu12Lbhi();
void Cpu12Lbls();
void Cpu12Lbcc();
void Cpu12Lbcs();
void Cpu12Lbne();
void Cpu12Lbeq();
void Cpu12Lbvc();
void Cpu12Lbvs();
void Cpu12Lbpl();
void Cpu12Lbmi();
void Cpu12Lbge();
void Cpu12Lblt();
void Cpu12Lbgt();
void Cpu12Lble();

void Cpu12BclrDir();
void Cpu12BclrExt();
void Cpu12BclrIdx();
void Cpu12BsetDir();
void Cpu12BsetExt();
void Cpu12BsetIdx();
void Cpu12BrclrDir();
void Cpu12BrclrExt();
void Cpu12BrclrIdx();
void Cpu12BrsetDir();
void Cpu12BrsetExt();
void Cpu12BrsetIdx();

// $04: the postbyte selects the operation, the condition and the counter register.
void Cpu12LoopPrimitive();

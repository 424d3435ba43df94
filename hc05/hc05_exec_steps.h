// The shared bodies of the 6805 executors: each does one instruction family in one addressing
// mode in the order the core's rules give (charge, address, data cycle, ALU, result). The
// executors of hc05_exec_*.cpp are one line each over these.
#pragma once

#include <cstdint>

#include "hc05/hc05_addressing.h"

namespace hc05 {

using Binary = std::uint8_t (*)(std::uint8_t, std::uint8_t);
using Unary = std::uint8_t (*)(std::uint8_t);

enum class Reg { kA, kX };

// A = op(A, m): ADD ADC SUB SBC AND ORA EOR.
void ReadIntoA(Hc05Mode mode, Binary op);
// op(reg, m) for its flags only: BIT, CMP, CPX.
void ReadAndCompare(Hc05Mode mode, Reg reg, Binary op);
// LDA, LDX.
void Load(Hc05Mode mode, Reg reg);
// STA, STX (no immediate mode).
void Store(Hc05Mode mode, Reg reg);

// NEG COM LSR ROR ASR LSL ROL DEC INC on A or X, and on memory (direct, IX, IX1).
void ModifyRegister(Reg reg, Unary op);
void ModifyMemory(Hc05Mode mode, Unary op);
void TestRegister(Reg reg);
void TestMemory(Hc05Mode mode);
void ClearRegister(Reg reg);
void ClearMemory(Hc05Mode mode);

// The no-operand instructions of two cycles: charge, null cycle, empty operand.
void TwoCycleInherent();

}  // namespace hc05

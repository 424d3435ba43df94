// The shared bodies of the 6808 executors: each does one instruction family in one addressing
// mode in the order the core's rules give (charge, address, data cycle, ALU, result). The
// executors of hc08_exec_*.cpp are one line each over these. The stack-pointer forms run on
// page 2, where the executor names its own mnemonic.
#pragma once

#include <cstdint>

namespace hc08 {

enum class Mode { kImm, kDir, kExt, kIx2, kIx1, kIx, kSp1, kSp2 };
enum class Reg { kA, kX, kH };

using Binary = std::uint8_t (*)(std::uint8_t, std::uint8_t);
using Unary = std::uint8_t (*)(std::uint8_t);

// The mnemonic of the page-2 executors, four characters ("add ", "cbeq").
struct Named {
  const char* mnemonic = nullptr;
};

// A = op(A, m): ADD ADC SUB SBC AND ORA EOR.
void ReadIntoA(Mode mode, Binary op, Named name = {});
// op(reg, m) for its flags only: BIT, CMP, CPX.
void ReadAndCompare(Mode mode, Reg reg, Binary op, Named name = {});
void Load(Mode mode, Reg reg, Named name = {});
void Store(Mode mode, Reg reg, Named name = {});

// NEG COM LSR ROR ASR LSL ROL DEC INC on A or X (1 cycle) and on memory.
void ModifyRegister(Reg reg, Unary op);
void ModifyMemory(Mode mode, Unary op, Named name = {});
void TestRegister(Reg reg);
void TestMemory(Mode mode, Named name = {});
void ClearRegister(Reg reg);
void ClearMemory(Mode mode, Named name = {});

// CBEQ and its forms: A (or X) against the operand byte, branch when equal.
void CompareDirectAndBranch();
void CompareImmediateAndBranch(Reg reg);
void ComparePostIncrementAndBranch();
void CompareOffsetPostIncrementAndBranch();
void CompareStackAndBranch();

// DBNZ and its forms.
void DecrementRegisterAndBranch(Reg reg);
void DecrementMemoryAndBranch(Mode mode, Named name = {});

// One-cycle inherent instructions: charge 1, empty operand.
void OneCycleInherent();

}  // namespace hc08

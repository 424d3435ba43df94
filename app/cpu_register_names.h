// The CPU register names that the View Box, the stack window and typed values understand, per
// CPU family (case-insensitive), with how each is read and written.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/family_record.h"

enum class RegisterWidth {
  Byte,
  Word,
  BitField,       // a few condition-code bits, shown as a small number
  ConditionCode,  // the whole CCR
};

// What a register name stands for in the selected family.
struct CpuRegisterName {
  const char* name;
  std::uint32_t registersMask;  // RegistersBit of the register sets that hold the name
  RegisterWidth width;
  std::uint32_t (*read)();
  // Stores a typed value as the family's register takes it (masks and fixed bits included).
  void (*write)(std::uint32_t value);
  // The board write of real 9S12 mode (see BoardRegisterWrite); kNoBoardWrite when none.
  int boardRegister;
};

inline constexpr int kNoBoardWrite = -1;
// The registers that real 9S12 mode writes to the board, one operation each.
enum BoardRegisterWrite : int {
  kBoardA,
  kBoardB,
  kBoardD,
  kBoardX,
  kBoardY,
  kBoardPc,
  kBoardSp,
  kBoardCcr
};

// One bit per register set of the families' records (none: no bit).
constexpr std::uint32_t RegistersBit(CpuRegisters registers) {
  return registers == CpuRegisters::kNone ? 0u : 1u << static_cast<unsigned>(registers);
}

// The entry of a name for a CPU family (its record's registers); null when it is no register
// there.
const CpuRegisterName* FindCpuRegisterName(std::string_view name, std::uint32_t family);
// The same for the selected family.
const CpuRegisterName* FindCpuRegisterName(std::string_view name);

// The CPU register names that the View Box, the stack window and typed values understand, per
// CPU family (case-insensitive), with how each is read and written.
#pragma once

#include <cstdint>
#include <string_view>

enum class RegisterWidth {
  Byte,
  Word,
  BitField,       // a few condition-code bits, shown as a small number
  ConditionCode,  // the whole CCR
};

// What a register name stands for in the selected family.
struct CpuRegisterName {
  const char* name;
  std::uint32_t familyMask;  // FamilyBit of the families that know the name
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

constexpr std::uint32_t FamilyBit(std::uint32_t family) {
  return family == 5 ? 1u : family == 8 ? 2u : family == 11 ? 4u : family == 12 ? 8u : 0u;
}

// The entry of a name for a CPU family (5, 8, 11, 12); null when it is no register there.
const CpuRegisterName* FindCpuRegisterName(std::string_view name, std::uint32_t family);
// The same for the selected family.
const CpuRegisterName* FindCpuRegisterName(std::string_view name);

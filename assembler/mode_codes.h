// Addressing-mode codes: the one integer that ties the operand parsers, the instruction records
// and the two passes together, and the operand bytes each code takes per CPU family. A parser's
// negative result is minus the code of a form recognised with a bad value or register.
#pragma once

#include <cstdint>

enum AddressingModeCode : std::int32_t {
  kModeNoForm = -1,
  kModeInherent = 2,
  kModeImmediate8 = 3,
  kModeImmediate16 = 4,  // derived by the passes from the mnemonic's records
  kModeRelative8 = 5,    // derived
  kModeDirect = 6,
  kModeExtended = 7,
  kModeIndexed = 8,
  kModeIndexed1 = 9,
  kModeIndexed2 = 10,
  kModeRegisterPair = 11,
  kModeRegisterPairSignExtend = 12,
  kModeIndexedIndirectD = 13,
  kModeIndexedIndirect16 = 14,
  kModeRelative16 = 20,  // derived
  kModeBitBranchDirect = 21,
  kModeBitBranchIndexedX = 23,
  kModeLoopPrimitive = 26,
  kModeBitBranchIndexedY = 41,
  kModeHighest = 70,
};

// Operand bytes after the opcode bytes, per family; -1: the parser's single byte is ORed into
// the last opcode byte. Codes a family does not use give 0.
std::int32_t Hc05OperandBytes(std::int32_t mode);
std::int32_t Hc08OperandBytes(std::int32_t mode);
std::int32_t Hc11OperandBytes(std::int32_t mode);
std::int32_t Cpu12OperandBytes(std::int32_t mode);
// The table of the family (5, 8, 11 or 12); 0 for any other family.
std::int32_t OperandBytesOfFamily(std::uint32_t family, std::int32_t mode);

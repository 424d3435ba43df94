// The operand bytes each addressing mode takes per CPU family, and the signed result of the
// operand parsers: the mode of the form recognised, minus the mode of a form recognised with a bad
// value or register, kModeNoForm when no form matched.
#pragma once

#include <cstdint>

#include "engine/addressing_mode.h"

inline constexpr std::int32_t kModeNoForm = -1;

// A parser's result for a form recognised: the mode, or minus the mode when a value or register
// in it is bad.
constexpr std::int32_t Accepted(AddressingMode mode) { return static_cast<std::int32_t>(mode); }
constexpr std::int32_t Refused(AddressingMode mode) { return -static_cast<std::int32_t>(mode); }
constexpr std::int32_t AcceptedIf(bool good, AddressingMode mode) {
  return good ? Accepted(mode) : Refused(mode);
}

// Operand bytes after the opcode bytes, per family; -1: the parser's single byte is ORed into
// the last opcode byte. Codes a family does not use give 0.
std::int32_t Hc05OperandBytes(std::int32_t mode);
std::int32_t Hc08OperandBytes(std::int32_t mode);
std::int32_t Hc11OperandBytes(std::int32_t mode);
std::int32_t Cpu12OperandBytes(std::int32_t mode);
// The table of the family (5, 8, 11 or 12); 0 for any other family.
std::int32_t OperandBytesOfFamily(std::uint32_t family, std::int32_t mode);
// The bytes after the opcode bytes in the object code, as pass 1 sizes an instruction and pass 2
// writes it: the table's count, except where the parser keeps more than is written (a branch
// target as a whole address, which becomes a one- or two-byte offset); 0 when the byte is ORed
// into the opcode.
std::int32_t EncodedOperandBytes(std::uint32_t family, std::int32_t mode);

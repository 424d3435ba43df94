// The pieces of CPU12 operand syntax that the general operand parser and the move, call and
// register-pair parsers share: index register names, the indexed postbytes and the offset rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/addressing_mode.h"

struct OperandFieldSpan;

inline std::uint8_t Cpu12HighByte(std::uint32_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}
inline std::uint8_t Cpu12LowByte(std::uint32_t value) { return static_cast<std::uint8_t>(value); }
// The value of an operand expression as 32 bits; false when it does not evaluate.
bool Cpu12EvaluateValue(std::string_view text, std::uint32_t& value);
// Strips a leading prefix character from a field and moves the field's span past it.
bool Cpu12StripPrefix(std::string& field, char prefix, OperandFieldSpan& span);

// Lower-case copy of an operand field (register names match in any case).
std::string Cpu12LowerField(std::string_view field);

// An index register with the postbytes of its column.
struct Cpu12IndexRegister {
  std::uint8_t base5;         // 5-bit constant offset
  std::uint8_t base9;         // 9-bit (+1 negative) and 16-bit (+2) constant offset
  std::uint8_t accumulatorA;  // A,r; B,r and D,r follow at +1 and +2
  std::uint8_t indirect16;    // [n,r]
  std::uint8_t indirectD;     // [D,r]
  std::int32_t autoCode;      // rr of the auto increment/decrement forms; -1 for PC
};

// "x", "y", "sp", "s" or "pc" (lower case); null for anything else, "pcr" included.
const Cpu12IndexRegister* FindCpu12IndexRegister(std::string_view lowerField);
// "x]", "y]", "sp]", "s]" or "pc]"; null otherwise.
const Cpu12IndexRegister* FindCpu12IndirectRegister(std::string_view lowerField);
// Offset of the accumulator postbyte: 0 for "a", 1 for "b", 2 for "d"; -1 otherwise.
std::int32_t Cpu12AccumulatorOffset(std::string_view lowerField);
// Register code of a loop primitive: a 0, b 1, d 4, x 5, y 6, sp/s 7; -1 otherwise.
std::int32_t Cpu12LoopRegisterCode(std::string_view lowerField);

// An indexed postbyte with its offset bytes and the mode it makes (kModeIndexed, kModeIndexed1,
// kModeIndexed2).
struct Cpu12IndexedBytes {
  AddressingMode mode = kModeIndexed;
  std::array<std::uint8_t, 3> bytes{};
  std::size_t count = 0;
};

// n,r with a constant offset n (taken as an unsigned 32-bit value).
Cpu12IndexedBytes Cpu12ConstantOffset(const Cpu12IndexRegister& reg, std::uint32_t offset);
// target,pcr: shortLength is the instruction's length in its 5-bit form, counting one opcode
// byte; location is the address the instruction starts at, moved on by any prefix bytes.
Cpu12IndexedBytes Cpu12PcrOffset(std::uint32_t target, std::uint32_t location,
                                 std::uint32_t shortLength);

// The mode of a group (bit, bit branch or call) whose first mode is the 5-bit indexed form, for
// the offset size of an indexed form: SameOffsetSize(kModeBitIndexed, kModeIndexed1) is
// kModeBitIndexed1.
constexpr AddressingMode SameOffsetSize(AddressingMode groupIndexed, AddressingMode indexed) {
  return static_cast<AddressingMode>(groupIndexed + (indexed - kModeIndexed));
}

enum class Cpu12AutoForm {
  kNotAuto,   // the field names no auto increment or decrement
  kBadCount,  // it does, but the count is not 1 to 8
  kEncoded,
};
// n,+r / n,-r / n,r+ / n,r- for X, Y and SP.
Cpu12AutoForm Cpu12AutoPostbyte(std::string_view lowerField, std::uint32_t count,
                                std::uint8_t& postbyte);

// The indexed part n,r after n evaluated: the constant, pcr or auto rule by the register field.
enum class Cpu12IndexedStatus { kEncoded, kBadCount, kBadRegister };
Cpu12IndexedStatus Cpu12EncodeIndexed(std::string_view lowerRegister, std::uint32_t offset,
                                      std::uint32_t location, std::uint32_t pcrShortLength,
                                      Cpu12IndexedBytes& out);

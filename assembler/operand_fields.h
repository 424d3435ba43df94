// The comma fields of an instruction operand, as the operand parsers and the colouring see
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Classes the operand parsers give a field.
enum OperandFieldClass : std::int32_t {
  kFieldBadRegister = -2,
  kFieldBadValue = -1,
  kFieldNotSet = 0,
  kFieldValue = 1,
  kFieldRegister = 2,
};

struct OperandFieldSpan {
  std::int32_t fieldClass = kFieldNotSet;  // set by the parsers, never by the split
  std::uint32_t start = 0;                 // first character in the operand text
  std::uint32_t end = 0;                   // one past the last (the comma, or the length)
  bool operator==(const OperandFieldSpan&) const = default;
};

inline constexpr std::size_t kOperandFieldCount = 4;
using OperandFieldSpans = std::array<OperandFieldSpan, kOperandFieldCount>;
using OperandFields = std::array<std::string, kOperandFieldCount>;

// The bytes an operand parser leaves for the instruction, high byte first.
using OperandBytes = std::array<std::uint8_t, 6>;

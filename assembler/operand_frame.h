// The start that the 6805, 6808 and 6811 operand parsers share: the frame that clears, splits and
// fills an empty first field, and the one-field forms (immediate, direct, extended).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/operand_fields.h"

inline std::uint8_t OperandHighByte(std::uint32_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}
inline std::uint8_t OperandLowByte(std::uint32_t value) {
  return static_cast<std::uint8_t>(value);
}
// A direct address: bits 15-8 of the value are zero (higher bits are not looked at).
inline bool IsDirectAddress(std::uint32_t value) { return (value & 0xFF00u) == 0; }

// The value of an operand expression as 32 bits (16-bit flag 0); false when it does not evaluate.
bool EvaluateOperandValue(std::string_view text, std::uint32_t& value);
// Strips a leading prefix character from a field and moves the field's span past it.
bool StripOperandPrefix(std::string& field, char prefix, OperandFieldSpan& span);
bool StripOperandPrefix(std::string_view& field, char prefix, OperandFieldSpan& span);
// Lower-case copy of an operand field (register names match in any case).
std::string LowerOperandField(std::string_view field);

// Clears the error texts and the four classes; an empty operand gives kModeInherent; otherwise
// splits it, and an empty first field gives kModeNoForm when the second is empty too, else reads
// as "0" (",x" is "0,x"). nullopt: the fields are ready and the parser goes on.
std::optional<std::int32_t> BeginOperandParse(const std::string& operand,
                                              OperandFieldSpans& spans, OperandFields& fields);

// One field: '#' immediate (value bits 15-8, 7-0), '<' direct (bits 7-0), '>' extended (bits
// 15-8, 7-0), a bare value direct when its bits 15-8 are zero else extended; the mode refused,
// class -1, when it does not evaluate.
std::int32_t ParseOneFieldOperand(std::string_view field, OperandFieldSpan& span,
                                  OperandBytes& bytes);

// The indexed field pairs that several CPU12 operand grammars end in: [D,r] and [n,r], A,r / B,r /
// D,r, and n,r with its offset rules, each followed by the bytes of the grammar (a bit mask, a
// branch target). Each classifies the two fields and returns the mode, accepted or refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assembler/operand_fields.h"
#include "engine/addressing_mode.h"

struct Cpu12IndexedFields {
  const std::string& offset;     // the first field as written
  std::string_view lowerOffset;  // it and the register field in lower case
  std::string_view lowerRegister;
  OperandFieldSpan& offsetSpan;
  OperandFieldSpan& registerSpan;
  OperandBytes& bytes;
  std::uint32_t location;  // where the instruction starts, for target,pcr
};

// [D,r] or [n,r]; nullopt when the fields are neither.
std::optional<std::int32_t> Cpu12IndirectIndexed(const Cpu12IndexedFields& fields);

// A,r, B,r or D,r of a group whose first mode is `group` (kModeBitIndexed ...): the postbyte, then
// the tail; nullopt when the first field names no accumulator.
std::optional<std::int32_t> Cpu12AccumulatorIndexed(const Cpu12IndexedFields& fields,
                                                    AddressingMode group,
                                                    std::span<const std::uint8_t> tail);

// n,r of such a group (kModeIndexed for the plain forms): the postbyte and offset bytes, then the
// tail; pcrLength is the instruction's length in its 5-bit form.
std::int32_t Cpu12OffsetIndexed(const Cpu12IndexedFields& fields, AddressingMode group,
                                std::uint32_t pcrLength, std::span<const std::uint8_t> tail);

// Number notations of the assembler and of every window that accepts typed values:
// 100, $7F, 0x7F, %101, @177 and 'A', with at most one leading sign. Leading delimiters are
// skipped; anything else that is no digit of the base fails. A character constant's value is
// the character's Windows-1252 code (assembler/constant_list.h); a character without one fails.
#pragma once

#include <cstdint>
#include <string_view>

// Magnitude 0 to 65536; a '-' gives 65536 minus the magnitude (so -1 is 65535). Returns 1 and
// the value, or 0 (the value then holds nothing meaningful).
std::uint32_t ParseNumber(std::string_view text, std::int32_t& value);
// The same notations with 32-bit values: digits wrap modulo 2^32 and '-' negates.
std::uint32_t ParseNumberWide(std::string_view text, std::int32_t& value);

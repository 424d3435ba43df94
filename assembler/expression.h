// The one expression evaluator of the program: symbols, numbers, '*' (the location counter or
// the simulated PC, by position), unary + - ~, the binary operators * / & % and + - ^ | on two
// levels, and parentheses. Values are 32-bit two's complement; every operation wraps.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

bool IsUnaryOperator(char c);  // + - ~
bool IsMulOperator(char c);    // * / & %
bool IsAddOperator(char c);    // + - ^ |
bool IsOperatorChar(char c);
bool IsOperandChar(char c);  // neither an operator character nor a parenthesis

// Returns 1 and the value, or 0 with the value untouched and the reason in the assembler's error
// texts. wide 0 reads numbers with the 16-bit rule, nonzero with the 32-bit rule.
std::uint32_t EvaluateExpression(std::string_view text, std::int32_t& value, std::uint32_t wide);

// Most values a value list holds.
inline constexpr std::size_t kMaxListValues = 20;

// A comma list of expressions (at most 20 values) or a string opened by '"' (at most 19
// character codes, Windows-1252 as in the assembler's strings, and a 0). Returns 1 with count
// values written, or 0 with count 0 when an item is no valid expression or a character has no
// code. values must hold 20 entries; fewer limit the list.
std::uint32_t ParseValueList(std::string_view text, std::uint32_t& count,
                             std::span<std::int32_t> values);

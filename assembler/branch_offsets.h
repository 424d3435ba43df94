// Relative branch offsets of every family: the parsers leave a branch target as an absolute
// address; pass 2 turns it into the offset from the next instruction, checks the range and, in
// verbose mode, advises how to rewrite a branch that cannot reach.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/operand_fields.h"

// Modes whose bytes are computed here: 5, 20 to 26, 41, 52 to 59, 64 to 70.
bool IsBranchMode(std::int32_t mode);

struct BranchLine {
  std::int32_t mode;
  const OperandBytes& bytes;  // the parser's, target high byte first
  std::uint32_t location;     // address of the instruction's first byte
  const std::string& op;      // lower case
  const std::string& operand;
  bool operandError;  // no range error is reported for an operand that already failed
  std::uint32_t family;
  bool verbose;
};

// Appends the bytes after the opcode to code (whose last byte is the last opcode byte). A range
// error appends its text to message and marks the destination field -1.
void AppendBranchBytes(const BranchLine& line, std::vector<std::uint8_t>& code,
                       std::string& message, OperandFieldSpans& spans);

// The advice after a range error (starts with "\n"); empty when the family gives none.
std::string BranchAdvice(std::int32_t mode, std::uint32_t family, const std::string& op,
                         const std::string& operand, bool forward);

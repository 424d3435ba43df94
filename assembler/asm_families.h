// What the assembler does differently per CPU family, one row per family: the operand parser,
// the operand examples of verbose errors, the operand bytes of a mode code and the advice after
// a branch out of range. The family's data that every layer reads is its record
// (engine/family_record.h); these rows hold the assembler's own functions, which that record,
// in the engine below the assembler, cannot name.
//
// How to add a family: its row in assembler/asm_families.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "assembler/operand_fields.h"

class CMurgoDoc;

// A conditional branch and the one that branches on the opposite condition.
struct BranchPair {
  const char* branch;
  const char* opposite;
};

struct AsmFamily {
  std::uint32_t family = 0;  // kFamily6805, kFamily6808, kFamily6811 or kFamilyCpu12
  // Parses an instruction's operand (operand_dispatch.h): its mode, bytes and field spans.
  std::int32_t (*parseOperand)(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                               OperandBytes& bytes, OperandFieldSpans& spans) = nullptr;
  // The "Examples include" text of a mode and mnemonic (operand_help.h).
  std::string (*operandHelp)(std::int32_t mode, std::string mnemonic) = nullptr;
  // Operand bytes of a mode code; -1 when the byte is merged into the opcode (mode_codes.h).
  std::int32_t (*operandBytes)(std::int32_t mode) = nullptr;
  // Set when a branch out of range is advised to become a long branch (lbcc, lbra); else a
  // conditional branch is advised to branch over a jmp on the opposite condition.
  bool longBranches = false;
  std::span<const BranchPair> oppositeBranches = {};
  // Set when a short bit branch (brset, brclr) out of range gets the jmp advice too.
  bool bitBranchJumpAdvice = false;
};

// The row of a family number; for any other number the row of no family: no operand form,
// "Simulation error" as the examples, no operand bytes.
const AsmFamily& AsmFamilyOf(std::uint32_t family);

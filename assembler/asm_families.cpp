/*
 * Maps a CPU family number to the assembler functions and branch advice for that family.
 * AsmFamilyOf searches the constant rows and falls back to a separate row whose function pointers
 * are also set, so its result can be called through without a null check.
 */
#include "assembler/asm_families.h"

#include "assembler/mode_codes.h"
#include "assembler/operand_dispatch.h"
#include "assembler/operand_help.h"
#include "engine/settings.h"

namespace {

// Each pair is listed once, so a branch may stand on either side: bne occurs only as the opposite
// of beq. bhs and bcc name the same condition, as do blo and bcs, hence their separate pairs.
constexpr BranchPair kHc11Opposites[] = {
    {"bgt", "ble"}, {"bge", "blt"}, {"beq", "bne"}, {"bhi", "bls"},
    {"bhs", "blo"}, {"bcc", "bcs"}, {"bmi", "bpl"}, {"bvs", "bvc"},
};
// The 6805 and the 6808 (and no family).
constexpr BranchPair kHc05Opposites[] = {
    {"bgt", "ble"}, {"bge", "blt"}, {"beq", "bne"}, {"bhi", "bls"},   {"bhs", "blo"},
    {"bcc", "bcs"}, {"bmi", "bpl"}, {"bms", "bmc"}, {"bhcc", "bhcs"}, {"bih", "bil"},
};

std::string NoFamilyHelp(std::int32_t, std::string) { return "Simulation error"; }
std::int32_t NoOperandBytes(std::int32_t) { return 0; }

// Members a row leaves out keep the defaults of AsmFamily. The CPU12 row therefore has no opposite
// pairs, as longBranches selects the other advice.
constexpr AsmFamily kFamilies[] = {
    {.family = kFamily6805,
     .parseOperand = ParseHc05Operand,
     .operandHelp = Hc05Help,
     .operandBytes = Hc05OperandBytes,
     .oppositeBranches = kHc05Opposites},
    {.family = kFamily6808,
     .parseOperand = ParseHc08Operand,
     .operandHelp = Hc08Help,
     .operandBytes = Hc08OperandBytes,
     .oppositeBranches = kHc05Opposites},
    {.family = kFamily6811,
     .parseOperand = ParseHc11Operand,
     .operandHelp = Hc11Help,
     .operandBytes = Hc11OperandBytes,
     .oppositeBranches = kHc11Opposites,
     .bitBranchJumpAdvice = true},
    {.family = kFamilyCpu12,
     .parseOperand = ParseCpu12Operand,
     .operandHelp = Cpu12SyntaxHelp,
     .operandBytes = Cpu12OperandBytes,
     .longBranches = true},
};

// Kept out of kFamilies, so it is reached only when no row matches.
constexpr AsmFamily kNoFamily = {.parseOperand = ParseNoFamilyOperand,
                                 .operandHelp = NoFamilyHelp,
                                 .operandBytes = NoOperandBytes,
                                 .oppositeBranches = kHc05Opposites};

}  // namespace

const AsmFamily& AsmFamilyOf(std::uint32_t family) {
  for (const AsmFamily& row : kFamilies)
    if (row.family == family) return row;
  return kNoFamily;
}

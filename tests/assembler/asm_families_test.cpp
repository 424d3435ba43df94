#include "assembler/asm_families.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assembler/branch_offsets.h"
#include "engine/addressing_mode.h"
#include "engine/settings.h"

namespace {

// The verbose advice after a branch out of range, per family, as the advice read when it
// compared family numbers: the CPU12 takes long branches; the others branch over a jmp on the
// opposite condition (the 6805's and 6808's pairs also serve no family); only the 6811 and the
// CPU12 advise on a short bit branch.
struct AdviceCase {
  std::uint32_t family;
  std::int32_t mode;
  const char* op;
  bool forward;
  const char* advice;
};

const AdviceCase kAdvice[] = {
    {kFamily6805, kModeRelative8, "bih", true,
     "\nChange logic so jmp is used. E.g., change\n     bih far\nto\n     bil near\n     jmp far"
     "\nnear"},
    {kFamily6808, kModeRelative8, "bmc", true,
     "\nChange logic so jmp is used. E.g., change\n     bmc far\nto\n     bms near\n     jmp far"
     "\nnear"},
    {0, kModeRelative8, "bhcc", true,
     "\nChange logic so jmp is used. E.g., change\n     bhcc far\nto\n     bhcs near\n     jmp far"
     "\nnear"},
    {kFamily6811, kModeRelative8, "bvs", true,
     "\nChange logic so jmp is used. E.g., change\n     bvs far\nto\n     bvc near\n     jmp far"
     "\nnear"},
    // The 6811 has no bih: no opposite is known.
    {kFamily6811, kModeRelative8, "bih", true,
     "\nChange logic so jmp is used. E.g., change\n     bih far\nto\n     xxx near\n     jmp far"
     "\nnear"},
    {kFamilyCpu12, kModeRelative8, "beq", true, "\nSwitch to long branch lbeq opcode."},
    {kFamily6805, kModeRelative8, "bra", true, "\nSwitch to jmp"},
    {kFamilyCpu12, kModeRelative8, "bsr", true, "\nSwitch to jsr"},
    {kFamily6805, kModeBitBranchDirect, "brset", true, ""},
    {kFamily6808, kModeBitBranchDirect, "brclr", false, ""},
    {kFamily6811, kModeBitBranchDirect, "brset", true,
     "\nChange logic so jmp is used. E.g., change\n     brset 4,#$05,farForward\nto\n     brclr "
     "4,#$FA,near\n     jmp  farForward\nnear"},
    {kFamilyCpu12, kModeBitBranchDirect, "brclr", false,
     "\nChange logic so lbra is used. E.g., change\n     brclr 4,#$05,farBack\nto\n     brset "
     "4,#$FA,near\n     lbra  farBack\nnear"},
};

TEST(AsmFamilies, BranchAdvicePerFamily) {
  for (const AdviceCase& c : kAdvice) {
    EXPECT_EQ(BranchAdvice(c.mode, c.family, c.op, "far", c.forward), c.advice)
        << c.family << " " << c.op;
  }
}

TEST(AsmFamilies, EachFamilyHasItsRowAndAnyOtherNumberNone) {
  for (const std::uint32_t family : {kFamily6805, kFamily6808, kFamily6811, kFamilyCpu12}) {
    const AsmFamily& row = AsmFamilyOf(family);
    EXPECT_EQ(row.family, family);
    EXPECT_NE(row.parseOperand, nullptr);
    EXPECT_NE(row.operandHelp, nullptr);
    EXPECT_NE(row.operandBytes, nullptr);
  }
  for (const std::uint32_t other : {0u, 7u, 13u}) {
    const AsmFamily& row = AsmFamilyOf(other);
    EXPECT_EQ(row.family, 0u);
    EXPECT_EQ(row.operandHelp(kModeDirect, "lda"), "Simulation error");
    EXPECT_EQ(row.operandBytes(kModeDirect), 0);
  }
}

}  // namespace

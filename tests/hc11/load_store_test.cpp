// Loads, stores, pushes and pulls; lds and the stack window's bottom.
#include <gtest/gtest.h>

#include "engine/registers.h"
#include "engine/tables.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::Hc11Machine;
using hc11test::InstructionVector;
using hc11test::RunVector;

// Checks loads, stores, pushes and pulls one instruction at a time from a table, then follows the
// stack bottom through short sequences. A row holds the instruction bytes, the registers and
// memory before, those expected after, the cycle count, the disassembly and, in some rows, the bus
// accesses in order. RunVector takes the rows; the stack bottom has no column there, so the last
// two tests build their own Hc11Machine and set that state through engine functions.
const InstructionVector kLoadStoreVectors[] = {
    {"ldaa imm negative", {0x86, 0x80}, "CCR=$03", {}, "A=$80 CCR=$09", {}, 2, "ldaa #$80",
     {"opcode d000 86", "operand d001 80"}},
    {"ldd imm zero", {0xCC, 0x00, 0x00}, "D=$1234", {}, "D=$0000 CCR=$04", {}, 3,
     "ldd  #$0000", {"opcode d000 cc", "operand d001 00", "operand d002 00"}},
    {"ldab dir", {0xD6, 0x40}, "", {{0x0040, {0x7F}}}, "B=$7F", {}, 3, "ldab $40", {}},
    {"ldx ext", {0xFE, 0x00, 0x40}, "", {{0x0040, {0x80, 0x01}}}, "X=$8001 CCR=$08", {}, 5,
     "ldx  $0040",
     {"opcode d000 fe", "operand d001 00", "operand d002 40", "read.hi 0040 80",
      "read.lo 0041 01"}},
    {"ldy imm", {0x18, 0xCE, 0x12, 0x34}, "", {}, "Y=$1234", {}, 4, "ldy  #$1234", {}},
    {"ldy ind,X page 3", {0x1A, 0xEE, 0x00}, "X=$0040", {{0x0040, {0x12, 0x34}}}, "Y=$1234",
     {}, 6, "ldy  0,X", {}},
    {"ldx ind,Y page 4", {0xCD, 0xEE, 0x00}, "Y=$0040", {{0x0040, {0x12, 0x34}}}, "X=$1234",
     {}, 6, "ldx  0,Y",
     {"opcode d000 cd", "page4 d001 ee", "operand d002 00", "null ffff ff", "read.hi 0040 12",
      "read.lo 0041 34"}},
    {"ldaa ind,Y", {0x18, 0xA6, 0x00}, "Y=$0040", {{0x0040, {0x01}}}, "A=$01", {}, 5,
     "ldaa 0,Y", {}},
    {"staa sets flags", {0x97, 0x40}, "A=$00 CCR=$0A", {}, "CCR=$04", {{0x0040, {0x00}}}, 3,
     "staa $40", {"opcode d000 97", "operand d001 40", "write 0040 00"}},
    {"std dir high byte first", {0xDD, 0x40}, "D=$1234", {}, "", {{0x0040, {0x12, 0x34}}}, 4,
     "std  $40",
     {"opcode d000 dd", "operand d001 40", "write.hi 0040 12", "write.lo 0041 34"}},
    {"stx ind,Y page 4", {0xCD, 0xEF, 0x00}, "X=$8000 Y=$0040", {}, "CCR=$08",
     {{0x0040, {0x80, 0x00}}}, 6, "stx  0,Y", {}},
    {"sty ind,X page 3", {0x1A, 0xEF, 0x00}, "X=$0040 Y=$1234", {}, "",
     {{0x0040, {0x12, 0x34}}}, 6, "sty  0,X", {}},
    {"sts ext", {0xBF, 0x00, 0x40}, "SP=$01FF", {}, "", {{0x0040, {0x01, 0xFF}}}, 5,
     "sts  $0040", {}},
    {"stab ind,Y", {0x18, 0xE7, 0x00}, "B=$05 Y=$0040", {}, "", {{0x0040, {0x05}}}, 5,
     "stab 0,Y", {}},
    {"psha", {0x36}, "A=$AA SP=$01FF", {}, "SP=$01FE", {{0x01FF, {0xAA}}}, 3, "psha",
     {"opcode d000 36", "dummypc d001 ff", "push 01ff aa"}},
    {"psha at $0000 wraps", {0x36}, "A=$AA SP=$0000", {}, "SP=$FFFF", {{0x0000, {0xAA}}}, 3,
     "psha", {}},
    {"pshx", {0x3C}, "X=$1234 SP=$00FF", {}, "SP=$00FD", {{0x00FE, {0x12, 0x34}}}, 4, "pshx",
     {"opcode d000 3c", "dummypc d001 ff", "push.lo 00ff 34", "push.hi 00fe 12"}},
    {"pshy", {0x18, 0x3C}, "Y=$1234 SP=$00FF", {}, "SP=$00FD", {{0x00FE, {0x12, 0x34}}}, 5,
     "pshy", {}},
    {"pula", {0x32}, "SP=$00FE", {{0x00FF, {0x5A}}}, "A=$5A SP=$00FF", {}, 4, "pula",
     {"opcode d000 32", "dummypc d001 ff", "dummysp 00fe 00", "pull 00ff 5a"}},
    {"pulx", {0x38}, "SP=$00FD", {{0x00FE, {0x12, 0x34}}}, "X=$1234 SP=$00FF", {}, 5, "pulx",
     {"opcode d000 38", "dummypc d001 ff", "dummysp 00fd 00", "pull.hi 00fe 12",
      "pull.lo 00ff 34"}},
    {"puly", {0x18, 0x38}, "SP=$00FD", {{0x00FE, {0x12, 0x34}}}, "Y=$1234 SP=$00FF", {}, 6,
     "puly", {}},
};

// The rows fix byte order on the stack: pshx with X=$1234 and SP=$00FF writes $34 at $00FF, then
// $12 at $00FE, and leaves SP=$00FD. The word so lies high byte first, and pulx reads $12 before
// $34. For flags, staa of $00 turns CCR $0A into $04: N and V go, Z is set.
TEST(Hc11LoadStoreTest, Vectors) {
  for (const InstructionVector& v : kLoadStoreVectors) RunVector(v);
}

// Runs the same lds #$01FF with the automatic setting on and then off. SP becomes $01FF both
// times, but the bottom follows it only in the first pass.
TEST(Hc11LoadStoreTest, LdsMovesTheStackBottomOnlyWhenAutomatic) {
  for (const std::uint32_t automatic : {1u, 0u}) {
    Hc11Machine machine;
    SetStackBottomAutomatic(automatic);
    // The start value differs from the lds operand, so a moved bottom shows, and setting it in
    // each pass discards the $01FF of the pass before.
    SetStackBottom(0x0123);
    machine.Place(0xD000, {0x8E, 0x01, 0xFF});
    machine.SetRegisters("PC=$D000 CCR=$00");
    const auto result = machine.Step();
    EXPECT_EQ(result.trace, "lds  #$01FF");
    EXPECT_EQ(result.cycles, 3u);
    EXPECT_EQ(GetRegSP(), 0x01FFu);
    EXPECT_EQ(GetStackBottom(), automatic ? 0x01FFu : 0x0123u);
  }
}

// With the automatic setting on, SP changes by other means: txs makes it $00FF from X=$0100, psha
// lowers it to $00FE and pula restores it. The bottom must stay at $0123.
TEST(Hc11LoadStoreTest, TransfersAndPushesLeaveTheStackBottom) {
  Hc11Machine machine;
  SetStackBottomAutomatic(1);
  SetStackBottom(0x0123);
  machine.Place(0xD000, {0x35, 0x36, 0x32});  // txs, psha, pula
  machine.SetRegisters("PC=$D000 X=$0100");
  for (int i = 0; i < 3; ++i) machine.Step();
  EXPECT_EQ(GetStackBottom(), 0x0123u);
}

}  // namespace

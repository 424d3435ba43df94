// Bit set, clear and test-and-branch; shifts, rotates and read-modify-write on A, B and memory;
// the condition-code instructions and the index and stack-pointer steps.
#include <gtest/gtest.h>

#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::InstructionVector;
using hc11test::RunVector;

// Steps the 6811 bit, shift and single-operand instructions one row at a time, each row pairing a
// starting state with the exact registers, memory, cycles, trace and bus order expected after it.
// A branch target is the address after the whole instruction plus the signed offset: brclr at
// $D000 is 4 bytes long, so offset $10 gives $D014 and $FC gives $D000. A zero mask tests no bits,
// so brset and brclr both branch. The order of accesses differs between the two in direct mode:
// brclr reads the data before the mask, brset the mask before the data.
const InstructionVector kBitShiftVectors[] = {
    {"bclr dir", {0x15, 0x40, 0x01}, "CCR=$02", {{0x0040, {0xFF}}}, "CCR=$08",
     {{0x0040, {0xFE}}}, 6, "bclr $40,#$01",
     {"opcode d000 15", "operand d001 40", "read 0040 ff", "operand d002 01", "null ffff ff",
      "write 0040 fe"}},
    {"bset ind,X", {0x1C, 0x05, 0x81}, "X=$0040", {{0x0045, {0x00}}}, "CCR=$08",
     {{0x0045, {0x81}}}, 7, "bset 5,X,#$81", {}},
    {"bset ind,Y", {0x18, 0x1C, 0x00, 0x01}, "Y=$0040", {{0x0040, {0x00}}}, "",
     {{0x0040, {0x01}}}, 8, "bset 0,Y,#$01", {}},
    {"brclr dir taken", {0x13, 0x40, 0x01, 0x10}, "", {{0x0040, {0xFE}}}, "PC=$D014", {}, 6,
     "brclr $40,#$01,$D014",
     {"opcode d000 13", "operand d001 40", "read 0040 fe", "operand d002 01", "operand d003 10",
      "null ffff ff"}},
    {"brclr dir not taken", {0x13, 0x40, 0x01, 0x10}, "", {{0x0040, {0x01}}}, "", {}, 6,
     "brclr $40,#$01,$D014", {}},
    {"brset dir mask before data", {0x12, 0x40, 0x01, 0x10}, "", {{0x0040, {0x01}}},
     "PC=$D014", {}, 6, "brset $40,#$01,$D014",
     {"opcode d000 12", "operand d001 40", "operand d002 01", "read 0040 01", "operand d003 10",
      "null ffff ff"}},
    {"brset mask zero branches", {0x12, 0x40, 0x00, 0xFC}, "", {{0x0040, {0x00}}}, "PC=$D000",
     {}, 6, "brset $40,#$00,$D000", {}},
    {"brclr mask zero branches", {0x1F, 0x00, 0x00, 0x02}, "X=$0040", {{0x0040, {0xFF}}},
     "PC=$D006", {}, 7, "brclr 0,X,#$00,$D006", {}},
    {"brset ind,Y", {0x18, 0x1E, 0x01, 0x03, 0x00}, "Y=$0040", {{0x0041, {0x07}}}, "", {}, 8,
     "brset 1,Y,#$03,$D005",
     {"opcode d000 18", "page2 d001 1e", "operand d002 01", "null ffff ff", "read 0041 07",
      "operand d003 03", "operand d004 00", "null ffff ff"}},
    {"lsld", {0x05}, "D=$8001", {}, "D=$0002 CCR=$03", {}, 3, "lsld",
     {"opcode d000 05", "dummypc d001 ff", "null ffff ff"}},
    {"lsrd", {0x04}, "D=$0001", {}, "D=$0000 CCR=$07", {}, 3, "lsrd", {}},
    {"asra", {0x47}, "A=$81", {}, "A=$C0 CCR=$09", {}, 2, "asra",
     {"opcode d000 47", "dummypc d001 ff"}},
    {"rora", {0x46}, "A=$00 CCR=$01", {}, "A=$80 CCR=$0A", {}, 2, "rora", {}},
    {"inca keeps C", {0x4C}, "A=$7F CCR=$01", {}, "A=$80 CCR=$0B", {}, 2, "inca", {}},
    {"decb", {0x5A}, "B=$80", {}, "B=$7F CCR=$02", {}, 2, "decb", {}},
    {"nega $80", {0x40}, "A=$80", {}, "A=$80 CCR=$0B", {}, 2, "nega", {}},
    {"nega $00", {0x40}, "A=$00", {}, "A=$00 CCR=$04", {}, 2, "nega", {}},
    {"comb", {0x53}, "B=$0F", {}, "B=$F0 CCR=$09", {}, 2, "comb", {}},
    {"lslb", {0x58}, "B=$C0", {}, "B=$80 CCR=$09", {}, 2, "lslb", {}},
    {"rolb", {0x59}, "B=$00 CCR=$01", {}, "B=$01 CCR=$00", {}, 2, "rolb", {}},
    {"lsra", {0x44}, "A=$01", {}, "A=$00 CCR=$07", {}, 2, "lsra", {}},
    {"tsta", {0x4D}, "A=$80 CCR=$03", {}, "CCR=$08", {}, 2, "tsta", {}},
    {"clrb", {0x5F}, "B=$55 CCR=$0B", {}, "B=$00 CCR=$04", {}, 2, "clrb", {}},
    {"tst ext writes nothing", {0x7D, 0x00, 0x40}, "CCR=$03", {{0x0040, {0x80}}}, "CCR=$08",
     {}, 6, "tst  $0040",
     {"opcode d000 7d", "operand d001 00", "operand d002 40", "read 0040 80", "null ffff ff",
      "null ffff ff"}},
    {"clr ext", {0x7F, 0x00, 0x40}, "CCR=$0B", {{0x0040, {0x80}}}, "CCR=$04",
     {{0x0040, {0x00}}}, 6, "clr  $0040",
     {"opcode d000 7f", "operand d001 00", "operand d002 40", "read 0040 80", "null ffff ff",
      "write 0040 00"}},
    {"inc ind,X", {0x6C, 0x00}, "X=$0040", {{0x0040, {0x7F}}}, "CCR=$0A", {{0x0040, {0x80}}},
     6, "inc  0,X", {"opcode d000 6c", "operand d001 00", "null ffff ff", "read 0040 7f",
                     "null ffff ff", "write 0040 80"}},
    {"asl ind,Y traces lsl", {0x18, 0x68, 0x00}, "Y=$0040", {{0x0040, {0x40}}}, "CCR=$0A",
     {{0x0040, {0x80}}}, 7, "lsl  0,Y", {}},
    {"neg ext", {0x70, 0x00, 0x40}, "", {{0x0040, {0x01}}}, "CCR=$09", {{0x0040, {0xFF}}}, 6,
     "neg  $0040", {}},
    {"ror ind,Y", {0x18, 0x66, 0x00}, "Y=$0040 CCR=$01", {{0x0040, {0x02}}}, "CCR=$0A",
     {{0x0040, {0x81}}}, 7, "ror  0,Y", {}},
    {"clc", {0x0C}, "CCR=$FF", {}, "CCR=$FE", {}, 2, "clc", {}},
    {"sec", {0x0D}, "", {}, "CCR=$01", {}, 2, "sec", {}},
    {"clv", {0x0A}, "CCR=$02", {}, "CCR=$00", {}, 2, "clv", {}},
    {"sev", {0x0B}, "", {}, "CCR=$02", {}, 2, "sev", {}},
    {"cli", {0x0E}, "CCR=$10", {}, "CCR=$00", {}, 2, "cli", {}},
    {"sei", {0x0F}, "", {}, "CCR=$10", {}, 2, "sei", {}},
    {"inx wraps", {0x08}, "X=$FFFF CCR=$0B", {}, "X=$0000 CCR=$0F", {}, 3, "inx",
     {"opcode d000 08", "dummypc d001 ff", "null ffff ff"}},
    {"dex to zero", {0x09}, "X=$0001", {}, "X=$0000 CCR=$04", {}, 3, "dex", {}},
    {"iny", {0x18, 0x08}, "Y=$0001 CCR=$04", {}, "Y=$0002 CCR=$00", {}, 4, "iny", {}},
    {"dey", {0x18, 0x09}, "Y=$0001", {}, "Y=$0000 CCR=$04", {}, 4, "dey",
     {"opcode d000 18", "page2 d001 09", "dummypc d002 ff", "null ffff ff"}},
    {"abx unsigned wrap", {0x3A}, "X=$FFFF B=$FF CCR=$0F", {}, "X=$00FE", {}, 3, "abx", {}},
    {"aby", {0x18, 0x3A}, "Y=$0100 B=$80", {}, "Y=$0180", {}, 4, "aby", {}},
    {"des wraps", {0x34}, "SP=$0000", {}, "SP=$FFFF", {}, 3, "des",
     {"opcode d000 34", "dummypc d001 ff", "dummysp 0000 00"}},
    {"ins wraps", {0x31}, "SP=$FFFF", {}, "SP=$0000", {}, 3, "ins", {}},
    {"nop", {0x01}, "", {}, "", {}, 2, "nop", {"opcode d000 01", "dummypc d001 ff"}},
};

// After a shift, V is N exclusive-or C. lsld of $8001 gives $0002 with C 1 and N 0, so V is 1 and
// CCR $03; lslb of $C0 gives $80 with C and N both 1, so V is 0 and CCR $09. inc and dec leave C
// as it was, com sets it, tst and clr clear it. neg clears C only for $00, and $80 negates to
// itself with V set. inx and dey touch Z alone, and abx touches no flag, even when $FFFF + $FF
// wraps to $00FE.
TEST(Hc11BitShiftTest, Vectors) {
  // Bytes a row expects in memory afterwards stand in the second memory list. clr reads its
  // operand before writing $00, and tst spends two null cycles where clr has one and a write, so
  // the bus log tells them apart although both take 6 cycles. Inherent instructions fetch the byte
  // after the opcode without using it, which is the dummypc line. Rows without CCR in their before
  // text start with clear flags, which is why sec ends at $01 and sei at $10.
  for (const InstructionVector& v : kBitShiftVectors) RunVector(v);
}

}  // namespace

// Add, subtract, logic, bit test and compare: immediate, direct, extended and both indexed
// forms, the 16-bit group with and without its null cycle, and a read outside every region.
#include <gtest/gtest.h>

#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::InstructionVector;
using hc11test::RunVector;

// Runs one 6811 arithmetic or logic instruction per row and compares the outcome with values
// worked out by hand. A row gives, in order, its name, the code bytes, registers and memory
// before, registers and memory after, the cycles, the trace text and the bus log. The code sits at
// $D000, as the first log line of a row shows. In CCR, H is $20, N $08, Z $04, V $02 and C $01:
// adda of $01 to $7F gives $80 with H, N and V, hence $2A. Indexed addresses wrap at 16 bits, so
// X=$FFF0 with offset $FF reads $00EF.
const InstructionVector kArithVectors[] = {
    {"adda imm overflow", {0x8B, 0x01}, "A=$7F", {}, "A=$80 CCR=$2A", {}, 2, "adda #$01",
     {"opcode d000 8b", "operand d001 01"}},
    {"adca imm carry in", {0x89, 0x00}, "A=$FF CCR=$01", {}, "A=$00 CCR=$25", {}, 2,
     "adca #$00", {}},
    {"sbca imm borrow in", {0x82, 0x00}, "A=$00 CCR=$01", {}, "A=$FF CCR=$09", {}, 2,
     "sbca #$00", {}},
    {"cmpa leaves A", {0x81, 0x05}, "A=$05", {}, "CCR=$04", {}, 2, "cmpa #$05", {}},
    {"bita keeps C and H", {0x85, 0x0F}, "A=$F0 CCR=$23", {}, "CCR=$25", {}, 2, "bita #$0F", {}},
    {"anda dir", {0x94, 0x40}, "A=$F0", {{0x0040, {0x3C}}}, "A=$30 CCR=$00", {}, 3, "anda $40",
     {"opcode d000 94", "operand d001 40", "read 0040 3c"}},
    {"eorb ext", {0xF8, 0x01, 0x00}, "B=$FF", {{0x0100, {0x0F}}}, "B=$F0 CCR=$08", {}, 4,
     "eorb $0100", {"opcode d000 f8", "operand d001 01", "operand d002 00", "read 0100 0f"}},
    {"oraa ind,X offset unsigned", {0xAA, 0xFF}, "A=$01 X=$FFF0", {{0x00EF, {0x80}}},
     "A=$81 CCR=$08", {}, 4, "oraa 255,X",
     {"opcode d000 aa", "operand d001 ff", "null ffff ff", "read 00ef 80"}},
    {"adda ind,Y named by itself", {0x18, 0xAB, 0x02}, "A=$01 Y=$0040", {{0x0042, {0x01}}},
     "A=$02", {}, 5, "adda 2,Y",
     {"opcode d000 18", "page2 d001 ab", "operand d002 02", "null ffff ff", "read 0042 01"}},
    {"subb ind,Y", {0x18, 0xE0, 0x00}, "B=$10 Y=$0040", {{0x0040, {0x11}}}, "B=$FF CCR=$09",
     {}, 5, "subb 0,Y", {}},
    {"subd imm no null cycle", {0x83, 0x00, 0x01}, "D=$0000", {}, "D=$FFFF CCR=$09", {}, 4,
     "subd #$0001", {"opcode d000 83", "operand d001 00", "operand d002 01"}},
    {"addd imm null cycle", {0xC3, 0x00, 0x01}, "D=$FFFF", {}, "D=$0000 CCR=$05", {}, 4,
     "addd #$0001", {"opcode d000 c3", "operand d001 00", "operand d002 01", "null ffff ff"}},
    {"addd ext", {0xF3, 0x00, 0x40}, "D=$0001", {{0x0040, {0x00, 0x01}}}, "D=$0002", {}, 6,
     "addd $0040",
     {"opcode d000 f3", "operand d001 00", "operand d002 40", "read.hi 0040 00",
      "read.lo 0041 01", "null ffff ff"}},
    {"subd ext", {0xB3, 0x00, 0x40}, "D=$0003", {{0x0040, {0x00, 0x01}}}, "D=$0002", {}, 6,
     "subd $0040",
     {"opcode d000 b3", "operand d001 00", "operand d002 40", "read.hi 0040 00",
      "read.lo 0041 01"}},
    {"addd ind,X", {0xE3, 0x00}, "D=$0001 X=$0040", {{0x0040, {0x7F, 0xFF}}}, "D=$8000 CCR=$0A",
     {}, 6, "addd 0,X", {}},
    {"cpx imm", {0x8C, 0x12, 0x34}, "X=$1234", {}, "CCR=$04", {}, 4, "cpx  #$1234", {}},
    {"cpy imm sign overflow", {0x18, 0x8C, 0x80, 0x00}, "Y=$7FFF", {}, "CCR=$0B", {}, 5,
     "cpy  #$8000",
     {"opcode d000 18", "page2 d001 8c", "operand d002 80", "operand d003 00", "null ffff ff"}},
    {"cpy ind,X page 3", {0x1A, 0xAC, 0x00}, "X=$0040 Y=$1234", {{0x0040, {0x12, 0x34}}},
     "CCR=$04", {}, 7, "cpy  0,X",
     {"opcode d000 1a", "page3 d001 ac", "operand d002 00", "null ffff ff", "read.hi 0040 12",
      "read.lo 0041 34", "null ffff ff"}},
    {"cpd imm", {0x1A, 0x83, 0x12, 0x34}, "D=$1234", {}, "CCR=$04", {}, 5, "cpd  #$1234", {}},
    {"cpd dir", {0x1A, 0x93, 0x40}, "D=$0001", {{0x0040, {0x00, 0x02}}}, "CCR=$09", {}, 6,
     "cpd  $40", {}},
    {"cpd ind,X", {0x1A, 0xA3, 0x00}, "D=$0001 X=$0040", {{0x0040, {0x00, 0x01}}}, "CCR=$04",
     {}, 7, "cpd  0,X", {}},
    {"cpd ind,Y page 4", {0xCD, 0xA3, 0x00}, "D=$0001 Y=$0040", {{0x0040, {0x00, 0x01}}},
     "CCR=$04", {}, 7, "cpd  0,Y", {}},
    {"cpx ind,Y page 4", {0xCD, 0xAC, 0x02}, "X=$1234 Y=$0040", {{0x0042, {0x12, 0x34}}},
     "CCR=$04", {}, 7, "cpx  2,Y",
     {"opcode d000 cd", "page4 d001 ac", "operand d002 02", "null ffff ff", "read.hi 0042 12",
      "read.lo 0043 34", "null ffff ff"}},
};

// The 16-bit rows pin what the 8-bit ones cannot. addd leaves H alone: $FFFF + $0001 gives $0000
// with Z and C only, $05, where adca reaching $00 from $FF gives $25. The high byte is read before
// the low one, and the log may be shorter than the cycle count: subd immediate takes 4 cycles but
// logs 3 accesses, while addd immediate logs a null cycle as its fourth.
TEST(Hc11ArithTest, Vectors) {
  // A row that leaves CCR out of its before text counts on clear flags, so a carry or borrow
  // coming in has to be named, as in the adca and sbca rows.
  for (const InstructionVector& v : kArithVectors) RunVector(v);
}

}  // namespace

// Single-instruction vectors of the 6808: the core's own executors (decimal adjust, nibble swap,
// multiply, divide, SWI, RTI, RTS, STOP, the stack-pointer transfers and AIS, AIX), one vector
// per family and form of the instruction set, and WAIT with an interrupt. Registers start at A=H=X=0, SP=$FF, CCR=$E0, PC=$1000;
// "null" is the null cycle's read of $FFFF, "dummy" the read at PC.
#include <gtest/gtest.h>

#include "engine/alu_hc05_hc08.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/registers.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

using hc08test::Hc08Machine;
using hc08test::InstructionVector;
using hc08test::RunVector;

// Runs 6808 instructions on a small test machine and compares what they leave behind. Two tables
// feed RunVector; a row gives the name, the bytes at PC, registers and memory before, registers
// and memory after, the cycles, the disassembly and the bus trace. The tests after the tables step
// the machine by hand, for effects that reach past one row: the run flag, the stack bottom, and a
// WAIT that spans several steps. Engine state is reached through free functions such as StartRun
// and Engine(), so a test sets what it depends on before it steps.
const InstructionVector kVectors[] = {
    {"swi stacks five bytes without H", {0x83}, "A=$22 X=$33 H=$44 CCR=$60",
     {{0xFFFC, {0x12, 0x00}}}, "PC=$1200 SP=$FA CCR=$68",
     {{0xFB, {0x60, 0x22, 0x33, 0x10, 0x01}}}, 9, "swi",
     {"opcode 1000 83", "dummy 1001 FF", "push.lo 00FF 01", "push.hi 00FE 10", "push 00FD 33",
      "push 00FC 22", "push 00FB 60", "vector.hi FFFC 12", "vector.lo FFFD 00"}},
    {"rti forces bits 6 and 5", {0x80}, "SP=$FA CCR=$68", {{0xFB, {0x00, 0x22, 0x33, 0x12, 0x34}}},
     "CCR=$60 A=$22 X=$33 PC=$1234 SP=$FF", {}, 7, "rti",
     {"opcode 1000 80", "dummy 1001 FF", "pull 00FB 00", "pull 00FC 22", "pull 00FD 33",
      "pull.hi 00FE 12", "pull.lo 00FF 34"}},
    {"rts", {0x81}, "SP=$FD", {{0xFE, {0x12, 0x34}}}, "PC=$1234 SP=$FF", {}, 4, "rts",
     {"opcode 1000 81", "dummy 1001 FF", "pull.hi 00FE 12", "pull.lo 00FF 34"}},
    {"tsx at the top of page 0", {0x95}, "SP=$00FF", {}, "H=$01 X=$00", {}, 2, "tsx",
     {"opcode 1000 95", "dummy 1001 FF"}},
    {"txs wraps", {0x94}, "HX=$0000", {}, "SP=$FFFF", {}, 2, "txs",
     {"opcode 1000 94", "dummy 1001 FF"}},
    {"rsp", {0x9C}, "SP=$0112", {}, "SP=$01FF", {}, 1, "rsp", {"opcode 1000 9C"}},
    {"ais #-1", {0xA7, 0xFF}, "SP=$0100 CCR=$62", {}, "SP=$00FF", {}, 2, "ais  #-1",
     {"opcode 1000 A7", "operand 1001 FF"}},
    {"aix #-1", {0xAF, 0xFF}, "HX=$0010", {}, "X=$0F", {}, 2, "aix  #-1",
     {"opcode 1000 AF", "operand 1001 FF"}},
    {"aix #127 wraps", {0xAF, 0x7F}, "HX=$FFF0", {}, "H=$00 X=$6F", {}, 2, "aix  #127",
     {"opcode 1000 AF", "operand 1001 7F"}},
    {"nsa", {0x62}, "A=$12 CCR=$E5", {}, "A=$21", {}, 3, "nsa",
     {"opcode 1000 62", "null", "null"}},
    {"mul $FF x $FF", {0x42}, "A=$FF X=$FF CCR=$71", {}, "A=$01 X=$FE CCR=$60", {}, 5, "mul",
     {"opcode 1000 42", "null", "null", "null", "null"}},
    {"div", {0x52}, "H=$00 A=$64 X=$07 CCR=$63", {}, "A=$0E H=$02 CCR=$60", {}, 7, "div",
     {"opcode 1000 52", "null", "null", "null", "null", "null", "null"}},
    {"div with a quotient above 255", {0x52}, "H=$01 A=$00 X=$01 CCR=$62", {},
     "A=$00 H=$00 CCR=$61", {}, 7, "div",
     {"opcode 1000 52", "null", "null", "null", "null", "null", "null"}},
    {"div by zero sets only C", {0x52}, "H=$12 A=$34 X=$00 CCR=$62", {}, "CCR=$63", {}, 7, "div",
     {"opcode 1000 52", "null", "null", "null", "null", "null", "null"}},
    {"daa $9A", {0x72}, "A=$9A CCR=$60", {}, "A=$00 CCR=$63", {}, 2, "daa",
     {"opcode 1000 72", "dummy 1001 FF"}},
    {"daa $0A", {0x72}, "A=$0A CCR=$60", {}, "A=$10", {}, 2, "daa",
     {"opcode 1000 72", "dummy 1001 FF"}},
    {"stop clears I", {0x8E}, "CCR=$68", {}, "CCR=$60", {}, 1, "stop", {"opcode 1000 8E"}},
};

// MUL gives $FF x $FF = $FE01, high byte in X, low byte in A. DIV takes H:A = $0064 = 100 by X =
// 7: quotient 14 ($0E) in A, remainder 2 in H. $0100 / 1 = 256 does not fit in A, so C is set and
// Z cleared, while a zero divisor sets C and keeps Z. DAA on $9A adds $66, which carries out to
// $00 with C and Z. TSX loads SP + 1 ($00FF gives $0100), TXS stores H:X - 1 ($0000 gives $FFFF).
TEST(Hc08Core, Vectors) {
  // The registers expected after a row leave out the plain advance of PC; a row names PC where
  // control goes elsewhere, as in SWI, RTI and RTS.
  for (const InstructionVector& v : kVectors) RunVector(v);
}

// The families of the instruction set, one vector per form worth its own rule.
const InstructionVector kFamilyVectors[] = {
    {"add sp2 names itself", {0x9E, 0xDB, 0x01, 0x00}, "A=$01 SP=$00F0 CCR=$60",
     {{0x01F0, {0x7F}}}, "A=$80 CCR=$F4", {}, 5, "add  256,SP",
     {"opcode 1000 9E", "page2 1001 DB", "operand 1002 01", "operand 1003 00", "read 01F0 7F"}},
    {"lda sp1", {0x9E, 0xE6, 0x10}, "SP=$00F0 CCR=$60", {{0x0100, {0x42}}}, "A=$42", {}, 4,
     "lda  16,SP", {"opcode 1000 9E", "page2 1001 E6", "operand 1002 10", "read 0100 42"}},
    {"ldx keeps H", {0xAE, 0x12}, "H=$55 CCR=$60", {}, "X=$12", {}, 2, "ldx  #$12",
     {"opcode 1000 AE", "operand 1001 12"}},
    {"sta ix", {0xF7}, "A=$80 HX=$0050 CCR=$60", {}, "CCR=$64", {{0x50, {0x80}}}, 2, "sta  0,X",
     {"opcode 1000 F7", "write 0050 80"}},
    {"inc dir", {0x3C, 0x50}, "CCR=$60", {{0x50, {0x7F}}}, "CCR=$E4", {{0x50, {0x80}}}, 4,
     "inc  $50", {"opcode 1000 3C", "operand 1001 50", "read 0050 7F", "write 0050 80"}},
    {"lsl sp1 names itself", {0x9E, 0x68, 0x01}, "SP=$004F CCR=$60", {{0x50, {0x40}}}, "CCR=$E4",
     {{0x50, {0x80}}}, 5, "lsl  1,SP",
     {"opcode 1000 9E", "page2 1001 68", "operand 1002 01", "read 0050 40", "write 0050 80"}},
    {"clr ix1 reads nothing", {0x6F, 0x10}, "HX=$0040 CCR=$E4", {{0x50, {0x33}}}, "CCR=$62",
     {{0x50, {0x00}}}, 3, "clr  16,X", {"opcode 1000 6F", "operand 1001 10", "write 0050 00"}},
    {"clrh", {0x8C}, "H=$55 CCR=$E4", {}, "H=$00 CCR=$62", {}, 1, "clrh", {"opcode 1000 8C"}},
    {"tsta", {0x4D}, "A=$80 CCR=$E2", {}, "CCR=$64", {}, 1, "tsta", {"opcode 1000 4D"}},
    {"bset", {0x1E, 0x50}, "", {}, "", {{0x50, {0x80}}}, 4, "bset 7,$50",
     {"opcode 1000 1E", "operand 1001 50", "read 0050 00", "write 0050 80"}},
    {"brclr 7 on $7F branches and clears C", {0x0F, 0x50, 0x10}, "CCR=$61", {{0x50, {0x7F}}},
     "CCR=$60 PC=$1013", {}, 5, "brclr 7,$50,$1013",
     {"opcode 1000 0F", "operand 1001 50", "read 0050 7F", "operand 1002 10", "null"}},
    {"brset 0 on $01 branches and sets C", {0x00, 0x50, 0x10}, "CCR=$60", {{0x50, {0x01}}},
     "CCR=$61 PC=$1013", {}, 5, "brset 0,$50,$1013",
     {"opcode 1000 00", "operand 1001 50", "read 0050 01", "operand 1002 10", "null"}},
    {"cbeq 5,X+ at $0100", {0x61, 0x05, 0x10}, "A=$33 HX=$0100", {{0x0105, {0x33}}},
     "HX=$0101 PC=$1013", {}, 5, "cbeq 5,X+,$1013",
     {"opcode 1000 61", "operand 1001 05", "read 0105 33", "operand 1002 10", "null"}},
    {"cbeq X+ at $FFFF wraps", {0x71, 0x02}, "A=$33 HX=$FFFF", {{0xFFFF, {0x33}}},
     "HX=$0000 PC=$1004", {}, 4, "cbeq X+,$1004",
     {"opcode 1000 71", "read FFFF 33", "operand 1001 02", "null 33"}},
    {"cbeqa not equal", {0x41, 0x12, 0x10}, "A=$13", {}, "", {}, 4, "cbeqa #$12,$1013",
     {"opcode 1000 41", "operand 1001 12", "operand 1002 10", "null"}},
    {"cbeq sp1 names itself", {0x9E, 0x61, 0x05, 0x10}, "A=$07 SP=$00F0", {{0xF5, {0x07}}},
     "PC=$1014", {}, 6, "cbeq 5,SP,$1014",
     {"opcode 1000 9E", "page2 1001 61", "operand 1002 05", "read 00F5 07", "operand 1003 10",
      "null"}},
    {"dbnz on $00 stores $FF and branches", {0x3B, 0x50, 0x10}, "", {{0x50, {0x00}}},
     "PC=$1013", {{0x50, {0xFF}}}, 5, "dbnz $50,$1013",
     {"opcode 1000 3B", "operand 1001 50", "read 0050 00", "write 0050 FF", "operand 1002 10"}},
    {"dbnz on $01 falls through", {0x3B, 0x50, 0x10}, "", {{0x50, {0x01}}}, "",
     {{0x50, {0x00}}}, 5, "dbnz $50,$1013",
     {"opcode 1000 3B", "operand 1001 50", "read 0050 01", "write 0050 00", "operand 1002 10"}},
    {"dbnz X", {0x7B, 0xFE}, "HX=$0050", {{0x50, {0x02}}}, "PC=$1000", {{0x50, {0x01}}}, 4,
     "dbnz X,$1000", {"opcode 1000 7B", "read 0050 02", "write 0050 01", "operand 1001 FE"}},
    {"dbnza 3 cycles without a branch", {0x4B, 0x10}, "A=$01", {}, "A=$00", {}, 3,
     "dbnza $1012", {"opcode 1000 4B", "operand 1001 10", "null"}},
    {"dbnza 3 cycles with a branch", {0x4B, 0x10}, "A=$02", {}, "A=$01 PC=$1012", {}, 3,
     "dbnza $1012", {"opcode 1000 4B", "operand 1001 10", "null"}},
    {"dbnz sp1 names itself", {0x9E, 0x6B, 0x05, 0x10}, "SP=$00F0", {{0xF5, {0x02}}},
     "PC=$1014", {{0xF5, {0x01}}}, 6, "dbnz 5,SP,$1014",
     {"opcode 1000 9E", "page2 1001 6B", "operand 1002 05", "read 00F5 02", "write 00F5 01",
      "operand 1003 10"}},
    {"mov #$00 sets Z", {0x6E, 0x00, 0x40}, "CCR=$E4", {}, "CCR=$62", {{0x40, {0x00}}}, 4,
     "mov  #$00,$40", {"opcode 1000 6E", "operand 1001 00", "operand 1002 40", "write 0040 00"}},
    {"mov #$12,$40", {0x6E, 0x12, 0x40}, "CCR=$60", {}, "", {{0x40, {0x12}}}, 4,
     "mov  #$12,$40", {"opcode 1000 6E", "operand 1001 12", "operand 1002 40", "write 0040 12"}},
    {"mov $40,$41", {0x4E, 0x40, 0x41}, "CCR=$60", {{0x40, {0x80}}}, "CCR=$64",
     {{0x41, {0x80}}}, 5, "mov  $40,$41",
     {"opcode 1000 4E", "operand 1001 40", "read 0040 80", "operand 1002 41", "write 0041 80"}},
    {"mov X+,$40", {0x7E, 0x40}, "HX=$0050 CCR=$60", {{0x50, {0x01}}}, "HX=$0051",
     {{0x40, {0x01}}}, 4, "mov  X+,$40",
     {"opcode 1000 7E", "read 0050 01", "operand 1001 40", "write 0040 01"}},
    {"mov $40,X+", {0x5E, 0x40}, "HX=$0050 CCR=$60", {{0x40, {0x7F}}}, "HX=$0051",
     {{0x50, {0x7F}}}, 4, "mov  $40,X+",
     {"opcode 1000 5E", "operand 1001 40", "read 0040 7F", "write 0050 7F"}},
    {"ldhx #$1234", {0x45, 0x12, 0x34}, "CCR=$E2", {}, "HX=$1234 CCR=$60", {}, 3, "ldhx #$1234",
     {"opcode 1000 45", "operand 1001 12", "operand 1002 34"}},
    {"sthx", {0x35, 0x50}, "HX=$8001 CCR=$60", {}, "CCR=$64", {{0x50, {0x80, 0x01}}}, 4,
     "sthx $50", {"opcode 1000 35", "operand 1001 50", "write.hi 0050 80", "write.lo 0051 01"}},
    {"cphx $0000 - $0001", {0x65, 0x00, 0x01}, "HX=$0000 CCR=$62", {}, "CCR=$65", {}, 3,
     "cphx #$0001", {"opcode 1000 65", "operand 1001 00", "operand 1002 01"}},
    {"pulx keeps H", {0x88}, "H=$55 SP=$00FE", {{0xFF, {0x34}}}, "X=$34 SP=$00FF", {}, 2, "pulx",
     {"opcode 1000 88", "pull 00FF 34"}},
    {"pshh", {0x8B}, "H=$55", {}, "SP=$00FE", {{0xFF, {0x55}}}, 2, "pshh",
     {"opcode 1000 8B", "push 00FF 55"}},
    {"tap $00 gives $60", {0x84}, "A=$00 CCR=$68", {}, "CCR=$60", {}, 2, "tap",
     {"opcode 1000 84", "dummy 1001 FF"}},
    {"tpa", {0x85}, "CCR=$6B", {}, "A=$6B", {}, 1, "tpa", {"opcode 1000 85"}},
    {"sei", {0x9B}, "CCR=$60", {}, "CCR=$68", {}, 2, "sei", {"opcode 1000 9B", "null"}},
    {"bge with N and V", {0x90, 0x10}, "CCR=$E4", {}, "PC=$1012", {}, 3, "bge  $1012",
     {"opcode 1000 90", "operand 1001 10", "null"}},
    {"blt with N alone", {0x91, 0x10}, "CCR=$64", {}, "PC=$1012", {}, 3, "blt  $1012",
     {"opcode 1000 91", "operand 1001 10", "null"}},
    {"bgt not on Z", {0x92, 0x10}, "CCR=$62", {}, "", {}, 3, "bgt  $1012",
     {"opcode 1000 92", "operand 1001 10", "null"}},
    {"ble on Z", {0x93, 0x10}, "CCR=$62", {}, "PC=$1012", {}, 3, "ble  $1012",
     {"opcode 1000 93", "operand 1001 10", "null"}},
    {"bil never", {0x2E, 0x10}, "", {}, "", {}, 3, "bil  $1012",
     {"opcode 1000 2E", "operand 1001 10", "null"}},
    {"bih always", {0x2F, 0x10}, "", {}, "PC=$1012", {}, 3, "bih  $1012",
     {"opcode 1000 2F", "operand 1001 10", "null"}},
    {"jsr ix1", {0xED, 0x10}, "HX=$0040", {}, "PC=$0050 SP=$00FD", {{0xFE, {0x10, 0x02}}}, 5,
     "jsr  16,X", {"opcode 1000 ED", "operand 1001 10", "dummy 1002 FF", "push.lo 00FF 02",
                   "push.hi 00FE 10"}},
    {"bsr", {0xAD, 0x10}, "", {}, "PC=$1012 SP=$00FD", {{0xFE, {0x10, 0x02}}}, 4, "bsr  $1012",
     {"opcode 1000 AD", "operand 1001 10", "push.lo 00FF 02", "push.hi 00FE 10"}},
};

// CCR bits in these rows: V $80, H $10, I $08, N $04, Z $02, C $01, over the fixed $60. ADD $01 +
// $7F = $80 sets V, H and N: $F4. CPHX $0000 - $0001 borrows, which sets N and C: $65. BGE
// branches when N equals V ($E4), BLT when they differ ($64). Branch targets count from the end of
// the instruction: $10 after three bytes at $1000 gives $1013, after four $1014, and $FE (-2)
// after two leads back to $1000.
TEST(Hc08Core, FamilyVectors) {
  for (const InstructionVector& v : kFamilyVectors) RunVector(v);
}

TEST(Hc08Core, StopHaltsTheRun) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x8E});
  // The run is started first; without it, a flag of 0 after the step would prove nothing.
  StartRun(0, -1);
  machine.Step();
  EXPECT_EQ(IsRunning(), 0u);
  // PC rests on the byte after the one-byte opcode, not on the STOP itself.
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
}

// RSP writes $FF into the low byte of SP and keeps the high byte, so $0240 becomes $02FF. The
// stack bottom goes along only while it is automatic; one set by hand must stay.
TEST(Hc08Core, RspMovesOnlyAnAutomaticStackBottom) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x9C, 0x9C});
  SetStackBottomAutomatic(1);
  machine.SetRegisters("SP=$0240");
  machine.Step();
  EXPECT_EQ(GetStackBottom(), 0x02FFu);
  // Automatic mode goes off before the second RSP, which then meets a fixed bottom.
  SetStackBottomAutomatic(0);
  SetStackBottom(0x0080);
  // From $0040 RSP takes SP to $00FF. That differs from the fixed $0080, so a bottom that still
  // followed SP would show.
  machine.SetRegisters("SP=$0040");
  machine.Step();
  EXPECT_EQ(GetStackBottom(), 0x0080u);
}

// WAIT twice (7 cycles, then 1), one frame, then an interrupt whose RTI returns after the WAIT.
TEST(Hc08Core, WaitTwiceThenInterruptAndBack) {
  // Waiting is modelled by leaving PC on the WAIT, so that a further step runs the same opcode
  // again. Only the first run may stack the frame, because the interrupt entry and the RTI count
  // on exactly one.
  Hc08Machine machine;
  machine.Place(0x1000, {0x8F});
  machine.Place(0x2000, {0x80});
  // High byte first: the vector at $FFF2 leads irqRequest to the RTI at $2000, which is the whole
  // handler.
  machine.Place(0xFFF2, {0x20, 0x00});
  machine.SetRegisters("PC=$1000 SP=$FF CCR=$68 A=$11 X=$22");
  const auto first = machine.Step();
  EXPECT_EQ(first.cycles, 7u);
  // Five bytes went down, $FF - 5 = $FA: PC, X, A and CCR. H is not part of the frame.
  EXPECT_EQ(machine.Registers().SP, 0xFAu);
  EXPECT_EQ(machine.Registers().PC, 0x1000u);
  // WAIT clears I, else the request below would stay masked.
  EXPECT_EQ(machine.Registers().CCR, 0x60);
  const auto second = machine.Step();
  EXPECT_EQ(second.cycles, 1u);
  // A second frame would have taken SP on to $F5.
  EXPECT_EQ(machine.Registers().SP, 0xFAu);

  Engine().interrupts.irqRequest = 1;
  // irqRequest is written as a bare field, so the pending state has to be refreshed after the
  // change and before the next step.
  UpdateInterruptPending();
  const auto served = machine.Step();  // the entry stacks nothing, then RTI runs
  // One step covers both parts: 6 cycles for the entry, which finds the frame in place, and the 7
  // of RTI.
  EXPECT_EQ(served.cycles, 6u + 7u);
  Engine().interrupts.irqRequest = 0;
  UpdateInterruptPending();
  // The frame holds $1001, the address after the WAIT, although PC itself stood at $1000 while
  // waiting.
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
  EXPECT_EQ(machine.Registers().SP, 0xFFu);
  EXPECT_EQ(machine.Registers().CCR, 0x68);
  EXPECT_EQ(machine.Registers().A, 0x11);
}

}  // namespace

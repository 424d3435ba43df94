// Single-instruction vectors of the 6805 core on the vector bench (registers $00-$1F, RAM
// $0020-$0FFF, ROM $1000-$1FFF, code at $1000). Registers start at A=X=0, SP=$FF, CCR=$E0.
// "null" is the null cycle's read of $1FFF; "dummy" reads at PC (erased ROM after the code).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/alu_hc05_hc08.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

using hc05test::Bench;
using hc05test::Hc05Machine;
using hc05test::InstructionVector;
using hc05test::RunVector;

// A row gives code bytes, registers and memory before, registers and memory after, cycles, trace
// text, bus log and, if needed, the message. Indexed addresses wrap at 16 bits: $FFFF + X=$41
// reads $0040. The trace shows a 16-bit offset unsigned up to 50000 and signed above that, so
// 50001 prints as 50001 - 65536 = -15535. Bus entries do not always add up to the cycles: a read
// from an undefined address is missing from the log but still costs its cycle.
const InstructionVector kVectors[] = {
    {"add imm", {0xAB, 0x01}, "A=$7F", {}, "A=$80 CCR=$F4", {}, 2, "add  #$01",
     {"opcode 1000 AB", "operand 1001 01"}},
    {"adc dir", {0xB9, 0x40}, "A=$FF CCR=$E1", {{0x40, {0x00}}}, "A=$00 CCR=$F3", {}, 3,
     "adc  $40", {"opcode 1000 B9", "operand 1001 40", "read 0040 00"}},
    {"cmp ext", {0xC1, 0x01, 0x00}, "A=$10", {{0x100, {0x20}}}, "CCR=$E5", {}, 4, "cmp  $0100",
     {"opcode 1000 C1", "operand 1001 01", "operand 1002 00", "read 0100 20"}},
    {"lda ix", {0xF6}, "X=$40", {{0x40, {0x80}}}, "A=$80 CCR=$E4", {}, 3, "lda  0,X",
     {"opcode 1000 F6", "null", "read 0040 80"}},
    {"lda ix1 255", {0xE6, 0xFF}, "X=$11", {{0x110, {0x01}}}, "A=$01", {}, 4, "lda  255,X",
     {"opcode 1000 E6", "operand 1001 FF", "null", "read 0110 01"}},
    {"lda ix2 $FFFF shows -1", {0xD6, 0xFF, 0xFF}, "X=$41", {{0x40, {0x00}}}, "CCR=$E2", {}, 5,
     "lda  -1,X", {"opcode 1000 D6", "operand 1001 FF", "operand 1002 FF", "null", "read 0040 00"}},
    {"lda ix2 50000", {0xD6, 0xC3, 0x50}, "", {}, "CCR=$E2", {}, 5, "lda  50000,X",
     {"opcode 1000 D6", "operand 1001 C3", "operand 1002 50", "null"},
     "Read from undefined address 0xC350.\n"},
    {"lda ix2 50001 shows -15535", {0xD6, 0xC3, 0x51}, "", {}, "CCR=$E2", {}, 5,
     "lda  -15535,X", {"opcode 1000 D6", "operand 1001 C3", "operand 1002 51", "null"},
     "Read from undefined address 0xC351.\n"},
    {"lda of uninitialised RAM warns", {0xB6, 0x50}, "", {}, "CCR=$E2", {}, 3, "lda  $50",
     {"opcode 1000 B6", "operand 1001 50", "read 0050 00"},
     "0Read from uninitialized RAM address 0x0050.\n"},
    {"ldx imm", {0xAE, 0x00}, "X=$12", {}, "X=$00 CCR=$E2", {}, 2, "ldx  #$00",
     {"opcode 1000 AE", "operand 1001 00"}},
    {"cpx ix1", {0xE3, 0x01}, "X=$3F", {{0x40, {0x3F}}}, "CCR=$E2", {}, 4, "cpx  1,X",
     {"opcode 1000 E3", "operand 1001 01", "null", "read 0040 3F"}},
    {"sta dir", {0xB7, 0x40}, "A=$80", {}, "CCR=$E4", {{0x40, {0x80}}}, 4, "sta  $40",
     {"opcode 1000 B7", "operand 1001 40", "null", "write 0040 80"}},
    {"sta ext into ROM warns and keeps the byte", {0xC7, 0x10, 0x80}, "A=$55", {}, "", {}, 5,
     "sta  $1080", {"opcode 1000 C7", "operand 1001 10", "operand 1002 80", "null",
                    "write 1080 55"}, "2Write to ROM address 0x1080.\n"},
    {"stx ix", {0xFF}, "X=$40", {}, "", {{0x40, {0x40}}}, 4, "stx  0,X",
     {"opcode 1000 FF", "null", "null", "write 0040 40"}},
    {"stx ix2", {0xDF, 0x01, 0x00}, "X=$40", {}, "", {{0x140, {0x40}}}, 6, "stx  256,X",
     {"opcode 1000 DF", "operand 1001 01", "operand 1002 00", "null", "null", "write 0140 40"}},
    {"nega", {0x40}, "A=$80", {}, "CCR=$E5", {}, 3, "nega",
     {"opcode 1000 40", "dummy 1001 FF", "null"}},
    {"incx keeps X to a byte", {0x5C}, "X=$FF", {}, "X=$00 CCR=$E2", {}, 3, "incx",
     {"opcode 1000 5C", "dummy 1001 FF", "null"}},
    {"lsla", {0x48}, "A=$40", {}, "A=$80 CCR=$E4", {}, 3, "lsla",
     {"opcode 1000 48", "dummy 1001 FF", "null"}},
    {"ror ix1", {0x66, 0x01}, "X=$4F CCR=$E1", {{0x50, {0x01}}}, "CCR=$E5", {{0x50, {0x80}}},
     6, "ror  1,X", {"opcode 1000 66", "operand 1001 01", "null", "read 0050 01", "null",
                     "write 0050 80"}},
    {"dec dir", {0x3A, 0x50}, "", {{0x50, {0x01}}}, "CCR=$E2", {{0x50, {0x00}}}, 5, "dec  $50",
     {"opcode 1000 3A", "operand 1001 50", "read 0050 01", "null", "write 0050 00"}},
    {"com ix", {0x73}, "X=$50", {{0x50, {0x0F}}}, "CCR=$E5", {{0x50, {0xF0}}}, 5, "com  0,X",
     {"opcode 1000 73", "null", "read 0050 0F", "null", "write 0050 F0"}},
    {"tsta", {0x4D}, "A=$00 CCR=$E5", {}, "CCR=$E3", {}, 3, "tsta",
     {"opcode 1000 4D", "dummy 1001 FF", "null"}},
    {"tst dir", {0x3D, 0x50}, "", {{0x50, {0x80}}}, "CCR=$E4", {}, 4, "tst  $50",
     {"opcode 1000 3D", "operand 1001 50", "read 0050 80", "null"}},
    {"clrx", {0x5F}, "X=$12 CCR=$E5", {}, "X=$00 CCR=$E3", {}, 3, "clrx",
     {"opcode 1000 5F", "dummy 1001 FF", "null"}},
    {"clr dir reads quietly", {0x3F, 0x50}, "CCR=$E4", {}, "CCR=$E2", {{0x50, {0x00}}}, 5,
     "clr  $50", {"opcode 1000 3F", "operand 1001 50", "read 0050 00", "null", "write 0050 00"}},
    {"bset on uninitialised RAM gives no warning", {0x16, 0x50}, "", {}, "", {{0x50, {0x08}}}, 5,
     "bset 3,$50", {"opcode 1000 16", "operand 1001 50", "read 0050 00", "null",
                    "write 0050 08"}},
    {"bclr 7", {0x1F, 0x50}, "", {{0x50, {0xFF}}}, "", {{0x50, {0x7F}}}, 5, "bclr 7,$50",
     {"opcode 1000 1F", "operand 1001 50", "read 0050 FF", "null", "write 0050 7F"}},
    {"brset 3 taken sets C", {0x06, 0x50, 0x10}, "", {{0x50, {0x08}}}, "CCR=$E1 PC=$1013", {},
     5, "brset 3,$50,$1013",
     {"opcode 1000 06", "operand 1001 50", "read 0050 08", "operand 1002 10", "null"}},
    {"brclr 3 not taken sets C", {0x07, 0x50, 0xFD}, "", {{0x50, {0x08}}}, "CCR=$E1", {}, 5,
     "brclr 3,$50,$1000",
     {"opcode 1000 07", "operand 1001 50", "read 0050 08", "operand 1002 FD", "null"}},
    {"brclr 0 taken clears C", {0x01, 0x50, 0xFD}, "CCR=$E1", {{0x50, {0xFE}}},
     "CCR=$E0 PC=$1000", {}, 5, "brclr 0,$50,$1000",
     {"opcode 1000 01", "operand 1001 50", "read 0050 FE", "operand 1002 FD", "null"}},
    {"jmp dir", {0xBC, 0x80}, "", {}, "PC=$0080", {}, 2, "jmp  $80",
     {"opcode 1000 BC", "operand 1001 80"}},
    {"jmp ix", {0xFC}, "X=$80", {}, "PC=$0080", {}, 2, "jmp  0,X",
     {"opcode 1000 FC", "dummy 1001 FF"}},
    {"jmp ix2", {0xDC, 0x01, 0x00}, "X=$80", {}, "PC=$0180", {}, 4, "jmp  256,X",
     {"opcode 1000 DC", "operand 1001 01", "operand 1002 00", "dummy 1003 FF"}},
    {"jsr dir", {0xBD, 0x80}, "", {}, "PC=$0080 SP=$FD", {{0xFE, {0x10, 0x02}}}, 5, "jsr  $80",
     {"opcode 1000 BD", "operand 1001 80", "dummy 1002 FF", "push.lo 00FF 02",
      "push.hi 00FE 10"}},
    {"jsr ext", {0xCD, 0x01, 0x23}, "", {}, "PC=$0123 SP=$FD", {{0xFE, {0x10, 0x03}}}, 6,
     "jsr  $0123", {"opcode 1000 CD", "operand 1001 01", "operand 1002 23", "dummy 1003 FF",
                    "push.lo 00FF 03", "push.hi 00FE 10"}},
    {"jsr ix", {0xFD}, "X=$80", {}, "PC=$0080 SP=$FD", {{0xFE, {0x10, 0x01}}}, 5, "jsr  0,X",
     {"opcode 1000 FD", "dummy 1001 FF", "null", "push.lo 00FF 01", "push.hi 00FE 10"}},
    {"jsr ix1", {0xED, 0x10}, "X=$80", {}, "PC=$0090 SP=$FD", {{0xFE, {0x10, 0x02}}}, 6,
     "jsr  16,X", {"opcode 1000 ED", "operand 1001 10", "dummy 1002 FF", "null",
                   "push.lo 00FF 02", "push.hi 00FE 10"}},
    {"jsr ix2", {0xDD, 0x01, 0x00}, "X=$10", {}, "PC=$0110 SP=$FD", {{0xFE, {0x10, 0x03}}}, 7,
     "jsr  256,X", {"opcode 1000 DD", "operand 1001 01", "operand 1002 00", "dummy 1003 FF",
                    "null", "push.lo 00FF 03", "push.hi 00FE 10"}},
    {"bsr", {0xAD, 0x10}, "", {}, "PC=$1012 SP=$FD", {{0xFE, {0x10, 0x02}}}, 6, "bsr  $1012",
     {"opcode 1000 AD", "operand 1001 10", "null", "null", "push.lo 00FF 02",
      "push.hi 00FE 10"}},
    {"rts", {0x81}, "SP=$FD", {{0xFE, {0x12, 0x34}}}, "PC=$1234 SP=$FF", {}, 6, "rts",
     {"opcode 1000 81", "dummy 1001 FF", "null", "null", "pull.hi 00FE 12", "pull.lo 00FF 34"}},
    {"rti forces bits 7-5", {0x80}, "SP=$FA CCR=$E8", {{0xFB, {0x01, 0x22, 0x33, 0x12, 0x34}}},
     "CCR=$E1 A=$22 X=$33 PC=$1234 SP=$FF", {}, 9, "rti",
     {"opcode 1000 80", "dummy 1001 FF", "null", "null", "pull 00FB 01", "pull 00FC 22",
      "pull 00FD 33", "pull.hi 00FE 12", "pull.lo 00FF 34"}},
    {"swi through $1FFC", {0x83}, "A=$22 X=$33 CCR=$E1", {{0x1FFC, {0x12, 0x00}}},
     "PC=$1200 SP=$FA CCR=$E9", {{0xFB, {0xE1, 0x22, 0x33, 0x10, 0x01}}}, 10, "swi",
     {"opcode 1000 83", "dummy 1001 FF", "null", "push.lo 00FF 01", "push.hi 00FE 10",
      "push 00FD 33", "push 00FC 22", "push 00FB E1", "vector.hi 1FFC 12",
      "vector.lo 1FFD 00"}},
    {"mul $FF x $FF", {0x42}, "A=$FF X=$FF CCR=$F1", {}, "A=$01 X=$FE CCR=$E0", {}, 11, "mul",
     {"opcode 1000 42", "null", "null", "null", "null", "null", "null", "null", "null", "null",
      "null"}},
    {"rsp keeps the high byte", {0x9C}, "SP=$0112", {}, "SP=$01FF", {}, 2, "rsp",
     {"opcode 1000 9C"}},
    {"tax", {0x97}, "A=$80 CCR=$E2", {}, "X=$80", {}, 2, "tax", {"opcode 1000 97", "null"}},
    {"txa", {0x9F}, "X=$12", {}, "A=$12", {}, 2, "txa", {"opcode 1000 9F", "null"}},
    {"sec", {0x99}, "", {}, "CCR=$E1", {}, 2, "sec", {"opcode 1000 99", "null"}},
    {"cli", {0x9A}, "CCR=$E8", {}, "CCR=$E0", {}, 2, "cli", {"opcode 1000 9A", "null"}},
    {"nop", {0x9D}, "", {}, "", {}, 2, "nop", {"opcode 1000 9D", "null"}},
    {"stop clears I", {0x8E}, "CCR=$E8", {}, "CCR=$E0", {}, 2, "stop",
     {"opcode 1000 8E", "null"}},
};

// Bit branches copy the tested bit into C whether or not they branch: BRSET 3 on $08 and BRCLR 3
// on $08 both set it. Targets count from the next instruction, so offset $10 at $1000 gives $1003
// + $10 = $1013, and $FD gives $1000, which the trace shows even when the branch is not taken.
// Calls push the low byte of the return address first, at $FF, then the high byte at $FE, leaving
// SP at $FD; RTS pulls them in the opposite order.
TEST(Hc05Core, Vectors) {
  for (const InstructionVector& v : kVectors) RunVector(v);
}

// Every branch condition, with a CCR that takes it and one that does not.
struct BranchCase {
  std::uint8_t opcode;
  // Padded to four characters, because the trace puts one more space after it: "bra  $0FF0" but
  // "bhcc $0FF0".
  const char* name;
  std::uint8_t takenCcr;
  // Wider than a byte so that -1 cannot be confused with a real CCR value.
  std::int32_t notTakenCcr;  // -1: taken whatever the CCR (BRA, BIH); BRN and BIL never
};

// Several rows set an unrelated flag to show that it is ignored: BCC is taken with $E2, where Z is
// set but C is clear. BLS is taken through Z alone, and BHI fails on C alone. BIL and BIH look at
// the interrupt pin rather than the CCR, and on this bench the pin reads high. The 0 given as the
// taken CCR of BRN and BIL is a filler that is not used.
const BranchCase kBranches[] = {
    {0x20, "bra ", 0xE0, -1},   {0x21, "brn ", 0, 0xE7},    {0x22, "bhi ", 0xE0, 0xE1},
    {0x23, "bls ", 0xE2, 0xE0}, {0x24, "bcc ", 0xE2, 0xE1}, {0x25, "bcs ", 0xE1, 0xE0},
    {0x26, "bne ", 0xE1, 0xE2}, {0x27, "beq ", 0xE2, 0xE0}, {0x28, "bhcc", 0xE0, 0xF0},
    {0x29, "bhcs", 0xF0, 0xE0}, {0x2A, "bpl ", 0xE0, 0xE4}, {0x2B, "bmi ", 0xE4, 0xE0},
    {0x2C, "bmc ", 0xE5, 0xE8}, {0x2D, "bms ", 0xE8, 0xE5}, {0x2E, "bil ", 0, 0xE0},
    {0x2F, "bih ", 0xE0, -1},
};

TEST(Hc05Core, BranchConditions) {
  for (const BranchCase& b : kBranches) {
    for (int taken = 0; taken < 2; ++taken) {
      const bool never = b.opcode == 0x21 || b.opcode == 0x2E;
      const bool always = b.notTakenCcr < 0;
      // Leaves out the outcome an opcode cannot have: 16 opcodes with two outcomes each, less
      // four, make 28 runs.
      if ((taken && never) || (!taken && always)) continue;
      // The marker -1 does not reach this cast, since rows that always branch were skipped above
      // for the not-taken pass.
      const std::uint8_t ccr = taken ? b.takenCcr : static_cast<std::uint8_t>(b.notTakenCcr);
      char before[32], after[32], trace[32];
      std::snprintf(before, sizeof before, "CCR=$%02X", ccr);
      // Offset $EE is -18, so a taken branch goes from $1002 to $0FF0; otherwise execution
      // continues at $1002. Cycles, bus log and trace text are the same in both outcomes.
      std::snprintf(after, sizeof after, "PC=$%04X", taken ? 0x0FF0 : 0x1002);
      std::snprintf(trace, sizeof trace, "%s $0FF0", b.name);
      const InstructionVector v = {b.name, {b.opcode, 0xEE}, before, {}, after, {}, 3, trace,
                                   {"opcode 1000 XX", "operand 1001 EE", "null"}};
      // The copy is changeable, so the "XX" in the first bus entry can be replaced by the real
      // opcode byte, for example "opcode 1000 20" for BRA.
      InstructionVector fixed = v;
      char opcodeLine[32];
      std::snprintf(opcodeLine, sizeof opcodeLine, "opcode 1000 %02X", b.opcode);
      // Declared in the loop body so that the pointer stored in the bus log stays valid until
      // RunVector returns.
      std::string opcodeText = opcodeLine;
      fixed.busLog[0] = opcodeText.c_str();
      SCOPED_TRACE(taken ? "taken" : "not taken");
      RunVector(fixed);
    }
  }
}

TEST(Hc05Core, BranchesWrapAt16Bits) {
  Hc05Machine machine;
  // BRA with offset $7F: the next instruction would be at $2000, so the target is $207F. It lies
  // above the last ROM address, $1FFF, and PC must keep it in full instead of folding it back into
  // the memory map.
  machine.Place(0x1FFE, {0x20, 0x7F});
  machine.SetRegisters("PC=$1FFE");
  machine.Step();
  EXPECT_EQ(machine.Registers().PC, 0x207Fu);
}

TEST(Hc05Core, SwiOnTheJ1aUsesItsOwnVector) {
  Hc05Machine machine(Bench::kJ1a);
  machine.Place(0x0300, {0x83});
  // This bench finds the SWI vector at $07FC, not at $1FFC as in the table above; the bytes $03
  // and $40 lead to $0340. The cost stays at 10 cycles.
  machine.Place(0x07FC, {0x03, 0x40});
  machine.SetRegisters("PC=$0300 SP=$FF CCR=$E0");
  const auto result = machine.Step();
  EXPECT_EQ(machine.Registers().PC, 0x0340u);
  EXPECT_EQ(result.cycles, 10u);
}

TEST(Hc05Core, StopHaltsTheRunWithPcOnTheNextInstruction) {
  Hc05Machine machine;
  machine.Place(0x1000, {0x8E, 0x9D});
  // The run has to be started first; otherwise IsRunning could be 0 without STOP having done
  // anything.
  StartRun(0, -1);
  machine.Step();
  EXPECT_EQ(IsRunning(), 0u);
  // STOP is one byte long, so PC rests on the NOP and a later run continues behind the STOP.
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
}

TEST(Hc05Core, RspMovesOnlyAnAutomaticStackBottom) {
  Hc05Machine machine;
  // One RSP for each half of the test. SetRegisters below changes only SP, so the second step
  // continues at $1001.
  machine.Place(0x1000, {0x9C, 0x9C});
  SetStackBottomAutomatic(1);
  machine.SetRegisters("SP=$0040");
  machine.Step();
  // RSP moves SP from $40 to $FF, and an automatic stack bottom follows it.
  EXPECT_EQ(GetStackBottom(), 0x00FFu);
  SetStackBottomAutomatic(0);
  SetStackBottom(0x0080);
  machine.SetRegisters("SP=$0040");
  machine.Step();
  // A bottom set by hand stays at $80 although the same RSP ran.
  EXPECT_EQ(GetStackBottom(), 0x0080u);
}

TEST(Hc05Core, UndefinedOpcodesHaltWhateverTheIllegalInstructionOption) {
  for (std::uint32_t option : {0u, 1u}) {
    // On the related HC08 these two bytes do have a meaning, as a compare-and-branch and as a
    // prefix, but the 6805 core must reject them.
    for (std::uint8_t opcode : {std::uint8_t{0x31}, std::uint8_t{0x9E}}) {
      // A new machine for each combination, so that no message or halt carries over from the
      // previous one.
      Hc05Machine machine;
      SetHaltOnIllegalInstruction(option);
      machine.Place(0x1000, {opcode});
      const auto result = machine.Step();
      char expected[80];
      std::snprintf(expected, sizeof expected,
                    "Attempt to execute an unimplemented opcode 0x%02X at 0x1000.\n", opcode);
      // The same message must appear with the option off and on, including its closing newline.
      EXPECT_EQ(result.simError, expected);
    }
  }
}

// WAIT stacks once (8 cycles), repeats one cycle a step, and the timer overflow's RTI returns
// after it with SP and the I bit as they were before the WAIT.
TEST(Hc05Core, WaitInterruptRtiRoundTrip) {
  for (std::uint8_t ccr : {std::uint8_t{0xE0}, std::uint8_t{0xE8}}) {
    SCOPED_TRACE(ccr);
    Hc05Machine machine(Bench::kJ1a);
    // WAIT at $0300 with a NOP behind it; the timer vector at $07F8 points to $0340, where the
    // handler is a single RTI.
    machine.Place(0x0300, {0x8F, 0x9D});
    machine.Place(0x0340, {0x80});
    machine.Place(0x07F8, {0x03, 0x40});
    // Asserted, because without the overflow interrupt enabled nothing would end the wait.
    ASSERT_EQ(WriteByte(0x0008, 0x20), 1u);  // TOIE
    char regs[40];
    std::snprintf(regs, sizeof regs, "PC=$0300 SP=$FF CCR=$%02X", ccr);
    machine.SetRegisters(regs);

    const auto first = machine.Step();
    EXPECT_EQ(first.cycles, 8u);
    // PC stays on the WAIT so that the next step runs it again, while the registers are already on
    // the stack.
    EXPECT_EQ(machine.Registers().PC, 0x0300u);
    // Five bytes were pushed (PC low and high, X, A, CCR), taking SP from $FF to $FA.
    EXPECT_EQ(machine.Registers().SP, 0x00FAu);
    EXPECT_EQ(machine.Registers().CCR & alu08::kI, 0);
    // Starts at 0, which matches neither tested CCR, so a peek that fails is noticed.
    std::uint8_t stackedCcr = 0;
    PeekByte(0x00FB, stackedCcr);
    // The stacked CCR is the one from before WAIT cleared I; RTI can restore $E8 only because of
    // that.
    EXPECT_EQ(stackedCcr, ccr);

    const auto again = machine.Step();
    // A repeated WAIT costs one cycle and must not stack a second time, or SP would sink further
    // with every step.
    EXPECT_EQ(again.cycles, 1u);
    int steps = 0;
    // The limit stops the loop if the interrupt does not arrive. Reaching $0301 shows that the
    // stacked return address was the instruction after WAIT, although PC itself stayed at $0300.
    while (machine.Registers().PC != 0x0301 && steps < 2000) {
      machine.Step();
      ++steps;
    }
    EXPECT_LT(steps, 2000);
    // RTI pulled the same five bytes, so SP is back at $FF and nothing is left over from the
    // repeated steps.
    EXPECT_EQ(machine.Registers().SP, 0x00FFu);
    EXPECT_EQ(machine.Registers().CCR, ccr);
    // The mark that the registers are already stacked has to be gone by now, or the next WAIT
    // would be taken for a repeat and skip its stacking.
    EXPECT_EQ(IsWaitStacked(), 0u);
  }
}

}  // namespace

// Branches, calls, returns, the software interrupt, the illegal-opcode trap, wai with the
// engine's interrupt entry, test and stop, multiply and divide; warnings left after a step.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc11/hc11_tables.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::Hc11Machine;
using hc11test::InstructionVector;
using hc11test::RunVector;

// Runs the 6811 instructions that move PC or end a run, and the long multiply and divide. Single
// instructions are rows of a table passed to RunVector; sequences place code and vectors on an
// Hc11Machine, set the registers and then call Step, checking the engine's state between steps. An
// interrupt is requested by setting irqRequest in the shared engine state and calling
// UpdateInterruptPending before the next step. NullLines only shortens the table, giving one first
// line followed by count null cycles.
std::vector<const char*> NullLines(const char* first, int count) {
  std::vector<const char*> lines{first};
  for (int i = 0; i < count; ++i) lines.push_back("null ffff ff");
  return lines;
}

// Branch targets wrap at 16 bits: bra at $FFFD ends at $FFFF, and $10 more is $000F. swi pushes
// nine bytes, from $01FF down to $01F7, and stacks CCR before setting I, so the frame holds $00
// while CCR becomes $10. rti can clear X but not set it: pulling $FF with X clear gives $BF. mul
// takes C from bit 7 of the low byte, so $0080 sets it and $FE01 does not. idiv leaves the
// quotient in X and the remainder in D: $1234 / $10 is $0123, rest $0004. fdiv divides D times
// 65536 and overflows when D is not below X.
const InstructionVector kFlowVectors[] = {
    {"bra to itself", {0x20, 0xFE}, "", {}, "PC=$D000", {}, 3, "bra  $D000",
     {"opcode d000 20", "operand d001 fe", "null ffff ff"}},
    {"brn", {0x21, 0x02}, "", {}, "", {}, 3, "brn  $D004", {}},
    {"bgt taken Z0 N1 V1", {0x2E, 0x10}, "CCR=$0A", {}, "PC=$D012", {}, 3, "bgt  $D012", {}},
    {"ble taken Z0 N0 V1", {0x2F, 0x10}, "CCR=$02", {}, "PC=$D012", {}, 3, "ble  $D012", {}},
    {"bne not taken", {0x26, 0x10}, "CCR=$04", {}, "", {}, 3, "bne  $D012", {}},
    {"bhi backwards", {0x22, 0x80}, "", {}, "PC=$CF82", {}, 3, "bhi  $CF82", {}},
    {"bra past the top wraps", {0x20, 0x10}, "PC=$FFFD", {}, "PC=$000F", {}, 3, "bra  $000F",
     {}},
    {"bsr fetches at the target", {0x8D, 0x10}, "SP=$01FF", {}, "PC=$D012 SP=$01FD",
     {{0x01FE, {0xD0, 0x02}}}, 6, "bsr  $D012",
     {"opcode d000 8d", "operand d001 10", "null ffff ff", "dummypc d012 ff", "push.lo 01ff 02",
      "push.hi 01fe d0"}},
    {"jmp ext", {0x7E, 0xD1, 0x00}, "", {}, "PC=$D100", {}, 3, "jmp  $D100", {}},
    {"jmp ind,X", {0x6E, 0x10}, "X=$D000", {}, "PC=$D010", {}, 3, "jmp  16,X",
     {"opcode d000 6e", "operand d001 10", "null ffff ff"}},
    {"jmp ind,Y", {0x18, 0x6E, 0x00}, "Y=$D100", {}, "PC=$D100", {}, 4, "jmp  0,Y", {}},
    {"jsr dir", {0x9D, 0x40}, "SP=$01FF", {}, "PC=$0040 SP=$01FD", {{0x01FE, {0xD0, 0x02}}}, 5,
     "jsr  $40",
     {"opcode d000 9d", "operand d001 40", "push.lo 01ff 02", "push.hi 01fe d0"}},
    {"jsr ext", {0xBD, 0xD1, 0x00}, "SP=$01FF", {}, "PC=$D100 SP=$01FD",
     {{0x01FE, {0xD0, 0x03}}}, 6, "jsr  $D100", {}},
    {"jsr ind,X", {0xAD, 0x00}, "X=$D100 SP=$01FF", {}, "PC=$D100 SP=$01FD",
     {{0x01FE, {0xD0, 0x02}}}, 6, "jsr  0,X", {}},
    {"jsr ind,Y", {0x18, 0xAD, 0x00}, "Y=$D100 SP=$01FF", {}, "PC=$D100 SP=$01FD",
     {{0x01FE, {0xD0, 0x03}}}, 7, "jsr  0,Y", {}},
    {"rts", {0x39}, "SP=$01FD", {{0x01FE, {0xD1, 0x00}}}, "PC=$D100 SP=$01FF", {}, 5, "rts",
     {"opcode d000 39", "dummypc d001 ff", "dummysp 01fd 00", "pull.hi 01fe d1",
      "pull.lo 01ff 00"}},
    {"rti cannot set X", {0x3B}, "SP=$01F6 CCR=$00",
     {{0x01F7, {0xFF, 0x22, 0x11, 0x33, 0x44, 0x55, 0x66, 0xD1, 0x00}}},
     "A=$11 B=$22 X=$3344 Y=$5566 PC=$D100 SP=$01FF CCR=$BF", {}, 12, "rti",
     {"opcode d000 3b", "dummypc d001 ff", "dummysp 01f6 00", "pull 01f7 ff", "pull 01f8 22",
      "pull 01f9 11", "pull.hi 01fa 33", "pull.lo 01fb 44", "pull.hi 01fc 55", "pull.lo 01fd 66",
      "pull.hi 01fe d1", "pull.lo 01ff 00"}},
    {"rti with X set", {0x3B}, "SP=$01F6 CCR=$40",
     {{0x01F7, {0xFF, 0x22, 0x11, 0x33, 0x44, 0x55, 0x66, 0xD1, 0x00}}},
     "A=$11 B=$22 X=$3344 Y=$5566 PC=$D100 SP=$01FF CCR=$FF", {}, 12, "rti", {}},
    {"swi frame from $01FF", {0x3F}, "A=$11 B=$22 X=$3344 Y=$5566 SP=$01FF CCR=$00",
     {{0xFFF6, {0xD2, 0x00}}}, "PC=$D200 SP=$01F6 CCR=$10",
     {{0x01F7, {0x00, 0x22, 0x11, 0x33, 0x44, 0x55, 0x66, 0xD0, 0x01}}}, 14, "swi",
     {"opcode d000 3f", "dummypc d001 ff", "push.lo 01ff 01", "push.hi 01fe d0",
      "push.lo 01fd 66", "push.hi 01fc 55", "push.lo 01fb 44", "push.hi 01fa 33", "push 01f9 11",
      "push 01f8 22", "push 01f7 00", "dummysp 01f7 00", "read.hi fff6 d2", "read.lo fff7 00"}},
    {"mul", {0x3D}, "A=$FF B=$FF CCR=$01", {}, "D=$FE01 CCR=$00", {}, 10, "mul",
     NullLines("opcode d000 3d", 8)},
    {"mul sets C from bit 7", {0x3D}, "A=$80 B=$01", {}, "D=$0080 CCR=$01", {}, 10, "mul", {}},
    // Division by zero as the CPU does it: the quotient $FFFF gives Z 0, V is 0 for idiv and 1
    // for fdiv, C is 1 for both; flags kept from before would be a plainly wrong result.
    {"idiv by zero", {0x02}, "D=$1234 X=$0000 CCR=$06", {}, "X=$FFFF CCR=$01", {}, 41, "idiv",
     NullLines("opcode d000 02", 39)},
    {"idiv by zero from clear flags", {0x02}, "D=$0000 X=$0000 CCR=$00", {}, "X=$FFFF CCR=$01",
     {}, 41, "idiv", {}},
    {"idiv zero quotient", {0x02}, "D=$0005 X=$0007 CCR=$03", {}, "D=$0005 X=$0000 CCR=$04",
     {}, 41, "idiv", {}},
    {"idiv", {0x02}, "D=$1234 X=$0010", {}, "D=$0004 X=$0123", {}, 41, "idiv", {}},
    {"fdiv", {0x03}, "D=$0001 X=$0002", {}, "D=$0000 X=$8000", {}, 41, "fdiv", {}},
    {"fdiv overflow", {0x03}, "D=$0002 X=$0002 CCR=$04", {}, "X=$FFFF CCR=$06", {}, 41, "fdiv",
     {}},
    {"fdiv by zero", {0x03}, "D=$1234 X=$0000 CCR=$02", {}, "X=$FFFF CCR=$03", {}, 41, "fdiv",
     {}},
    {"fdiv by zero clears Z", {0x03}, "D=$0000 X=$0000 CCR=$04", {}, "X=$FFFF CCR=$03", {}, 41,
     "fdiv", {}},
};

TEST(Hc11FlowTest, Vectors) {
  for (const InstructionVector& v : kFlowVectors) RunVector(v);
}

TEST(Hc11FlowTest, FdivLogsItsDummyFetchAndThirtyNineNullCycles) {
  Hc11Machine machine;
  machine.Place(0xD000, {0x03});
  machine.SetRegisters("PC=$D000 D=$0001 X=$0002");
  // The opcode, one dummy fetch and 39 null cycles. The idiv row expects the same 41 cycles but
  // only 40 log lines, without the dummy fetch.
  EXPECT_EQ(machine.Step().busLog.size(), 41u);
}

// wai stacks once and repeats; the interrupt then stacks nothing and the handler's rti returns
// after wai.
TEST(Hc11FlowTest, WaiStacksOnceThenTheInterruptReturnsAfterIt) {
  Hc11Machine machine;
  machine.Place(0xD000, {0x3E, 0x01});  // wai; nop
  machine.Place(0xD100, {0x3B});        // rti
  machine.Place(0xFFF2, {0xD1, 0x00});  // IRQ vector
  machine.SetRegisters("PC=$D000 SP=$01FF CCR=$00");

  auto step = machine.Step();
  EXPECT_EQ(step.cycles, 9u);
  // Nine bytes are stacked, $01FF - 9 = $01F6, and PC stays on wai so that the next step executes
  // it again.
  EXPECT_EQ(GetRegSP(), 0x01F6u);
  EXPECT_EQ(GetRegPC(), 0xD000u);
  EXPECT_EQ(IsWaitStacked(), 1u);

  step = machine.Step();
  EXPECT_EQ(step.cycles, 1u);
  EXPECT_EQ(step.busLog.size(), 1u);  // the opcode fetch only
  EXPECT_EQ(GetRegSP(), 0x01F6u);

  Engine().interrupts.irqRequest = 1;
  // Setting the request alone is not enough for this test; the pending state is worked out from it
  // here, before the step that should take the interrupt.
  UpdateInterruptPending();
  step = machine.Step();  // entry (6, nothing stacked) and the handler's rti (12)
  EXPECT_EQ(step.cycles, 18u);
  EXPECT_EQ(IsWaitStacked(), 0u);
  // The stacked return address is the one after wai, although PC itself stayed on wai while
  // waiting.
  EXPECT_EQ(GetRegPC(), 0xD001u);
  EXPECT_EQ(GetRegSP(), 0x01FFu);
}

TEST(Hc11FlowTest, WaiWithInterruptsMaskedRepeatsAtOneCycle) {
  Hc11Machine machine;
  machine.Place(0xD000, {0x3E});
  machine.SetRegisters("PC=$D000 SP=$01FF CCR=$10");
  EXPECT_EQ(machine.Step().cycles, 9u);
  // The frame is already on the stack, so each repeat costs only the opcode fetch and SP must not
  // move again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(machine.Step().cycles, 1u);
  EXPECT_EQ(GetRegSP(), 0x01F6u);
  EXPECT_EQ(GetRegPC(), 0xD000u);
}

TEST(Hc11FlowTest, AfterCliAPendingInterruptIsTakenBeforeTheNextInstruction) {
  Hc11Machine machine;
  machine.Place(0xD000, {0x0E, 0x01});  // cli; nop
  machine.Place(0xD100, {0x01});        // handler: nop
  machine.Place(0xFFF2, {0xD1, 0x00});
  machine.SetRegisters("PC=$D000 SP=$01FF CCR=$10");
  Engine().interrupts.irqRequest = 1;
  UpdateInterruptPending();
  machine.Step();  // cli: taken only after it
  EXPECT_EQ(GetRegPC(), 0xD001u);
  EXPECT_EQ(GetInterruptsEnabled(), 1u);
  machine.Step();
  // One step covers both the interrupt entry and the first instruction of the handler: the vector
  // gives $D100 and its nop moves PC to $D101.
  EXPECT_EQ(GetRegPC(), 0xD101u);
  EXPECT_EQ(GetRegSP(), 0x01F6u);
  std::uint8_t stackedPcLow = 0;
  // The low byte of PC is pushed first, so it lies at the old SP, $01FF, at the top of the frame.
  PeekByte(0x01FF, stackedPcLow);
  EXPECT_EQ(stackedPcLow, 0x01);  // the return address is the nop after cli
}

TEST(Hc11FlowTest, TestAndStopEndARunAndLeavePcAfterTheOpcode) {
  for (const std::uint8_t opcode : {0x00, 0xCF}) {
    Hc11Machine machine;
    machine.Place(0xD000, {opcode});
    machine.SetRegisters("PC=$D000");
    // A run has to be under way before the step, or IsRunning returning 0 would not show that the
    // opcode ended it.
    StartRun(0, 0);
    const auto step = machine.Step();
    EXPECT_EQ(IsRunning(), 0u);
    EXPECT_EQ(GetRegPC(), 0xD001u);
    EXPECT_EQ(step.cycles, 2u);
    EXPECT_EQ(step.trace, opcode == 0 ? "test" : "stop");
  }
}

// What stays pending after a step.
struct WarningCase {
  const char* name;
  std::vector<std::uint8_t> code;
  const char* before;
  // The exact text left after the step; an empty string means that no message may be pending.
  const char* simError;
};

// Where an instruction makes several bad accesses, the last one's text remains. addd reads $8000
// and then $8001, and the message names $8001; swi with SP=$E000 pushes nine bytes down to $DFF8,
// and the message names $DFF8.
const WarningCase kWarnings[] = {
    {"tst ext undefined address", {0x7D, 0x80, 0x00}, "", "Read from undefined address 0x8000.\n"},
    {"addd ext undefined address", {0xF3, 0x80, 0x00}, "",
     "Read from undefined address 0x8001.\n"},
    {"bclr uninitialised RAM", {0x15, 0x40, 0x01}, "", ""},
    {"bset uninitialised RAM", {0x14, 0x40, 0x01}, "", ""},
    {"clr uninitialised RAM", {0x7F, 0x00, 0x40}, "", ""},
    {"swi with the stack in ROM", {0x3F}, "SP=$E000", "2Write to ROM address 0xDFF8.\n"},
};

TEST(Hc11FlowTest, WarningsLeftAfterTheStep) {
  for (const WarningCase& c : kWarnings) {
    SCOPED_TRACE(c.name);
    Hc11Machine machine;
    machine.Place(0xD000, c.code);
    // The swi vector, placed for every row although only the swi row reads it; it gives that row a
    // target in ROM.
    machine.Place(0xFFF6, {0xD1, 0x00});
    machine.SetRegisters("PC=$D000");
    // Applied after PC is set, so a row lists only the registers it needs besides PC, such as
    // SP=$E000 for swi.
    machine.SetRegisters(c.before);
    EXPECT_EQ(machine.Step().simError, c.simError);
  }
}

}  // namespace

// Single-instruction vectors of the 6808 core's own executors (decimal adjust, nibble swap,
// multiply, divide, SWI, RTI, RTS, STOP, the stack-pointer transfers and AIS, AIX) on the test
// page, and WAIT with an interrupt. Registers start at A=H=X=0, SP=$FF, CCR=$E0, PC=$1000;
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

TEST(Hc08Core, Vectors) {
  for (const InstructionVector& v : kVectors) RunVector(v);
}

TEST(Hc08Core, StopHaltsTheRun) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x8E});
  StartRun(0, -1);
  machine.Step();
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
}

TEST(Hc08Core, RspMovesOnlyAnAutomaticStackBottom) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x9C, 0x9C});
  SetStackBottomAutomatic(1);
  machine.SetRegisters("SP=$0240");
  machine.Step();
  EXPECT_EQ(GetStackBottom(), 0x02FFu);
  SetStackBottomAutomatic(0);
  SetStackBottom(0x0080);
  machine.SetRegisters("SP=$0040");
  machine.Step();
  EXPECT_EQ(GetStackBottom(), 0x0080u);
}

// WAIT twice (7 cycles, then 1), one frame, then an interrupt whose RTI returns after the WAIT.
TEST(Hc08Core, WaitTwiceThenInterruptAndBack) {
  Hc08Machine machine;
  machine.Place(0x1000, {0x8F});
  machine.Place(0x2000, {0x80});
  machine.Place(0xFFF2, {0x20, 0x00});
  machine.SetRegisters("PC=$1000 SP=$FF CCR=$68 A=$11 X=$22");
  const auto first = machine.Step();
  EXPECT_EQ(first.cycles, 7u);
  EXPECT_EQ(machine.Registers().SP, 0xFAu);
  EXPECT_EQ(machine.Registers().PC, 0x1000u);
  EXPECT_EQ(machine.Registers().CCR, 0x60);
  const auto second = machine.Step();
  EXPECT_EQ(second.cycles, 1u);
  EXPECT_EQ(machine.Registers().SP, 0xFAu);

  Engine().interrupts.irqRequest = 1;
  UpdateInterruptPending();
  const auto served = machine.Step();  // the entry stacks nothing, then RTI runs
  EXPECT_EQ(served.cycles, 6u + 7u);
  Engine().interrupts.irqRequest = 0;
  UpdateInterruptPending();
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
  EXPECT_EQ(machine.Registers().SP, 0xFFu);
  EXPECT_EQ(machine.Registers().CCR, 0x68);
  EXPECT_EQ(machine.Registers().A, 0x11);
}

}  // namespace

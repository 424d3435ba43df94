// Subroutine calls and returns, the banked call and rtc, swi, trap, rti, wai and stop.
// Registers start at A=B=0, X=Y=0, SP=$0C00, CCR=0, PC=$1000 unless a vector says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_tables.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/cpu12/support/cpu12_machine.h"

namespace {

using cpu12test::Cpu12Machine;
using cpu12test::ExpandBusLine;
using cpu12test::InstructionVector;
using cpu12test::RunVector;
using cpu12test::StepResult;

// Turns the shorthand lines of a test into the full log text through ExpandBusLine, so that a
// whole list can be compared with StepResult::busLog in one EXPECT_EQ. Order is kept, and an empty
// input gives an empty list.
std::vector<std::string> Expand(const std::vector<const char*>& lines) {
  std::vector<std::string> out;
  for (const char* line : lines) out.push_back(ExpandBusLine(line));
  return out;
}

// The result of PeekByte is not looked at; value starts at 0, so the return value is defined even
// when PeekByte stores nothing.
std::uint8_t Peek(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

// Each record gives a name, the code bytes, the starting registers and memory, then the expected
// registers, memory, cycles, disassembly and bus log. Calls push the low byte of the return
// address at SP-1 and the high byte at SP-2, so the address reads high byte first at $0BFE. Branch
// targets count from the end of the instruction and wrap at 16 bits: $1000+2+$10 = $1012, and
// $FFF0+2+$7F = $10071, kept as $0071. The PC-relative pointer also counts from the end: $1004+$10
// = $1014.
const InstructionVector kSubroutineVectors[] = {
    {"bsr",
     {0x07, 0x10},
     "",
     {},
     "SP=$0BFE PC=$1012",
     {{0x0BFE, {0x10, 0x02}}},
     4,
     "bsr  $1012",
     {"opcode 1000 07", "operand 1001 10", "push.lo 0BFF 02", "push.hi 0BFE 10"}},
    {"bsr past $FFFF",
     {0x07, 0x7F},
     "PC=$FFF0",
     {},
     "SP=$0BFE PC=$0071",
     {{0x0BFE, {0xFF, 0xF2}}},
     4,
     "bsr  $0071",
     {"opcode FFF0 07", "operand FFF1 7F", "push.lo 0BFF F2", "push.hi 0BFE FF"}},
    {"jsr dir",
     {0x17, 0x40},
     "",
     {},
     "SP=$0BFE PC=$0040 EAR=$0040",
     {{0x0BFE, {0x10, 0x02}}},
     4,
     "jsr  $40",
     {"opcode 1000 17", "operand 1001 40", "push.lo 0BFF 02", "push.hi 0BFE 10"}},
    {"jsr ext",
     {0x16, 0x20, 0x00},
     "",
     {},
     "SP=$0BFE PC=$2000 EAR=$2000",
     {{0x0BFE, {0x10, 0x03}}},
     4,
     "jsr  $2000",
     {"opcode 1000 16", "operand 1001 20", "operand 1002 00", "push.lo 0BFF 03",
      "push.hi 0BFE 10"}},
    {"jsr idx",
     {0x15, 0x05},
     "X=$2000",
     {},
     "SP=$0BFE PC=$2005 EAR=$2005",
     {{0x0BFE, {0x10, 0x02}}},
     4,
     "jsr  5,X",
     {"opcode 1000 15", "operand 1001 05", "push.lo 0BFF 02", "push.hi 0BFE 10"}},
    {"jsr idx2",
     {0x15, 0xEA, 0x01, 0x00},
     "Y=$2000",
     {},
     "SP=$0BFE PC=$2100 EAR=$2100",
     {{0x0BFE, {0x10, 0x04}}},
     5,
     "jsr  256,Y",
     {"opcode 1000 15", "operand 1001 EA", "operand 1002 01", "operand 1003 00", "push.lo 0BFF 04",
      "push.hi 0BFE 10"}},
    {"jsr [D,X]",
     {0x15, 0xE7},
     "X=$2000 D=$0010",
     {{0x2010, {0x30, 0x00}}},
     "SP=$0BFE PC=$3000 EAR=$3000",
     {{0x0BFE, {0x10, 0x02}}},
     7,
     "jsr  [D,X]",
     {"opcode 1000 15", "operand 1001 E7", "read.hi 2010 30", "read.lo 2011 00", "push.lo 0BFF 02",
      "push.hi 0BFE 10"}},
    {"jsr [n,X]",
     {0x15, 0xE3, 0x00, 0x04},
     "X=$2000",
     {{0x2004, {0x30, 0x10}}},
     "SP=$0BFE PC=$3010 EAR=$3010",
     {{0x0BFE, {0x10, 0x04}}},
     7,
     "jsr  [4,X]",
     {"opcode 1000 15", "operand 1001 E3", "operand 1002 00", "operand 1003 04", "read.hi 2004 30",
      "read.lo 2005 10", "push.lo 0BFF 04", "push.hi 0BFE 10"}},
    {"jmp ext",
     {0x06, 0x20, 0x00},
     "",
     {},
     "PC=$2000 EAR=$2000",
     {},
     3,
     "jmp  $2000",
     {"opcode 1000 06", "operand 1001 20", "operand 1002 00"}},
    {"jmp idx",
     {0x05, 0x5F},
     "Y=$2000",
     {},
     "PC=$1FFF EAR=$1FFF",
     {},
     3,
     "jmp  -1,Y",
     {"opcode 1000 05", "operand 1001 5F"}},
    {"jmp idx1",
     {0x05, 0xE0, 0x20},
     "X=$2000",
     {},
     "PC=$2020 EAR=$2020",
     {},
     3,
     "jmp  32,X",
     {"opcode 1000 05", "operand 1001 E0", "operand 1002 20"}},
    {"jmp [n,PC]",
     {0x05, 0xFB, 0x00, 0x10},
     "",
     {{0x1014, {0x12, 0x34}}},
     "PC=$1234 EAR=$1234",
     {},
     6,
     "jmp  [16,PC]",
     {"opcode 1000 05", "operand 1001 FB", "operand 1002 00", "operand 1003 10", "read.hi 1014 12",
      "read.lo 1015 34"}},
    {"rts",
     {0x3D},
     "SP=$0BFE",
     {{0x0BFE, {0x20, 0x34}}},
     "SP=$0C00 PC=$2034",
     {},
     5,
     "rts",
     {"opcode 1000 3D", "pull.hi 0BFE 20", "pull.lo 0BFF 34"}},
    {"rts wraps SP",
     {0x3D},
     "SP=$FFFE",
     {{0xFFFE, {0x20, 0x34}}},
     "SP=$0000 PC=$2034",
     {},
     5,
     "rts",
     {"opcode 1000 3D", "pull.hi FFFE 20", "pull.lo FFFF 34"}},
};

// The indirect forms expect EAR to hold the address read from the pointer, not the pointer's own
// address: [D,X] with X=$2000 and D=$0010 reads $2010, finds $3000, and both PC and EAR become
// $3000. The last rts record pulls from $FFFE and $FFFF, after which SP wraps to $0000.
TEST(SubroutineTest, Vectors) {
  for (const InstructionVector& v : kSubroutineVectors) RunVector(v);
}

// --- Interrupt frame ------------------------------------------------------------------------

const InstructionVector kInterruptVectors[] = {
    {"swi stacks the frame upward from SP: CCR, B, A, X, Y, PC",
     {0x3F},
     "PC=$4000 Y=$1122 X=$3344 A=$55 B=$66 CCR=$C0",
     {{0xFFF6, {0x90, 0x00}}},
     "SP=$0BF7 CCR=$D0 PC=$9000 EAR=$FFF6",
     {{0x0BF7, {0xC0, 0x66, 0x55, 0x33, 0x44, 0x11, 0x22, 0x40, 0x01}}},
     9,
     "swi",
     {"opcode 4000 3F", "push.lo 0BFF 01", "push.hi 0BFE 40", "push.lo 0BFD 22", "push.hi 0BFC 11",
      "push.lo 0BFB 44", "push.hi 0BFA 33", "push 0BF9 55", "push 0BF8 66", "push 0BF7 C0",
      "read.hi FFF6 90", "read.lo FFF7 00"}},
    {"rti restores every register; X set may stay set",
     {0x0B},
     "SP=$0BF7 CCR=$40",
     {{0x0BF7, {0xC0, 0x66, 0x55, 0x33, 0x44, 0x11, 0x22, 0x40, 0x01}}},
     "SP=$0C00 CCR=$C0 B=$66 A=$55 X=$3344 Y=$1122 PC=$4001",
     {},
     8,
     "rti",
     {"opcode 1000 0B", "pull 0BF7 C0", "pull 0BF8 66", "pull 0BF9 55", "pull.hi 0BFA 33",
      "pull.lo 0BFB 44", "pull.hi 0BFC 11", "pull.lo 0BFD 22", "pull.hi 0BFE 40",
      "pull.lo 0BFF 01"}},
    {"rti with X clear cannot set X",
     {0x0B},
     "SP=$0BF7 CCR=$10",
     {{0x0BF7, {0xC0, 0x66, 0x55, 0x33, 0x44, 0x11, 0x22, 0x40, 0x01}}},
     "SP=$0C00 CCR=$80 B=$66 A=$55 X=$3344 Y=$1122 PC=$4001",
     {},
     8,
     "rti",
     {"opcode 1000 0B", "pull 0BF7 C0", "pull 0BF8 66", "pull 0BF9 55", "pull.hi 0BFA 33",
      "pull.lo 0BFB 44", "pull.hi 0BFC 11", "pull.lo 0BFD 22", "pull.hi 0BFE 40",
      "pull.lo 0BFF 01"}},
};

TEST(InterruptFrameTest, Vectors) {
  for (const InstructionVector& v : kInterruptVectors) RunVector(v);
}

// Every register gets a different value, so a swap between the stacking and the pulling order
// would show. PC is the one register that does not return to its old value: the frame holds $1001,
// the byte after swi.
TEST(InterruptFrameTest, SwiThenRtiGivesBackEveryRegister) {
  Cpu12Machine machine;
  machine.Place(0x1000, {0x3F, 0xA7});  // swi; nop
  machine.Place(0xFFF6, {0x90, 0x00});
  machine.Place(0x9000, {0x0B});  // rti
  machine.SetRegisters("PC=$1000 A=$12 B=$34 X=$5678 Y=$9ABC CCR=$4F");
  // A copy taken before the first step, since both steps change the machine's registers.
  const RegisterFile before = machine.Registers();
  machine.Step();
  EXPECT_EQ(machine.Registers().PC, 0x9000u);
  machine.Step();
  const RegisterFile after = machine.Registers();
  EXPECT_EQ(after.A, before.A);
  EXPECT_EQ(after.B, before.B);
  EXPECT_EQ(after.X, before.X);
  EXPECT_EQ(after.Y, before.Y);
  EXPECT_EQ(after.SP, before.SP);
  EXPECT_EQ(after.CCR, before.CCR);
  EXPECT_EQ(after.PC, 0x1001u);
}

// --- Trap -----------------------------------------------------------------------------------

TEST(TrapTest, IllegalPage2OpcodesTrapWhenTheOptionWasOffAtTheBuild) {
  // The four values are the ends of the two trap ranges, $30 to $39 and $40 to $FF. The gap
  // between them holds real instructions such as rev ($3A) and stop ($3E).
  for (const std::uint8_t second : {0x30, 0x39, 0x40, 0xFF}) {
    SCOPED_TRACE(second);
    Cpu12Machine machine;
    SetHaltOnIllegalInstruction(0);
    // The option has to be set before this call, because the choice between a trap and an
    // unimplemented opcode is made while the tables are built.
    Cpu12BuildTables();
    machine.Place(0x1000, {0x18, second});
    machine.Place(0xFFF8, {0x88, 0x00});
    machine.SetRegisters("PC=$1000 A=$01 B=$02 X=$0304 Y=$0506 CCR=$C0");
    const StepResult result = machine.Step();
    EXPECT_EQ(result.cycles, 11u);
    EXPECT_EQ(result.trace, "trap");
    EXPECT_EQ(result.simError, "");
    const RegisterFile r = machine.Registers();
    EXPECT_EQ(r.PC, 0x8800u);
    EXPECT_EQ(r.SP, 0x0BF7u);
    EXPECT_EQ(r.CCR, 0xD0);
    const std::uint8_t frame[] = {0xC0, 0x02, 0x01, 0x03, 0x04, 0x05, 0x06, 0x10, 0x02};
    for (std::uint32_t i = 0; i < sizeof frame; ++i) EXPECT_EQ(Peek(0x0BF7 + i), frame[i]) << i;
  }
}

// With the option on, the same opcode stops with a message instead of going through the vector.
// The message joins the page prefix and the second byte into 0x1830 and names the address of the
// prefix.
TEST(TrapTest, IllegalPage2OpcodesAreUnimplementedWhenTheOptionWasOn) {
  Cpu12Machine machine;
  SetHaltOnIllegalInstruction(1);
  Cpu12BuildTables();
  machine.Place(0x1000, {0x18, 0x30});
  machine.SetRegisters("PC=$1000");
  const StepResult result = machine.Step();
  EXPECT_EQ(result.simError, "Attempt to execute an unimplemented opcode 0x1830 at 0x1000.\n");
  // Zero cycles and an untouched SP show that no interrupt frame was stacked before the error was
  // reported.
  EXPECT_EQ(result.cycles, 0u);
  EXPECT_EQ(machine.Registers().SP, 0x0C00u);
}

TEST(TrapTest, RevAndStopAreNotInTheTrapRange) {
  Cpu12Machine machine;
  SetHaltOnIllegalInstruction(0);
  Cpu12BuildTables();
  machine.Place(0x1000, {0x18, 0x3A, 0xFF});  // rev over an empty list
  // X points at the $FF placed right after the opcode. That byte ends a rev rule list, so the list
  // is empty and the instruction has no rules to evaluate.
  machine.SetRegisters("PC=$1000 X=$1002");
  EXPECT_EQ(machine.Step().trace, "rev");
}

// --- call and rtc ---------------------------------------------------------------------------

// The MC68HC812A4 with its register block at $0000, so PPAGE ($0035) is a register.
class BankedCallOn812Test : public ::testing::Test {
 protected:
  // The machine_ member is constructed before SetUp runs, so these settings are applied on top of
  // its initial state. No microcomputer is selected here, so the fixture depends on the one in
  // force after construction. The starting page $30 differs from every page the tests switch to,
  // which lets them tell the old page from the new one.
  void SetUp() override {
    SetIORange(0x0000, 0x01FF);
    InitIoHandlers();
    WriteIO(0x0035, 0x30);
    machine_.SetRegisters("PC=$1000");
  }
  Cpu12Machine machine_;
};

// The return address is $1000+4 = $1004, since the page byte is part of the instruction. The old
// page goes on the stack last, at the lowest address $0BFD, so that rtc can pull it first.
TEST_F(BankedCallOn812Test, CallExtStacksTheReturnAndTheOldPageThenSwitches) {
  machine_.Place(0x1000, {0x4A, 0x80, 0x00, 0x3C});
  const StepResult result = machine_.Step();
  EXPECT_EQ(result.cycles, 8u);
  EXPECT_EQ(result.trace, "call $8000,$3C");
  EXPECT_EQ(machine_.Registers().PC, 0x8000u);
  EXPECT_EQ(machine_.Registers().SP, 0x0BFDu);
  EXPECT_EQ(Peek(0x0BFD), 0x30);
  EXPECT_EQ(Peek(0x0BFE), 0x10);
  EXPECT_EQ(Peek(0x0BFF), 0x04);
  EXPECT_EQ(ReadIO(0x0035), 0x3C);
  // The log pins the order as well as the content: PPAGE has to be read and stacked before the new
  // page is written, or $3C would be saved in place of $30. The two register accesses are written
  // out in full, the rest in shorthand.
  const std::vector<std::string> log = {
      ExpandBusLine("opcode 1000 4A"),           ExpandBusLine("operand 1001 80"),
      ExpandBusLine("operand 1002 00"),          ExpandBusLine("operand 1003 3C"),
      ExpandBusLine("push.lo 0BFF 04"),          ExpandBusLine("push.hi 0BFE 10"),
      "Stack store msbR 0x0035 0x30 from I/O",   ExpandBusLine("push 0BFD 30"),
      "Stack store    W 0x0035 0x3C to I/O port"};
  EXPECT_EQ(result.busLog, log);
}

// The first step is the call that builds the three-byte frame; only the second step is checked.
// The log expects the page to be written back as soon as it is pulled, ahead of the two address
// bytes, and SP ends at $0BFD+3 = $0C00.
TEST_F(BankedCallOn812Test, RtcRestoresThePageAndTheReturnAddress) {
  machine_.Place(0x1000, {0x4A, 0x80, 0x00, 0x3C});
  machine_.Place(0x8000, {0x0A});
  machine_.Step();
  const StepResult result = machine_.Step();
  EXPECT_EQ(result.cycles, 6u);
  EXPECT_EQ(result.trace, "rtc");
  EXPECT_EQ(ReadIO(0x0035), 0x30);
  EXPECT_EQ(machine_.Registers().PC, 0x1004u);
  EXPECT_EQ(machine_.Registers().SP, 0x0C00u);
  const std::vector<std::string> log = {
      ExpandBusLine("opcode 8000 0A"), ExpandBusLine("pull 0BFD 30"),
      "Stack read     W 0x0035 0x30 to I/O port", ExpandBusLine("pull.hi 0BFE 10"),
      ExpandBusLine("pull.lo 0BFF 04")};
  EXPECT_EQ(result.busLog, log);
}

// Opcode, postbyte $00 for 0,X and page make three bytes, so the stacked return address is $1003.
TEST_F(BankedCallOn812Test, CallIdxTakesThePageAfterThePostbyte) {
  machine_.Place(0x1000, {0x4B, 0x00, 0x3D});
  machine_.SetRegisters("PC=$1000 X=$9000");
  const StepResult result = machine_.Step();
  EXPECT_EQ(result.cycles, 8u);
  EXPECT_EQ(result.trace, "call 0,X,$3D");
  EXPECT_EQ(machine_.Registers().PC, 0x9000u);
  EXPECT_EQ(Peek(0x0BFE), 0x10);
  EXPECT_EQ(Peek(0x0BFF), 0x03);
  EXPECT_EQ(ReadIO(0x0035), 0x3D);
}

TEST_F(BankedCallOn812Test, CallIndirectTakesThePageFromThePointerRecord) {
  // [16,X]: pointer record at $2010: address $9876, page $3E; the byte after the offset is the
  // next instruction, not a page.
  machine_.Place(0x1000, {0x4B, 0xE3, 0x00, 0x10, 0xA7});
  // X=$2000 plus the offset $0010 gives $2010, where the record holds three bytes: address high,
  // address low, page.
  machine_.Place(0x2010, {0x98, 0x76, 0x3E});
  machine_.SetRegisters("PC=$1000 X=$2000");
  const StepResult result = machine_.Step();
  EXPECT_EQ(result.cycles, 10u);
  EXPECT_EQ(result.trace, "call [16,X],$3E");
  EXPECT_EQ(machine_.Registers().PC, 0x9876u);
  EXPECT_EQ(Peek(0x0BFE), 0x10);
  // The low byte $04 shows that the instruction is four bytes long; had the $A7 been consumed as a
  // page, it would be $05.
  EXPECT_EQ(Peek(0x0BFF), 0x04);
  EXPECT_EQ(Peek(0x0BFD), 0x30);
  EXPECT_EQ(ReadIO(0x0035), 0x3E);
  // An ASSERT, because the lines below index the log up to entry 6 and must not run on a shorter
  // one. Entries 0 to 3 are the opcode and the three operand bytes, so the pointer reads start at
  // 4.
  ASSERT_GE(result.busLog.size(), 7u);
  EXPECT_EQ(result.busLog[4], ExpandBusLine("read.hi 2010 98"));
  EXPECT_EQ(result.busLog[5], ExpandBusLine("read.lo 2011 76"));
  EXPECT_EQ(result.busLog[6], ExpandBusLine("read 2012 3E"));
}

// The offset comes from D, so no offset bytes follow the postbyte: X+D = $2010 finds the same kind
// of record, and the return address is $1002.
TEST_F(BankedCallOn812Test, CallIndirectDTakesThePageFromThePointerRecord) {
  machine_.Place(0x1000, {0x4B, 0xE7});
  machine_.Place(0x2010, {0x98, 0x76, 0x3E});
  machine_.SetRegisters("PC=$1000 X=$2000 D=$0010");
  const StepResult result = machine_.Step();
  EXPECT_EQ(result.cycles, 10u);
  EXPECT_EQ(result.trace, "call [D,X],$3E");
  EXPECT_EQ(machine_.Registers().PC, 0x9876u);
  EXPECT_EQ(Peek(0x0BFF), 0x02);
  EXPECT_EQ(ReadIO(0x0035), 0x3E);
}

// The 9S12 parts keep the page in the CPU12 state: $0035 is REFDV there, and a banked call
// must not touch it.
TEST(BankedCallTest, OtherPartsKeepThePageInAPrivateByte) {
  for (const std::uint32_t code : {kMc68hc912b32, kMc68hc912d60, kMc9s12c32, kMc9s12dp512}) {
    SCOPED_TRACE(code);
    Cpu12Machine machine;
    // The part is chosen first, then its memory ranges, handlers and tables are set up again to
    // match. The RAM range covers the code at $1000 and the stack, the ROM range the routine at
    // $9000. Place has to come after ClearRam and EraseRomEeprom, or the code would be wiped.
    SetMicrocomputer(code);
    SetIORange(0x0000, 0x03FF);
    SetRamRange(0x0400, 0x7BFF);
    SetRomRange(0x8000, 0xFFFF);
    InitIoHandlers();
    ClearRam();
    EraseRomEeprom();
    Cpu12BuildTables();
    // $03 matches neither the old page $30 nor the new page $3C, so a page written to this
    // register by call or rtc would show in the ReadIO checks.
    WriteIO(0x0035, 0x03);
    Cpu12().programPage = 0x30;
    machine.SetRegisters("PC=$1000");
    machine.Place(0x1000, {0x4A, 0x90, 0x00, 0x3C});
    machine.Place(0x9000, {0x0A});
    const StepResult call = machine.Step();
    EXPECT_EQ(call.cycles, 8u);
    EXPECT_EQ(Cpu12().programPage, 0x3C);
    EXPECT_EQ(Peek(0x0BFD), 0x30);
    EXPECT_EQ(ReadIO(0x0035), 0x03);
    // Two lines fewer than on the 812: reading and writing the private page byte leaves no entry
    // in the bus log.
    EXPECT_EQ(call.busLog.size(), 7u);  // opcode, three operands, three stack stores
    const StepResult rtc = machine.Step();
    EXPECT_EQ(rtc.cycles, 6u);
    EXPECT_EQ(Cpu12().programPage, 0x30);
    EXPECT_EQ(machine.Registers().PC, 0x1004u);
    EXPECT_EQ(ReadIO(0x0035), 0x03);
  }
}

// --- wai and stop ---------------------------------------------------------------------------

TEST(WaitTest, StacksOnceRepeatsAndTheInterruptEntrySkipsTheStacking) {
  Cpu12Machine machine;
  machine.Place(0x1000, {0x3E, 0xA7});  // wai; nop
  machine.Place(0xFFF2, {0x90, 0x00});
  machine.Place(0x9000, {0x0B});  // rti
  machine.SetRegisters("PC=$1000 A=$AA CCR=$40");

  const StepResult first = machine.Step();
  EXPECT_EQ(first.cycles, 7u);
  EXPECT_EQ(first.trace, "wai");
  // PC stays on the wai itself, so the next step executes it again, while the frame already holds
  // $1001 as the place to resume.
  EXPECT_EQ(machine.Registers().PC, 0x1000u);
  EXPECT_EQ(machine.Registers().SP, 0x0BF7u);
  EXPECT_EQ(IsWaitStacked(), 1u);
  EXPECT_EQ(first.busLog.size(), 10u);  // opcode and nine stack stores
  EXPECT_EQ(Peek(0x0BF7), 0x40);
  EXPECT_EQ(Peek(0x0BFE), 0x10);
  EXPECT_EQ(Peek(0x0BFF), 0x01);

  // A repeated wai costs one cycle and logs one bus line. If it stacked again, SP would drop by
  // nine more bytes, from $0BF7 to $0BEE.
  for (int repeat = 0; repeat < 2; ++repeat) {
    const StepResult again = machine.Step();
    EXPECT_EQ(again.cycles, 1u);
    EXPECT_EQ(again.busLog.size(), 1u);
    EXPECT_EQ(machine.Registers().PC, 0x1000u);
    EXPECT_EQ(machine.Registers().SP, 0x0BF7u);
  }

  // The interrupt: entry without stacking (3 cycles), then the handler's rti (8).
  Engine().interrupts.irqRequest = 1;
  Engine().interrupts.interruptPending = 1;
  // One step covers both the interrupt entry and the first handler instruction. Entry takes the
  // vector at $FFF2 to $9000, and the rti there pulls the frame that wai stacked, so PC becomes
  // $1001 and SP returns to $0C00. A second stacking on entry would leave SP nine bytes lower.
  const StepResult entry = machine.Step();
  EXPECT_EQ(entry.cycles, 3u + 8u);
  EXPECT_EQ(IsWaitStacked(), 0u);
  EXPECT_EQ(machine.Registers().PC, 0x1001u);
  EXPECT_EQ(machine.Registers().SP, 0x0C00u);
  EXPECT_EQ(machine.Registers().A, 0xAA);
}

TEST(StopTest, EndsTheRunWithoutAMessageAndTheNextStepGoesOn) {
  // Bit 7 of CCR is the S bit, which disables stop on the real CPU12. The expectations here are
  // the same for both values.
  for (const std::uint8_t ccr : {0x00, 0x80}) {
    Cpu12Machine machine;
    machine.Place(0x1000, {0x18, 0x3E, 0x86, 0x42});  // stop; ldaa #$42
    machine.SetRegisters(ccr ? "PC=$1000 CCR=$80" : "PC=$1000 CCR=$00");
    // Puts the engine into a run first, so that IsRunning() being 0 after the step can be put down
    // to stop.
    StartRun(0, -1);
    const StepResult stop = machine.Step();
    EXPECT_EQ(stop.cycles, 8u);
    EXPECT_EQ(stop.trace, "stop");
    EXPECT_EQ(stop.simError, "");
    EXPECT_EQ(IsRunning(), 0u);
    EXPECT_EQ(machine.Registers().PC, 0x1002u);
    // SP has not moved and the log holds just the two opcode fetches, so stop leaves no frame
    // behind and execution can simply continue at $1002.
    EXPECT_EQ(machine.Registers().SP, 0x0C00u);
    EXPECT_EQ(stop.busLog, Expand({"opcode 1000 18", "page2 1001 3E"}));
    // Steps on without another StartRun: the ldaa at $1002 has to run although the run has ended.
    machine.Step();
    EXPECT_EQ(machine.Registers().A, 0x42);
  }
}

}  // namespace

// Every form of the indexed postbyte: 5-bit, 9-bit and 16-bit constant offsets on X, Y, SP and
// PC, pre and post increment and decrement, accumulator offsets, [n,r] and [D,r]; the cycle
// charge per class and form; the refused forms. Instruction vectors run ldaa (class 0), inc
// (class 1) and staa (class 5); the class-dependent PC offsets and refusals of the other classes
// are checked on Cpu12IndexedAddress directly.
#include <gtest/gtest.h>

#include "cpu12/cpu12_indexed.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "tests/cpu12/support/cpu12_machine.h"

namespace {

using cpu12test::Cpu12Machine;
using cpu12test::InstructionVector;
using cpu12test::RunVector;

// Each row gives, in order, a name, the instruction bytes from $1000, the registers and memory
// before, the registers and memory expected after, the cycles, the disassembly, the bus trace and,
// where one is expected, the message. In postbyte $5F the top bits 01 pick Y and the low five bits
// 11111 are -1, so the read is at $2000 - 1 = $1FFF. In $3D bit 5 marks an increment or decrement,
// bit 4 makes it post, and the low bits 1101 are -3, so X ends at $1FFD. The "staa 16-bit" row
// names no X and needs it to start at 0, since 8192 alone must give $2000.
const InstructionVector kIndexedVectors[] = {
    // 5-bit constant offsets.
    {"5-bit -16,X",
     {0xA6, 0x10},
     "X=$1000",
     {{0x0FF0, {0x11}}},
     "A=$11",
     {},
     3,
     "ldaa -16,X",
     {"opcode 1000 A6", "operand 1001 10", "read 0FF0 11"}},
    {"5-bit 15,X",
     {0xA6, 0x0F},
     "X=$2000",
     {{0x200F, {0x22}}},
     "A=$22",
     {},
     3,
     "ldaa 15,X",
     {"opcode 1000 A6", "operand 1001 0F", "read 200F 22"}},
    {"5-bit -1,Y",
     {0xA6, 0x5F},
     "Y=$2000",
     {{0x1FFF, {0x33}}},
     "A=$33",
     {},
     3,
     "ldaa -1,Y",
     {"opcode 1000 A6", "operand 1001 5F", "read 1FFF 33"}},
    {"5-bit 1,SP",
     {0xA6, 0x81},
     "SP=$0C00",
     {{0x0C01, {0x44}}},
     "A=$44",
     {},
     3,
     "ldaa 1,SP",
     {"opcode 1000 A6", "operand 1001 81", "read 0C01 44"}},
    {"5-bit 5,PC counts from after the postbyte",
     {0xA6, 0xC5},
     "",
     {{0x1007, {0x55}}},
     "A=$55",
     {},
     3,
     "ldaa 5,PC",
     {"opcode 1000 A6", "operand 1001 C5", "read 1007 55"}},
    {"5-bit -16,PC",
     {0xA6, 0xD0},
     "",
     {{0x0FF2, {0x66}}},
     "A=$66",
     {},
     3,
     "ldaa -16,PC",
     {"opcode 1000 A6", "operand 1001 D0", "read 0FF2 66"}},
    // Pre and post increment and decrement, 1 to 8 either way.
    {"pre-increment 1,+X",
     {0xA6, 0x20},
     "X=$2000",
     {{0x2001, {0x01}}},
     "A=$01 X=$2001",
     {},
     3,
     "ldaa 1,+X",
     {"opcode 1000 A6", "operand 1001 20", "read 2001 01"}},
    {"pre-increment 8,+Y",
     {0xA6, 0x67},
     "Y=$2000",
     {{0x2008, {0x02}}},
     "A=$02 Y=$2008",
     {},
     3,
     "ldaa 8,+Y",
     {"opcode 1000 A6", "operand 1001 67", "read 2008 02"}},
    {"pre-decrement 8,-X",
     {0xA6, 0x28},
     "X=$2008",
     {{0x2000, {0x03}}},
     "A=$03 X=$2000",
     {},
     3,
     "ldaa 8,-X",
     {"opcode 1000 A6", "operand 1001 28", "read 2000 03"}},
    {"pre-decrement 1,-SP",
     {0xA6, 0xAF},
     "SP=$0C00",
     {{0x0BFF, {0x04}}},
     "A=$04 SP=$0BFF",
     {},
     3,
     "ldaa 1,-SP",
     {"opcode 1000 A6", "operand 1001 AF", "read 0BFF 04"}},
    {"pre-decrement wraps below zero",
     {0xA6, 0x2F},
     "X=$0000",
     {},
     "A=$FF X=$FFFF CCR=$08",
     {},
     3,
     "ldaa 1,-X",
     {"opcode 1000 A6", "operand 1001 2F", "read FFFF FF"},
     "1Read from unprogrammed ROM address 0xFFFF.\n"},
    {"post-increment 8,Y+",
     {0xA6, 0x77},
     "Y=$2000",
     {{0x2000, {0x05}}},
     "A=$05 Y=$2008",
     {},
     3,
     "ldaa 8,Y+",
     {"opcode 1000 A6", "operand 1001 77", "read 2000 05"}},
    {"post-increment 2,SP+",
     {0xA6, 0xB1},
     "SP=$0C00",
     {{0x0C00, {0x06}}},
     "A=$06 SP=$0C02",
     {},
     3,
     "ldaa 2,SP+",
     {"opcode 1000 A6", "operand 1001 B1", "read 0C00 06"}},
    {"post-decrement 3,X-",
     {0xA6, 0x3D},
     "X=$2000",
     {{0x2000, {0x07}}},
     "A=$07 X=$1FFD",
     {},
     3,
     "ldaa 3,X-",
     {"opcode 1000 A6", "operand 1001 3D", "read 2000 07"}},
    {"post-decrement wraps, address first",
     {0xA6, 0x3F},
     "X=$0000",
     {{0x0000, {0x08}}},
     "A=$08 X=$FFFF",
     {},
     3,
     "ldaa 1,X-",
     {"opcode 1000 A6", "operand 1001 3F", "read 0000 08"}},
    // 9-bit offsets.
    {"9-bit 255,X",
     {0xA6, 0xE0, 0xFF},
     "X=$2000",
     {{0x20FF, {0x09}}},
     "A=$09",
     {},
     3,
     "ldaa 255,X",
     {"opcode 1000 A6", "operand 1001 E0", "operand 1002 FF", "read 20FF 09"}},
    {"9-bit -256,X",
     {0xA6, 0xE1, 0x00},
     "X=$2000",
     {{0x1F00, {0x0A}}},
     "A=$0A",
     {},
     3,
     "ldaa -256,X",
     {"opcode 1000 A6", "operand 1001 E1", "operand 1002 00", "read 1F00 0A"}},
    {"9-bit -1,Y",
     {0xA6, 0xE9, 0xFF},
     "Y=$2000",
     {{0x1FFF, {0x0B}}},
     "A=$0B",
     {},
     3,
     "ldaa -1,Y",
     {"opcode 1000 A6", "operand 1001 E9", "operand 1002 FF", "read 1FFF 0B"}},
    {"9-bit 16,SP",
     {0xA6, 0xF0, 0x10},
     "SP=$0C00",
     {{0x0C10, {0x0C}}},
     "A=$0C",
     {},
     3,
     "ldaa 16,SP",
     {"opcode 1000 A6", "operand 1001 F0", "operand 1002 10", "read 0C10 0C"}},
    {"9-bit 32,PC counts from after the offset",
     {0xA6, 0xF8, 0x20},
     "",
     {{0x1023, {0x0D}}},
     "A=$0D",
     {},
     3,
     "ldaa 32,PC",
     {"opcode 1000 A6", "operand 1001 F8", "operand 1002 20", "read 1023 0D"}},
    // 16-bit offsets.
    {"16-bit -1,X wraps to 0",
     {0xA6, 0xE2, 0xFF, 0xFF},
     "X=$0001",
     {{0x0000, {0x0E}}},
     "A=$0E",
     {},
     4,
     "ldaa -1,X",
     {"opcode 1000 A6", "operand 1001 E2", "operand 1002 FF", "operand 1003 FF", "read 0000 0E"}},
    {"16-bit 4096,Y",
     {0xA6, 0xEA, 0x10, 0x00},
     "Y=$1000",
     {{0x2000, {0x0F}}},
     "A=$0F",
     {},
     4,
     "ldaa 4096,Y",
     {"opcode 1000 A6", "operand 1001 EA", "operand 1002 10", "operand 1003 00", "read 2000 0F"}},
    {"16-bit 256,SP",
     {0xA6, 0xF2, 0x01, 0x00},
     "SP=$0C00",
     {{0x0D00, {0x10}}},
     "A=$10",
     {},
     4,
     "ldaa 256,SP",
     {"opcode 1000 A6", "operand 1001 F2", "operand 1002 01", "operand 1003 00", "read 0D00 10"}},
    {"16-bit 4092,PC",
     {0xA6, 0xFA, 0x0F, 0xFC},
     "",
     {{0x2000, {0x11}}},
     "A=$11",
     {},
     4,
     "ldaa 4092,PC",
     {"opcode 1000 A6", "operand 1001 FA", "operand 1002 0F", "operand 1003 FC", "read 2000 11"}},
    // Accumulator offsets.
    {"A,X",
     {0xA6, 0xE4},
     "A=$10 X=$2000",
     {{0x2010, {0x12}}},
     "A=$12",
     {},
     3,
     "ldaa A,X",
     {"opcode 1000 A6", "operand 1001 E4", "read 2010 12"}},
    {"B,Y is unsigned",
     {0xA6, 0xED},
     "B=$FF Y=$2000",
     {{0x20FF, {0x13}}},
     "A=$13",
     {},
     3,
     "ldaa B,Y",
     {"opcode 1000 A6", "operand 1001 ED", "read 20FF 13"}},
    {"D,SP",
     {0xA6, 0xF6},
     "D=$0100 SP=$0C00",
     {{0x0D00, {0x14}}},
     "A=$14",
     {},
     3,
     "ldaa D,SP",
     {"opcode 1000 A6", "operand 1001 F6", "read 0D00 14"}},
    {"D,X wraps",
     {0xA6, 0xE6},
     "D=$FFFF X=$2001",
     {{0x2000, {0x15}}},
     "A=$15",
     {},
     3,
     "ldaa D,X",
     {"opcode 1000 A6", "operand 1001 E6", "read 2000 15"}},
    {"A,PC",
     {0xA6, 0xFC},
     "A=$02",
     {{0x1004, {0x16}}},
     "A=$16",
     {},
     3,
     "ldaa A,PC",
     {"opcode 1000 A6", "operand 1001 FC", "read 1004 16"}},
    // Indirect forms.
    {"[16,X]",
     {0xA6, 0xE3, 0x00, 0x10},
     "X=$2000",
     {{0x2010, {0x30, 0x00}}, {0x3000, {0x17}}},
     "A=$17",
     {},
     6,
     "ldaa [16,X]",
     {"opcode 1000 A6", "operand 1001 E3", "operand 1002 00", "operand 1003 10", "read.hi 2010 30",
      "read.lo 2011 00", "read 3000 17"}},
    {"[-2,SP]",
     {0xA6, 0xF3, 0xFF, 0xFE},
     "SP=$0C02",
     {{0x0C00, {0x30, 0x01}}, {0x3001, {0x18}}},
     "A=$18",
     {},
     6,
     "ldaa [-2,SP]",
     {"opcode 1000 A6", "operand 1001 F3", "operand 1002 FF", "operand 1003 FE", "read.hi 0C00 30",
      "read.lo 0C01 01", "read 3001 18"}},
    {"[0,PC]",
     {0xA6, 0xFB, 0x00, 0x00, 0x30, 0x02},
     "",
     {{0x3002, {0x19}}},
     "A=$19 PC=$1004",
     {},
     6,
     "ldaa [0,PC]",
     {"opcode 1000 A6", "operand 1001 FB", "operand 1002 00", "operand 1003 00", "read.hi 1004 30",
      "read.lo 1005 02", "read 3002 19"}},
    {"[D,X]",
     {0xA6, 0xE7},
     "D=$0010 X=$2000",
     {{0x2010, {0x30, 0x03}}, {0x3003, {0x1A}}},
     "A=$1A",
     {},
     6,
     "ldaa [D,X]",
     {"opcode 1000 A6", "operand 1001 E7", "read.hi 2010 30", "read.lo 2011 03", "read 3003 1A"}},
    {"[D,Y]",
     {0xA6, 0xEF},
     "D=$0000 Y=$2000",
     {{0x2000, {0x30, 0x04}}, {0x3004, {0x1B}}},
     "A=$1B",
     {},
     6,
     "ldaa [D,Y]",
     {"opcode 1000 A6", "operand 1001 EF", "read.hi 2000 30", "read.lo 2001 04", "read 3004 1B"}},
    {"[D,SP]",
     {0xA6, 0xF7},
     "D=$0002 SP=$0C00",
     {{0x0C02, {0x30, 0x05}}, {0x3005, {0x1C}}},
     "A=$1C",
     {},
     6,
     "ldaa [D,SP]",
     {"opcode 1000 A6", "operand 1001 F7", "read.hi 0C02 30", "read.lo 0C03 05", "read 3005 1C"}},
    {"[D,PC]",
     {0xA6, 0xFF, 0x30, 0x06},
     "D=$0000",
     {{0x3006, {0x1D}}},
     "A=$1D PC=$1002",
     {},
     6,
     "ldaa [D,PC]",
     {"opcode 1000 A6", "operand 1001 FF", "read.hi 1002 30", "read.lo 1003 06", "read 3006 1D"}},
    // Cycles of the other classes: read-modify-write (1) and store (5).
    {"inc 9-bit charges 4",
     {0x62, 0xE0, 0x01},
     "X=$2000",
     {{0x2001, {0x00}}},
     "",
     {{0x2001, {0x01}}},
     4,
     "inc  1,X",
     {"opcode 1000 62", "operand 1001 E0", "operand 1002 01", "read 2001 00", "write 2001 01"}},
    {"inc [D,X] charges 6",
     {0x62, 0xE7},
     "D=$0000 X=$2000",
     {{0x2000, {0x30, 0x00}}, {0x3000, {0x41}}},
     "",
     {{0x3000, {0x42}}},
     6,
     "inc  [D,X]",
     {"opcode 1000 62", "operand 1001 E7", "read.hi 2000 30", "read.lo 2001 00", "read 3000 41",
      "write 3000 42"}},
    {"staa 16-bit charges 3",
     {0x6A, 0xE2, 0x20, 0x00},
     "A=$01",
     {},
     "",
     {{0x2000, {0x01}}},
     3,
     "staa 8192,X",
     {"opcode 1000 6A", "operand 1001 E2", "operand 1002 20", "operand 1003 00", "write 2000 01"}},
    {"staa [n,X] charges 5",
     {0x6A, 0xE3, 0x00, 0x00},
     "A=$01 X=$2000",
     {{0x2000, {0x30, 0x00}}},
     "",
     {{0x3000, {0x01}}},
     5,
     "staa [0,X]",
     {"opcode 1000 6A", "operand 1001 E3", "operand 1002 00", "operand 1003 00", "read.hi 2000 30",
      "read.lo 2001 00", "write 3000 01"}},
};

// Holds no state of its own; the parameter is one row of kIndexedVectors, so each row runs and
// fails as a separate test.
class IndexedVectorTest : public testing::TestWithParam<InstructionVector> {};

// RunVector does both the set-up and the comparisons, so a new addressing form needs only a new
// row in the table.
TEST_P(IndexedVectorTest, Runs) { RunVector(GetParam()); }

// Without this instantiation the rows above would not run. ValuesIn takes the whole array, so an
// added row is picked up with no count to maintain.
INSTANTIATE_TEST_SUITE_P(Cpu12, IndexedVectorTest, testing::ValuesIn(kIndexedVectors));

// Cpu12IndexedAddress on its own: PC on the postbyte at $1001, as after an opcode at $1000.
struct AddressCase {
  // Appended to every expectation's failure output, because all cases run inside one test and a
  // line number alone would not tell them apart.
  const char* name;
  // The same postbyte gives different results by class: $C0 forms $1004 for a bit branch but $1006
  // for movw immediate to indexed.
  std::uint32_t instructionClass;
  // The postbyte comes first, then its offset bytes, high byte before low, and they are placed
  // from $1001 on.
  std::vector<std::uint8_t> postbyteAndOffsets;
  // The expected return value; it also chooses which message check the loop makes.
  bool formed;
  // The expected EAR. For an indirect form this is the pointer's content, not the address the
  // pointer was read from.
  std::uint32_t ear;
  // The cycles charged by the address step. Zero does not imply a refusal: the etbl 9-bit case
  // forms $2010 and charges nothing.
  std::uint32_t cycles;
  // $1001 plus the bytes consumed. A refused form stops at $1002 even when offset bytes follow, as
  // the bset [n,X] case shows.
  std::uint32_t pcAfter;
  const char* text;
};

// Calls the address routine without running an instruction around it, so classes can be tested
// without encoding their full instructions.
class IndexedAddressTest : public testing::Test {
 protected:
  // Each TEST_F gets a new fixture and so a new machine_, but cases looped within one test share
  // it and must set again whatever an earlier case changed.
  Cpu12Machine machine_;
};

// The class's extra PC offset goes into the address but not into PC itself. For bset 5,PC the
// postbyte ends at $1002, the class adds 1 and the offset 5, giving EAR $1008, while PC stays at
// $1002. For call with a 9-bit offset of 1 the base is $1003, so EAR is $1003 + 1 + 1 = $1005.
TEST_F(IndexedAddressTest, ClassesDecideCyclesPcOffsetsAndRefusals) {
  // The cases pair each class with a form where it differs: a PC base to show its extra offset, an
  // indirect form to show a refusal or a higher charge, or a longer offset to show the cycles.
  const AddressCase cases[] = {
      {"bset 5,PC adds the mask byte",
       kCpu12ClassBitSetClear,
       {0xC5},
       true,
       0x1008,
       4,
       0x1002,
       "5,PC\n"},
      {"brset 0,PC adds mask and offset",
       kCpu12ClassBitBranch,
       {0xC0},
       true,
       0x1004,
       4,
       0x1002,
       "0,PC\n"},
      {"call 9-bit PC adds the page",
       kCpu12ClassCall,
       {0xF8, 0x01},
       true,
       0x1005,
       8,
       0x1003,
       "1,PC\n"},
      {"movw imm to 0,PC adds 4",
       kCpu12ClassMovwImmToIdx,
       {0xC0},
       true,
       0x1006,
       4,
       0x1002,
       "0,PC\n"},
      {"movb idx to ext adds nothing",
       kCpu12ClassMovbIdxToExt,
       {0xC0},
       true,
       0x1002,
       5,
       0x1002,
       "0,PC\n"},
      {"movb destination adds 1",
       kCpu12ClassMovbIdxDestination,
       {0xC0},
       true,
       0x1003,
       3,
       0x1002,
       "0,PC\n"},
      {"[D,PC] adds the class offset to the pointer address",
       kCpu12ClassCall,
       {0xFF},
       true,
       0x3000,
       10,
       0x1002,
       "[D,PC]\n"},
      {"bset [n,X] is refused before its offset",
       kCpu12ClassBitSetClear,
       {0xE3, 0x00, 0x10},
       false,
       0,
       0,
       0x1002,
       "??,??\n"},
      {"brset [D,Y] is refused", kCpu12ClassBitBranch, {0xEF}, false, 0, 0, 0x1002, "??,??\n"},
      {"etbl 9-bit charges nothing but forms the address",
       kCpu12ClassEtbl,
       {0xE0, 0x10},
       true,
       0x2010,
       0,
       0x1003,
       "16,X\n"},
      {"movb imm to 9-bit charges nothing",
       kCpu12ClassMovbImmToIdx,
       {0xE0, 0x01},
       true,
       0x2001,
       0,
       0x1003,
       "1,X\n"},
      {"leax 16-bit charges 2",
       kCpu12ClassLoadAddress,
       {0xE2, 0x00, 0x02},
       true,
       0x2002,
       2,
       0x1004,
       "2,X\n"},
      {"leax [D,X] is refused", kCpu12ClassLoadAddress, {0xE7}, false, 0, 0, 0x1002, "??,??\n"},
      {"tbl [n,SP] is refused", kCpu12ClassTbl, {0xF3, 0x00, 0x00}, false, 0, 0, 0x1002, "??,??\n"},
      {"jsr [D,X] charges 7", kCpu12ClassJsrMinMax, {0xE7}, true, 0x3000, 7, 0x1002, "[D,X]\n"},
  };
  // The expectations inside do not abort, so one failing case still lets the later ones run.
  for (const AddressCase& c : cases) {
    // A pointer $3000 at $2000 ([D,X] with D=0) and at $1003 ([D,PC] of call: PC $1002 + 1 + D).
    machine_.Place(0x2000, {0x30, 0x00});
    // This must come before the case's own bytes, since a three-byte case also covers $1003.
    // Placed afterwards, it would turn the low offset byte $02 of leax 2,X into $30, and EAR would
    // be $2030 instead of $2002. Placing it in every pass also restores what the case before
    // overwrote.
    machine_.Place(0x1003, {0x30, 0x00});
    machine_.Place(0x1001, c.postbyteAndOffsets);
    // EAR starts at $5555, which no case expects, so an EAR left untouched cannot pass. With D at
    // 0, the [D,r] forms read their pointer exactly at the base address.
    machine_.SetRegisters("PC=$1001 X=$2000 Y=$2000 SP=$0C00 D=$0000 EAR=$5555");
    // Two refused cases in a row expect the same message, so without this the second could pass on
    // the first one's text.
    ClearSimError();
    // The counter is compared as a difference because earlier cases have already advanced it.
    const std::uint32_t before = GetCycleCounter();
    // The return value is only part of the result: EAR, PC, the cycle counter, the operand text
    // and the message are shared simulator state, read back below.
    const bool formed = Cpu12IndexedAddress(c.instructionClass);
    EXPECT_EQ(formed, c.formed) << c.name;
    // A refused form must set EAR to 0, not merely leave the preset $5555.
    EXPECT_EQ(GetRegEAR(), c.ear) << c.name;
    EXPECT_EQ(GetCycleCounter() - before, c.cycles) << c.name;
    EXPECT_EQ(GetRegPC(), c.pcAfter) << c.name;
    // The whole text is compared, so anything left over from the previous case would fail here.
    EXPECT_EQ(GetOperandText().ToString(), c.text) << c.name;
    if (c.formed) {
      EXPECT_EQ(HasSimError(), 0u) << c.name << ": " << GetSimError();
    } else {
      // The message names the opcode's address, $1000, although PC already stands at $1002.
      EXPECT_EQ(GetSimError(), "Attempt to execute an unimplemented indexed mode at 0x1000.\n")
          << c.name;
    }
  }
}

// The pointer's address is kept apart from EAR, which by the end of the call holds the pointer's
// content.
TEST_F(IndexedAddressTest, IndirectFormsRememberWhereThePointerWas) {
  // This is [16,X]: with X at $2000 the pointer is read at $2000 + $0010 = $2010.
  machine_.Place(0x1001, {0xE3, 0x00, 0x10});
  machine_.Place(0x2010, {0x40, 0x00});
  machine_.SetRegisters("PC=$1001 X=$2000");
  // An assertion, because the checks below mean nothing if the form was refused.
  ASSERT_TRUE(Cpu12IndexedAddress(kCpu12ClassCall));
  EXPECT_EQ(GetIndirectPointerAddress(), 0x2010u);
  EXPECT_EQ(GetRegEAR(), 0x4000u);
  // A form without a pointer leaves it.
  machine_.Place(0x1004, {0x00});
  // PC is moved to the new postbyte $00, the 5-bit form 0,X, which reads no pointer.
  machine_.SetRegisters("PC=$1004");
  ASSERT_TRUE(Cpu12IndexedAddress(kCpu12ClassReadOperand));
  // The old value survives, so a caller must know that the current form was indirect before
  // relying on it.
  EXPECT_EQ(GetIndirectPointerAddress(), 0x2010u);
}

// The sum X + D is kept to 16 bits: $FFFF + $0001 gives $0000, not $10000.
TEST_F(IndexedAddressTest, PointerAddressWrapsAt64K) {
  machine_.Place(0x1001, {0xE7});
  // The pointer sits at the wrapped address, so EAR can reach $3000 only if the read wrapped as
  // well.
  machine_.Place(0x0000, {0x30, 0x00});
  machine_.SetRegisters("PC=$1001 X=$FFFF D=$0001");
  ASSERT_TRUE(Cpu12IndexedAddress(kCpu12ClassReadOperand));
  EXPECT_EQ(GetIndirectPointerAddress(), 0x0000u);
  EXPECT_EQ(GetRegEAR(), 0x3000u);
}

// After a reset each entry already points at the refusing handler, so a lookup made before the
// table is built ends in a refusal and not in a call through an empty entry.
TEST(PostbyteTableTest, EveryPostbyteIsRefusedBeforeTheBuilderRuns) {
  // The table lives in shared state that earlier tests may have filled, so the reset has to come
  // first. It also leaves the refusing table behind for whatever runs next.
  ResetCpu12State();
  // The index is an int because an 8-bit one would wrap from 255 to 0 and the loop would not end.
  for (int p = 0; p < 256; ++p) {
    EXPECT_EQ(Cpu12().postbyteTable[p], &Cpu12RefuseIndexedMode) << p;
  }
}

// Sorts all 256 postbytes by form and by number of offset bytes. The five form totals add up to
// 256, so a byte moved from one form to another upsets two of them.
TEST(PostbyteTableTest, FormsAndOffsetSizesFollowTheMap) {
  int counts[kCpu12IndexedFormCount] = {};
  // Indexed by the number of extra bytes, which must therefore be 0, 1 or 2.
  int extra[3] = {};
  for (int p = 0; p < 256; ++p) {
    const auto postbyte = static_cast<std::uint8_t>(p);
    ++counts[Cpu12PostbyteForm(postbyte)];
    ++extra[Cpu12PostbyteExtraBytes(postbyte)];
  }
  // IDX: 224 below $E0 plus 12 accumulator forms; 8 9-bit; 4 16-bit; 4 [D,r]; 4 [n,r].
  EXPECT_EQ(counts[kCpu12FormIdx], 236);
  // Four base registers times two, because the ninth offset bit, the sign, is in the postbyte: $E0
  // and $E1 are both for X.
  EXPECT_EQ(counts[kCpu12FormIdx1], 8);
  // One per base register: $E2, $EA, $F2 and $FA. The sign is in the offset word, so it takes no
  // second postbyte.
  EXPECT_EQ(counts[kCpu12FormIdx2], 4);
  EXPECT_EQ(counts[kCpu12FormIndirectD], 4);
  EXPECT_EQ(counts[kCpu12FormIndirectIdx2], 4);
  // The 236 IDX forms and the 4 [D,r] forms, which take their offset from a register.
  EXPECT_EQ(extra[0], 240);
  EXPECT_EQ(extra[1], 8);
  // The 4 16-bit forms and the 4 [n,r] forms, both followed by a full offset word.
  EXPECT_EQ(extra[2], 8);
}

}  // namespace

// Self-checking CPU12 programs run to completion through the engine's step: a bubble sort, a
// BCD addition chain, a 32-by-16 division that multiplies its result back, and table look-up
// with interpolation (tbl and etbl). Each program ends with stop; its results are checked in
// memory, and no step may leave a simulation error.
//
// The bytes were made with the GNU assembler of binutils-m68hc1x from the sources quoted above
// each program (code at $4000, everything else at fixed addresses named by .equ):
//   m68hc11-as -m68hc12 -o p.o p.s
//   m68hc11-ld -m m68hc12elf -T link.ld -e start -o p.elf p.o
//   m68hc11-objcopy -O binary -j .text p.elf p.bin
// with link.ld:
//   MEMORY { ram (rwx) : ORIGIN = 0x4000, LENGTH = 0x2000 }
//   SECTIONS { .text : { *(.text) } > ram }
// They are kept here as data so that the test needs no outside tool.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/memory.h"
#include "tests/cpu12/support/cpu12_machine.h"

namespace {

using cpu12test::Bytes;
using cpu12test::Cpu12Machine;
using cpu12test::StepResult;

constexpr std::uint32_t kCodeStart = 0x4000;
constexpr int kStepLimit = 10000;

struct Program {
  const char* name;
  std::vector<std::uint8_t> code;
  std::vector<Bytes> data;      // before the run
  std::vector<Bytes> expected;  // after the run
};

// Runs from kCodeStart until stop; returns the number of steps, or kStepLimit.
int RunToStop(Cpu12Machine& machine) {
  for (int steps = 1; steps <= kStepLimit; ++steps) {
    const StepResult result = machine.Step();
    EXPECT_EQ(result.simError, "") << "step " << steps << ": " << result.trace;
    if (!result.simError.empty()) return kStepLimit;
    if (result.trace == "stop") return steps;
  }
  return kStepLimit;
}

void RunProgram(const Program& program) {
  SCOPED_TRACE(program.name);
  Cpu12Machine machine;
  machine.Place(kCodeStart, program.code);
  for (const Bytes& data : program.data) machine.Place(data.address, data.bytes);
  machine.SetRegisters("PC=$4000");
  ASSERT_LT(RunToStop(machine), kStepLimit) << "the program did not reach its stop";
  for (const Bytes& expected : program.expected) {
    for (std::size_t i = 0; i < expected.bytes.size(); ++i) {
      std::uint8_t actual = 0;
      PeekByte(expected.address + static_cast<std::uint32_t>(i), actual);
      EXPECT_EQ(actual, expected.bytes[i]) << "at $" << std::hex << expected.address + i;
    }
  }
}

// ; Bubble sort of eight unsigned bytes at DATA, ascending.
//         .equ DATA, 0x2000
//         .equ COUNT, 8
//         .equ SWAPPED, 0x2010
//         .text
// start:  lds   #0x0C00
// outer:  clr   SWAPPED
//         ldx   #DATA
//         ldy   #COUNT-1
// inner:  ldaa  0,x
//         cmpa  1,x
//         bls   noswap
//         ldab  1,x
//         stab  0,x
//         staa  1,x
//         movb  #1,SWAPPED
// noswap: inx
//         dbne  y,inner
//         tst   SWAPPED
//         bne   outer
//         stop
const std::vector<std::uint8_t> kBubbleSort = {
    0xCF, 0x0C, 0x00, 0x79, 0x20, 0x10, 0xCE, 0x20, 0x00, 0xCD, 0x00, 0x07, 0xA6, 0x00,
    0xA1, 0x01, 0x23, 0x0B, 0xE6, 0x01, 0x6B, 0x00, 0x6A, 0x01, 0x18, 0x0B, 0x01, 0x20,
    0x10, 0x08, 0x04, 0x36, 0xEB, 0xF7, 0x20, 0x10, 0x26, 0xDD, 0x18, 0x3E};

// ; Sum of four 4-digit BCD numbers at NUMS (high byte first) into a 6-digit BCD total at SUM.
//         .equ NUMS, 0x2000
//         .equ SUM, 0x2010
//         .text
// start:  lds   #0x0C00
//         movw  #0,SUM
//         clr   SUM+2
//         ldx   #NUMS
//         ldab  #4
// next:   bsr   addbcd
//         leax  2,x
//         dbne  b,next
//         stop
// ; SUM = SUM + the BCD word at X; keeps B and X.
// addbcd: ldaa  SUM+2
//         adda  1,x
//         daa
//         staa  SUM+2
//         ldaa  SUM+1
//         adca  0,x
//         daa
//         staa  SUM+1
//         ldaa  SUM
//         adca  #0
//         daa
//         staa  SUM
//         rts
const std::vector<std::uint8_t> kBcdChain = {
    0xCF, 0x0C, 0x00, 0x18, 0x03, 0x00, 0x00, 0x20, 0x10, 0x79, 0x20, 0x12, 0xCE, 0x20, 0x00,
    0xC6, 0x04, 0x07, 0x07, 0x1A, 0x02, 0x04, 0x31, 0xF9, 0x18, 0x3E, 0xB6, 0x20, 0x12, 0xAB,
    0x01, 0x18, 0x07, 0x7A, 0x20, 0x12, 0xB6, 0x20, 0x11, 0xA9, 0x00, 0x18, 0x07, 0x7A, 0x20,
    0x11, 0xB6, 0x20, 0x10, 0x89, 0x00, 0x18, 0x07, 0x7A, 0x20, 0x10, 0x3D};

// ; 32-by-16 unsigned division: DIVIDEND (4 bytes) / DIVISOR (2 bytes) into QUOTIENT (4 bytes)
// ; and REMAINDER (2 bytes), as two ediv steps of long division; then checks itself by
// ; multiplying back: QUOTIENT x DIVISOR + REMAINDER must give DIVIDEND (CHECK = $01 if so).
//         .equ DIVIDEND, 0x2000
//         .equ DIVISOR, 0x2004
//         .equ QUOTIENT, 0x2010
//         .equ REMAINDER, 0x2014
//         .equ CHECK, 0x2016
//         .equ PRODUCT, 0x2018
//         .text
// start:  lds   #0x0C00
//         ldx   DIVISOR
//         ldy   #0
//         ldd   DIVIDEND
//         ediv
//         sty   QUOTIENT
//         tfr   d,y
//         ldd   DIVIDEND+2
//         ediv
//         sty   QUOTIENT+2
//         std   REMAINDER
// ; PRODUCT = QUOTIENT low x DIVISOR + REMAINDER, then + (QUOTIENT high x DIVISOR) << 16
//         ldd   QUOTIENT+2
//         ldy   DIVISOR
//         emul
//         addd  REMAINDER
//         std   PRODUCT+2
//         tfr   y,d
//         adcb  #0
//         adca  #0
//         std   PRODUCT
//         ldd   QUOTIENT
//         ldy   DIVISOR
//         emul
//         addd  PRODUCT
//         std   PRODUCT
//         clr   CHECK
//         ldd   PRODUCT
//         cpd   DIVIDEND
//         bne   done
//         ldd   PRODUCT+2
//         cpd   DIVIDEND+2
//         bne   done
//         inc   CHECK
// done:   stop
const std::vector<std::uint8_t> kLongDivision = {
    0xCF, 0x0C, 0x00, 0xFE, 0x20, 0x04, 0xCD, 0x00, 0x00, 0xFC, 0x20, 0x00, 0x11, 0x7D, 0x20,
    0x10, 0xB7, 0x46, 0xFC, 0x20, 0x02, 0x11, 0x7D, 0x20, 0x12, 0x7C, 0x20, 0x14, 0xFC, 0x20,
    0x12, 0xFD, 0x20, 0x04, 0x13, 0xF3, 0x20, 0x14, 0x7C, 0x20, 0x1A, 0xB7, 0x64, 0xC9, 0x00,
    0x89, 0x00, 0x7C, 0x20, 0x18, 0xFC, 0x20, 0x10, 0xFD, 0x20, 0x04, 0x13, 0xF3, 0x20, 0x18,
    0x7C, 0x20, 0x18, 0x79, 0x20, 0x16, 0xFC, 0x20, 0x18, 0xBC, 0x20, 0x00, 0x26, 0x0B, 0xFC,
    0x20, 0x1A, 0xBC, 0x20, 0x02, 0x26, 0x03, 0x72, 0x20, 0x16, 0x18, 0x3E};

// ; Table look-up with interpolation: for each input byte at INPUTS, the high nibble selects the
// ; segment of the 17-entry byte table TABLE and the low nibble (times 16) the fraction; tbl
// ; gives the byte result (stored from OUT8 on). The same inputs go through the 17-word table
// ; WTABLE with etbl (results from OUT16 on).
//         .equ TABLE, 0x2000
//         .equ WTABLE, 0x2020
//         .equ INPUTS, 0x2060
//         .equ COUNT, 6
//         .equ OUT8, 0x2070
//         .equ OUT16, 0x2080
//         .equ PIN, 0x2090
//         .equ P8, 0x2092
//         .equ P16, 0x2094
//         .equ N, 0x2096
//         .text
// start:  lds   #0x0C00
//         movw  #INPUTS,PIN
//         movw  #OUT8,P8
//         movw  #OUT16,P16
//         movb  #COUNT,N
// loop:   ldx   PIN
//         ldab  1,x+
//         stx   PIN
//         tfr   b,a
//         lsra                      ; four times: A = segment
//         lslb                      ; four times: B = fraction
//         ldx   #TABLE
//         leax  a,x
//         tbl   0,x
//         ldx   P8
//         staa  1,x+
//         stx   P8
//         ldx   PIN
//         ldab  -1,x
//         tfr   b,a
//         lsra                      ; four times
//         lsla                      ; A = 2 x segment
//         lslb                      ; four times
//         ldx   #WTABLE
//         leax  a,x
//         etbl  0,x
//         ldx   P16
//         std   2,x+
//         stx   P16
//         dec   N
//         bne   loop
//         stop
const std::vector<std::uint8_t> kInterpolation = {
    0xCF, 0x0C, 0x00, 0x18, 0x03, 0x20, 0x60, 0x20, 0x90, 0x18, 0x03, 0x20, 0x70, 0x20, 0x92,
    0x18, 0x03, 0x20, 0x80, 0x20, 0x94, 0x18, 0x0B, 0x06, 0x20, 0x96, 0xFE, 0x20, 0x90, 0xE6,
    0x30, 0x7E, 0x20, 0x90, 0xB7, 0x10, 0x44, 0x44, 0x44, 0x44, 0x58, 0x58, 0x58, 0x58, 0xCE,
    0x20, 0x00, 0x1A, 0xE4, 0x18, 0x3D, 0x00, 0xFE, 0x20, 0x92, 0x6A, 0x30, 0x7E, 0x20, 0x92,
    0xFE, 0x20, 0x90, 0xE6, 0x1F, 0xB7, 0x10, 0x44, 0x44, 0x44, 0x44, 0x48, 0x58, 0x58, 0x58,
    0x58, 0xCE, 0x20, 0x20, 0x1A, 0xE4, 0x18, 0x3F, 0x00, 0xFE, 0x20, 0x94, 0x6C, 0x31, 0x7E,
    0x20, 0x94, 0x73, 0x20, 0x96, 0x26, 0xB9, 0x18, 0x3E};

// Expected results worked out apart from the simulator (interpolation: y1 + floor((y2 - y1) x
// fraction / 256)).
const Program kPrograms[] = {
    {"bubble sort",
     kBubbleSort,
     {{0x2000, {0x37, 0x05, 0xFF, 0x80, 0x00, 0x7F, 0x12, 0x05}}},
     {{0x2000, {0x00, 0x05, 0x05, 0x12, 0x37, 0x7F, 0x80, 0xFF}}, {0x2010, {0x00}}}},
    {"bubble sort of sorted data",
     kBubbleSort,
     {{0x2000, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}}},
     {{0x2000, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}}}},
    {"BCD chain 1234 + 5678 + 9999 + 0001",
     kBcdChain,
     {{0x2000, {0x12, 0x34, 0x56, 0x78, 0x99, 0x99, 0x00, 0x01}}},
     {{0x2010, {0x01, 0x69, 0x12}}}},
    {"BCD chain 9999 x 4",
     kBcdChain,
     {{0x2000, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}}},
     {{0x2010, {0x03, 0x99, 0x96}}}},
    {"division $12345678 / $1234",
     kLongDivision,
     {{0x2000, {0x12, 0x34, 0x56, 0x78, 0x12, 0x34}}},
     {{0x2010, {0x00, 0x01, 0x00, 0x04, 0x0D, 0xA8, 0x01}}}},
    {"division $FFFFFFFF / 3",
     kLongDivision,
     {{0x2000, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x03}}},
     {{0x2010, {0x55, 0x55, 0x55, 0x55, 0x00, 0x00, 0x01}}}},
    {"division $0000FFFF / $FFFF",
     kLongDivision,
     {{0x2000, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}}},
     {{0x2010, {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01}}}},
    {"table interpolation",
     kInterpolation,
     {{0x2000, {0, 16, 40, 80, 120, 200, 255, 250, 200, 100, 50, 0, 10, 20, 30, 40, 50}},
      {0x2020, {0x00, 0x00, 0x03, 0xE8, 0x0B, 0xB8, 0x1B, 0x58, 0x3A, 0x98, 0x79, 0x18,
                0xFF, 0xFF, 0xEA, 0x60, 0xC3, 0x50, 0x9C, 0x40, 0x75, 0x30, 0x4E, 0x20,
                0x27, 0x10, 0x13, 0x88, 0x09, 0xC4, 0x04, 0xE2, 0x00, 0x00}},
      {0x2060, {0x00, 0x18, 0x37, 0x8F, 0xA5, 0xFF}}},
     {{0x2070, {0x00, 0x1C, 0x61, 0x6A, 0x22, 0x31}},
      {0x2080, {0x00, 0x00, 0x07, 0xD0, 0x29, 0x04, 0x9E, 0xB1, 0x68, 0xFB, 0x00, 0x4E}}}},
};

TEST(ProgramTest, RunsToCompletionWithItsResultsInMemory) {
  for (const Program& program : kPrograms) RunProgram(program);
}

}  // namespace

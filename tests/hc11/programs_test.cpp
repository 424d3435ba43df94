// Self-checking programs run on the 6811 bench until their final self-branch: results in memory
// and the cycle total that the instruction counts give. The bytes are kept here; when the GNU
// assembler for the 68HC11 is installed it assembles each source to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "tests/hc11/support/gnu_assembler.h"
#include "tests/hc11/support/hc11_machine.h"

namespace {

using hc11test::Bytes;
using hc11test::Hc11Machine;

// Executes five small programs from their stored bytes and, separately, assembles their sources to
// compare with those bytes. Both tests walk the same table, but the run never looks at the source
// text and the assembler test never runs anything, so a changed program needs its source, bytes,
// results and cycles changed together. The origin is the load address and the link address, and it
// must agree with the $D000 written into the register string.
constexpr std::uint32_t kOrigin = 0xD000;

// An entry in results is a start address with the consecutive bytes expected from there, read once
// the program has reached its last branch.
struct Program {
  const char* name;
  const char* source;  // GNU syntax, linked at $D000
  std::vector<std::uint8_t> bytes;
  std::vector<Bytes> results;
  std::uint32_t cycles;  // up to the final self-branch, which is not run
};

// The expected values can be worked by hand. In the BCD program $99+$01 gives $9A, which daa turns
// into $00 with carry; the load and store between keep that carry, so adca makes $12+$47+1=$5A and
// daa $60. In the idiv program the setup takes 10 cycles and each of the five digits 66, hence
// 340. The fdiv program gets 3/8 as $6000, and $60 times 200 is $4B00, whose high byte is $4B. The
// recursive sum leaves 5+4+3+2+1=$0F and SP back at $01FF.
const Program kPrograms[] = {
    {"BCD addition chain with daa",
     "start:\tlds #0x01ff\n"
     "\tldaa #0x12\n"
     "\tstaa *0x00\n"
     "\tldaa #0x99\n"
     "\tstaa *0x01\n"
     "\tldaa #0x47\n"
     "\tstaa *0x02\n"
     "\tldaa #0x01\n"
     "\tstaa *0x03\n"
     "\tldaa *0x01\n"
     "\tadda *0x03\n"
     "\tdaa\n"
     "\tstaa *0x05\n"
     "\tldaa *0x00\n"
     "\tadca *0x02\n"
     "\tdaa\n"
     "\tstaa *0x04\n"
     "\tldaa #0x58\n"
     "\tadda #0x67\n"
     "\tdaa\n"
     "\tstaa *0x06\n"
     "\ttpa\n"
     "\tstaa *0x07\n"
     "done:\tbra done\n",
     {
      0x8E, 0x01, 0xFF, 0x86, 0x12, 0x97, 0x00, 0x86, 0x99, 0x97, 0x01, 0x86,
      0x47, 0x97, 0x02, 0x86, 0x01, 0x97, 0x03, 0x96, 0x01, 0x9B, 0x03, 0x19,
      0x97, 0x05, 0x96, 0x00, 0x99, 0x02, 0x19, 0x97, 0x04, 0x86, 0x58, 0x8B,
      0x67, 0x19, 0x97, 0x06, 0x07, 0x97, 0x07, 0x20, 0xFE,
     },
     {{0x0004, {0x60, 0x00, 0x25, 0x01}}},
     59},
    {"binary to decimal with idiv",
     "start:\tlds #0x01ff\n"
     "\tldy #0x0015\n"
     "\tldd #12345\n"
     "loop:\tldx #10\n"
     "\tidiv\n"
     "\taddb #0x30\n"
     "\tdey\n"
     "\tstab 0,y\n"
     "\txgdx\n"
     "\tcpy #0x0010\n"
     "\tbne loop\n"
     "done:\tbra done\n",
     {
      0x8E, 0x01, 0xFF, 0x18, 0xCE, 0x00, 0x15, 0xCC, 0x30, 0x39, 0xCE, 0x00,
      0x0A, 0x02, 0xCB, 0x30, 0x18, 0x09, 0x18, 0xE7, 0x00, 0x8F, 0x18, 0x8C,
      0x00, 0x10, 0x26, 0xEE, 0x20, 0xFE,
     },
     {{0x0010, {0x31, 0x32, 0x33, 0x34, 0x35}}},
     340},
    {"fractional scale with fdiv",
     "start:\tlds #0x01ff\n"
     "\tldd #3\n"
     "\tldx #8\n"
     "\tfdiv\n"
     "\tstx *0x20\n"
     "\tldaa *0x20\n"
     "\tldab #200\n"
     "\tmul\n"
     "\tstaa *0x22\n"
     "done:\tbra done\n",
     {
      0x8E, 0x01, 0xFF, 0xCC, 0x00, 0x03, 0xCE, 0x00, 0x08, 0x03, 0xDF, 0x20,
      0x96, 0x20, 0xC6, 0xC8, 0x3D, 0x97, 0x22, 0x20, 0xFE,
     },
     {{0x0020, {0x60, 0x00, 0x4B}}},
     72},
    {"bubble sort with Y-indexed compares",
     "start:\tlds #0x01ff\n"
     "\tldx #table\n"
     "\tldy #0x0030\n"
     "copy:\tldaa 0,x\n"
     "\tstaa 0,y\n"
     "\tinx\n"
     "\tiny\n"
     "\tcpy #0x0036\n"
     "\tbne copy\n"
     "\tldaa #5\n"
     "\tstaa *0x2f\n"
     "pass:\tldy #0x0030\n"
     "\tldab #5\n"
     "cmp:\tldaa 0,y\n"
     "\tcmpa 1,y\n"
     "\tbls next\n"
     "\tpsha\n"
     "\tldaa 1,y\n"
     "\tstaa 0,y\n"
     "\tpula\n"
     "\tstaa 1,y\n"
     "next:\tiny\n"
     "\tdecb\n"
     "\tbne cmp\n"
     "\tdec 0x002f\n"
     "\tbne pass\n"
     "done:\tbra done\n"
     "table:\t.byte 5,3,9,1,7,2\n",
     {
      0x8E, 0x01, 0xFF, 0xCE, 0xD0, 0x41, 0x18, 0xCE, 0x00, 0x30, 0xA6, 0x00,
      0x18, 0xA7, 0x00, 0x08, 0x18, 0x08, 0x18, 0x8C, 0x00, 0x36, 0x26, 0xF2,
      0x86, 0x05, 0x97, 0x2F, 0x18, 0xCE, 0x00, 0x30, 0xC6, 0x05, 0x18, 0xA6,
      0x00, 0x18, 0xA1, 0x01, 0x23, 0x0B, 0x36, 0x18, 0xA6, 0x01, 0x18, 0xA7,
      0x00, 0x32, 0x18, 0xA7, 0x01, 0x18, 0x08, 0x5A, 0x26, 0xE8, 0x7A, 0x00,
      0x2F, 0x26, 0xDD, 0x20, 0xFE, 0x05, 0x03, 0x09, 0x01, 0x07, 0x02,
     },
     {{0x0030, {0x01, 0x02, 0x03, 0x05, 0x07, 0x09}}},
     982},
    {"recursive sum with pshx, pulx and tsx",
     "start:\tlds #0x01ff\n"
     "\tldx #5\n"
     "\tbsr sum\n"
     "\tstd *0x40\n"
     "\tsts *0x42\n"
     "done:\tbra done\n"
     "sum:\tcpx #0\n"
     "\tbne rec\n"
     "\tldd #0\n"
     "\trts\n"
     "rec:\tpshx\n"
     "\tdex\n"
     "\tbsr sum\n"
     "\ttsx\n"
     "\taddd 0,x\n"
     "\tpulx\n"
     "\trts\n",
     {
      0x8E, 0x01, 0xFF, 0xCE, 0x00, 0x05, 0x8D, 0x06, 0xDD, 0x40, 0x9F, 0x42,
      0x20, 0xFE, 0x8C, 0x00, 0x00, 0x26, 0x04, 0xCC, 0x00, 0x00, 0x39, 0x3C,
      0x09, 0x8D, 0xF3, 0x30, 0xE3, 0x00, 0x38, 0x39,
     },
     {{0x0040, {0x00, 0x0F, 0x01, 0xFF}}},
     230},
};

TEST(Hc11ProgramsTest, RunToTheirFinalSelfBranch) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    Hc11Machine machine;
    machine.Place(kOrigin, p.bytes);
    // The BCD program stores the whole CCR with tpa, so a clear start is what makes that byte
    // exactly $01.
    machine.SetRegisters("PC=$D000 CCR=$00");
    int steps = 0;
    // The limit ends a program that never arrives at its last branch; steps then equals 5000 and
    // the assertion after the loop fails.
    for (; steps < 5000; ++steps) {
      std::uint8_t opcode = 0;
      std::uint8_t offset = 0;
      PeekByte(GetRegPC(), opcode);
      PeekByte(GetRegPC() + 1, offset);
      // Offset $FE is -2 from the next instruction, so the branch targets itself. It is looked at
      // before the step, which keeps its cycles out of the total.
      if (opcode == 0x20 && offset == 0xFE) break;
      const auto step = machine.Step();
      // A failed ASSERT leaves the whole test, so the programs after this one are not run.
      ASSERT_EQ(step.simError, "") << step.trace;
    }
    ASSERT_LT(steps, 5000);
    // The total is compared as it stands, not as a difference, so the counter has to be 0 when
    // each program starts.
    EXPECT_EQ(GetCycleCounter(), p.cycles);
    for (const Bytes& expected : p.results) {
      for (std::size_t i = 0; i < expected.bytes.size(); ++i) {
        std::uint8_t actual = 0;
        PeekByte(expected.address + static_cast<std::uint32_t>(i), actual);
        EXPECT_EQ(actual, expected.bytes[i]) << "at " << expected.address + i;
      }
    }
  }
}

// The vectors are compared whole, so a missing or extra byte fails too. Linking at the origin
// matters for the sort, where ldx #table holds the absolute address $D041.
TEST(Hc11ProgramsTest, TheGnuAssemblerMakesTheSameBytes) {
  if (!hc11test::HaveGnuTools()) GTEST_SKIP() << "binutils-m68hc1x is not installed";
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    hc11test::GnuImage image;
    std::string error;
    ASSERT_TRUE(hc11test::GnuAssemble(p.source, kOrigin, image, error)) << error;
    EXPECT_EQ(image.bytes, p.bytes);
  }
}

}  // namespace

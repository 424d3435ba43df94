// The shared ALU: the pure flag rules against a table of known cases and, exhaustively, against
// an independent arithmetic model; the register-file forms; the address fetches, branch tails
// and the two register write handlers.
#include "engine/alu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/trace_text.h"

namespace {

using alu::kC;
using alu::kH;
using alu::kI;
using alu::kN;
using alu::kS;
using alu::kV;
using alu::kX;
using alu::kZ;

// Lets one table of cases drive both the pure functions and the register forms. A new enumerator
// needs a case in both RunPure and RunOnRegisters, or they return their zero fallback for it.
enum class Op {
  kAdd8,
  kAdc8,
  kSub8,
  kSbc8,
  kAnd8,
  kOr8,
  kEor8,
  kInc8,
  kDec8,
  kCom8,
  kNeg8,
  kLsl8,
  kRol8,
  kAsr8,
  kRor8,
  kLsr8,
  kAdd16,
  kSub16,
  kLoad8,
  kLoad16,
};

// Carry in and the flags to be kept come from the ccr argument and the new flags leave in the
// result, so no engine state has to be set up. Operations with one operand ignore b.
alu::Result RunPure(Op op, std::uint32_t a, std::uint32_t b, std::uint8_t ccr) {
  const auto a8 = static_cast<std::uint8_t>(a);
  const auto b8 = static_cast<std::uint8_t>(b);
  switch (op) {
    case Op::kAdd8:
      return alu::Add8(a8, b8, ccr);
    case Op::kAdc8:
      return alu::Adc8(a8, b8, ccr);
    case Op::kSub8:
      return alu::Sub8(a8, b8, ccr);
    case Op::kSbc8:
      return alu::Sbc8(a8, b8, ccr);
    case Op::kAnd8:
      return alu::And8(a8, b8, ccr);
    case Op::kOr8:
      return alu::Or8(a8, b8, ccr);
    case Op::kEor8:
      return alu::Eor8(a8, b8, ccr);
    case Op::kInc8:
      return alu::Inc8(a8, ccr);
    case Op::kDec8:
      return alu::Dec8(a8, ccr);
    case Op::kCom8:
      return alu::Com8(a8, ccr);
    case Op::kNeg8:
      return alu::Neg8(a8, ccr);
    case Op::kLsl8:
      return alu::Lsl8(a8, ccr);
    case Op::kRol8:
      return alu::Rol8(a8, ccr);
    case Op::kAsr8:
      return alu::Asr8(a8, ccr);
    case Op::kRor8:
      return alu::Ror8(a8, ccr);
    case Op::kLsr8:
      return alu::Lsr8(a8, ccr);
    case Op::kAdd16:
      return alu::Add16(a, b, ccr);
    case Op::kSub16:
      return alu::Sub16(a, b, ccr);
    // The loads get the operand at full width, unlike the other 8-bit operations, which take the
    // narrowed copies.
    case Op::kLoad8:
      return alu::Load8(a, ccr);
    case Op::kLoad16:
      return alu::Load16(a, ccr);
  }
  // Reached only if no case matches.
  return {};
}

// The same operation through the register file: CCR in, CCR out.
std::uint32_t RunOnRegisters(Op op, std::uint32_t a, std::uint32_t b) {
  // Carry and the kept flags are taken from the engine's CCR, so a caller that checks results must
  // set it first and read it back afterwards; only the value is returned.
  const auto a8 = static_cast<std::uint8_t>(a);
  const auto b8 = static_cast<std::uint8_t>(b);
  switch (op) {
    case Op::kAdd8:
      return AluAdd8(a8, b8);
    case Op::kAdc8:
      return AluAdc8(a8, b8);
    case Op::kSub8:
      return AluSub8(a8, b8);
    case Op::kSbc8:
      return AluSbc8(a8, b8);
    case Op::kAnd8:
      return AluAnd8(a8, b8);
    case Op::kOr8:
      return AluOr8(a8, b8);
    case Op::kEor8:
      return AluEor8(a8, b8);
    case Op::kInc8:
      return AluInc8(a8);
    case Op::kDec8:
      return AluDec8(a8);
    case Op::kCom8:
      return AluCom8(a8);
    case Op::kNeg8:
      return AluNeg8(a8);
    case Op::kLsl8:
      return AluLsl8(a8);
    case Op::kRol8:
      return AluRol8(a8);
    case Op::kAsr8:
      return AluAsr8(a8);
    case Op::kRor8:
      return AluRor8(a8);
    case Op::kLsr8:
      return AluLsr8(a8);
    case Op::kAdd16:
      return AluAdd16(a, b);
    case Op::kSub16:
      return AluSub16(a, b);
    case Op::kLoad8:
      // The load routines are called for their flags alone, so the operand, cut to its width, is
      // returned to compare with the table's result column.
      FlagsLoad8(a);
      return a & 0xFF;
    case Op::kLoad16:
      FlagsLoad16(a);
      return a & 0xFFFF;
  }
  return 0;
}

// One operation with its complete CCR before and after. ccrIn is both an input and a background:
// "adc FF+00+C" needs its C to reach $00, while "sub leaves H" sets H only to see it survive.
struct FlagCase {
  const char* name;
  Op op;
  std::uint32_t a;
  // Zero for the operations that take one operand.
  std::uint32_t b;
  std::uint8_t ccrIn;
  std::uint32_t result;
  std::uint8_t ccrOut;
};

// Known cases of the reference manuals. Every CCR bit is given in and out, so a flag that must
// stay unchanged is checked too.
const FlagCase kFlagCases[] = {
    {"add 7F+01 overflows", Op::kAdd8, 0x7F, 0x01, 0, 0x80, kN | kV | kH},
    {"add FF+01 carries", Op::kAdd8, 0xFF, 0x01, 0, 0x00, kZ | kC | kH},
    {"add keeps S X I", Op::kAdd8, 0x01, 0x01, kS | kX | kI | kZ | kC, 0x02, kS | kX | kI},
    {"adc FF+00+C", Op::kAdc8, 0xFF, 0x00, kC, 0x00, kZ | kC | kH},
    {"adc 0F+00+C half carry", Op::kAdc8, 0x0F, 0x00, kC, 0x10, kH},
    {"sub 00-01 borrows", Op::kSub8, 0x00, 0x01, 0, 0xFF, kN | kC},
    {"sub 80-01 overflows", Op::kSub8, 0x80, 0x01, 0, 0x7F, kV},
    {"sub leaves H", Op::kSub8, 0x10, 0x01, kH, 0x0F, kH},
    {"sbc 00-00-C", Op::kSbc8, 0x00, 0x00, kC, 0xFF, kN | kC},
    {"sbc to zero sets Z", Op::kSbc8, 0x05, 0x04, kC, 0x00, kZ},
    {"and clears V keeps C", Op::kAnd8, 0xF0, 0x0F, kV | kC, 0x00, kZ | kC},
    {"or sets N", Op::kOr8, 0x80, 0x01, kV, 0x81, kN},
    {"eor to zero", Op::kEor8, 0x5A, 0x5A, kN, 0x00, kZ},
    {"inc 7F", Op::kInc8, 0x7F, 0, kC, 0x80, kN | kV | kC},
    {"inc FF", Op::kInc8, 0xFF, 0, 0, 0x00, kZ},
    {"dec 80", Op::kDec8, 0x80, 0, 0, 0x7F, kV},
    {"dec 01 keeps C", Op::kDec8, 0x01, 0, kC, 0x00, kZ | kC},
    {"com FF", Op::kCom8, 0xFF, 0, kV, 0x00, kZ | kC},
    {"com 00", Op::kCom8, 0x00, 0, 0, 0xFF, kN | kC},
    {"neg 80", Op::kNeg8, 0x80, 0, 0, 0x80, kN | kV | kC},
    {"neg 00", Op::kNeg8, 0x00, 0, kV | kC, 0x00, kZ},
    {"neg 01", Op::kNeg8, 0x01, 0, 0, 0xFF, kN | kC},
    {"lsl 40", Op::kLsl8, 0x40, 0, 0, 0x80, kN | kV},
    {"lsl C0", Op::kLsl8, 0xC0, 0, 0, 0x80, kN | kC},
    {"lsl 80", Op::kLsl8, 0x80, 0, 0, 0x00, kZ | kV | kC},
    {"rol 80 with C", Op::kRol8, 0x80, 0, kC, 0x01, kV | kC},
    {"ror 01 with C", Op::kRor8, 0x01, 0, kC, 0x80, kN | kC},
    {"asr 81", Op::kAsr8, 0x81, 0, 0, 0xC0, kN | kC},
    {"asr 02 keeps sign 0", Op::kAsr8, 0x02, 0, kN | kC, 0x01, 0},
    {"lsr 01", Op::kLsr8, 0x01, 0, kN, 0x00, kZ | kV | kC},
    {"lsr leaves H", Op::kLsr8, 0x80, 0, kH, 0x40, kH},
    {"add16 carries out of bit 15", Op::kAdd16, 0xFFFF, 0x0001, kH, 0x0000, kZ | kC | kH},
    {"add16 overflow", Op::kAdd16, 0x7FFF, 0x0001, 0, 0x8000, kN | kV},
    {"sub16 8000-1", Op::kSub16, 0x8000, 0x0001, 0, 0x7FFF, kV},
    {"sub16 borrows", Op::kSub16, 0x0000, 0x0001, 0, 0xFFFF, kN | kC},
    {"sub16 equal", Op::kSub16, 0x1234, 0x1234, kN | kC, 0x0000, kZ},
    {"load8 zero keeps C H", Op::kLoad8, 0x00, 0, kN | kV | kC | kH, 0x00, kZ | kC | kH},
    {"load8 negative", Op::kLoad8, 0x80, 0, kZ, 0x80, kN},
    {"load16 8000", Op::kLoad16, 0x8000, 0, kV | kZ, 0x8000, kN},
    {"load16 looks at 16 bits", Op::kLoad16, 0x0100, 0, kZ, 0x0100, 0},
};

class AluFlagCaseTest : public testing::TestWithParam<FlagCase> {};

TEST_P(AluFlagCaseTest, PureRule) {
  const FlagCase& c = GetParam();
  const alu::Result r = RunPure(c.op, c.a, c.b, c.ccrIn);
  EXPECT_EQ(r.value, c.result);
  EXPECT_EQ(r.ccr, c.ccrOut);
}

// Runs the same table through the engine's CCR, so the two forms cannot drift apart without a
// failure here.
TEST_P(AluFlagCaseTest, RegisterFormWritesTheSameCcr) {
  // This fixture has no SetUp of its own, so the shared engine state is reset here before the CCR
  // is loaded.
  ResetEngineState();
  SetMicrocomputer(kMc68hc812a4);
  const FlagCase& c = GetParam();
  SetRegCCR(c.ccrIn);
  EXPECT_EQ(RunOnRegisters(c.op, c.a, c.b), c.result);
  EXPECT_EQ(GetRegCCR(), c.ccrOut);
  EXPECT_EQ(GetInterruptsEnabled(), (c.ccrOut & kI) ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AluFlagCaseTest, testing::ValuesIn(kFlagCases),
                         [](const testing::TestParamInfo<FlagCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             // GoogleTest accepts only letters, digits and underscores in a name,
                             // so "adc FF+00+C" becomes adc_FF_00_C. Names must still differ after
                             // this replacement. The cast is needed because isalnum is undefined
                             // for a negative char.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// An independent model of the arithmetic: carries, borrows and overflow from wide sums.
struct Model {
  // The result cut to the operand width, without the carry or borrow.
  std::uint32_t value;
  // h has a meaning only for additions; ModelSub leaves it false.
  bool n, z, v, c, h;
};

// Carry comes from the unsigned sum and overflow from the signed one. For 8-bit $7F + $01 the sum
// is 128, which fits the mask, so there is no carry; the signed sum is also 128, beyond 127, so V
// is set. The low digits give 15 + 1 = 16, above 15, so H is set. a and b must already lie within
// the given width.
Model ModelAdd(int a, int b, int cin, int bits) {
  const int mask = (1 << bits) - 1;
  const int sum = a + b + cin;
  // Reads the operand as two's complement: for 8 bits, $80 becomes 128 - 256 = -128.
  const int sa = a >= (1 << (bits - 1)) ? a - (1 << bits) : a;
  const int sb = b >= (1 << (bits - 1)) ? b - (1 << bits) : b;
  const int ssum = sa + sb + cin;
  const auto r = static_cast<std::uint32_t>(sum & mask);
  return {r,          (r >> (bits - 1)) != 0,
          r == 0,     ssum < -(1 << (bits - 1)) || ssum >= (1 << (bits - 1)),
          sum > mask, ((a & 0xF) + (b & 0xF) + cin) > 0xF};
}

// A negative unsigned difference is the borrow, and a signed difference out of range is the
// overflow. $00 - $01 gives -1: the value is $FF with C set and V clear. $80 - $01 gives 127
// unsigned, so no borrow, but -129 signed, so V is set.
Model ModelSub(int a, int b, int cin, int bits) {
  const int mask = (1 << bits) - 1;
  const int diff = a - b - cin;
  const int sa = a >= (1 << (bits - 1)) ? a - (1 << bits) : a;
  const int sb = b >= (1 << (bits - 1)) ? b - (1 << bits) : b;
  const int sdiff = sa - sb - cin;
  // Masking a negative difference leaves its low two's complement bits, which is the wrapped
  // result.
  const auto r = static_cast<std::uint32_t>(diff & mask);
  return {r,        (r >> (bits - 1)) != 0,
          r == 0,   sdiff < -(1 << (bits - 1)) || sdiff >= (1 << (bits - 1)),
          diff < 0, false};
}

void ExpectMatches(const alu::Result& r, const Model& m, std::uint8_t ccrIn, bool checkH,
                   const std::string& what) {
  ASSERT_EQ(r.value, m.value) << what;
  ASSERT_EQ((r.ccr & kN) != 0, m.n) << what;
  ASSERT_EQ((r.ccr & kZ) != 0, m.z) << what;
  ASSERT_EQ((r.ccr & kV) != 0, m.v) << what;
  ASSERT_EQ((r.ccr & kC) != 0, m.c) << what;
  if (checkH) {
    ASSERT_EQ((r.ccr & kH) != 0, m.h) << what;
  } else {
    // H must come out as it went in, whether that was set or clear.
    ASSERT_EQ(r.ccr & kH, ccrIn & kH) << what;
  }
  ASSERT_EQ(r.ccr & (kS | kX | kI), ccrIn & (kS | kX | kI)) << what;
}

TEST(AluModelTest, EightBitAddsAndSubtractsAgreeWithWideArithmeticForEveryOperandPair) {
  for (int carry = 0; carry <= 1; ++carry) {
    // The untouched bits set in one pass and clear in the other.
    const auto ccrIn = static_cast<std::uint8_t>(carry ? (kC | kS | kI | kH) : kX);
    // With both carry passes this makes 131072 operand and carry combinations.
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        const std::string what =
            std::to_string(a) + "," + std::to_string(b) + " C" + std::to_string(carry);
        const auto a8 = static_cast<std::uint8_t>(a);
        const auto b8 = static_cast<std::uint8_t>(b);
        // The model gets carry 0 here even in the pass that sets C, which shows that a plain add
        // ignores the incoming carry; Adc8 below gets the real one. Sub8 and Sbc8 are paired in
        // the same way.
        ExpectMatches(alu::Add8(a8, b8, ccrIn), ModelAdd(a, b, 0, 8), ccrIn, true, "add " + what);
        ExpectMatches(alu::Adc8(a8, b8, ccrIn), ModelAdd(a, b, carry, 8), ccrIn, true,
                      "adc " + what);
        ExpectMatches(alu::Sub8(a8, b8, ccrIn), ModelSub(a, b, 0, 8), ccrIn, false, "sub " + what);
        ExpectMatches(alu::Sbc8(a8, b8, ccrIn), ModelSub(a, b, carry, 8), ccrIn, false,
                      "sbc " + what);
      }
    }
  }
}

TEST(AluModelTest, SixteenBitAddsAndSubtractsAgreeWithWideArithmetic) {
  // The values sit around the places where flags change: zero, the byte boundary, the sign change
  // at $7FFF/$8000 and the wrap at $FFFF. Every ordered pair is tried, 225 in all.
  const int samples[] = {0x0000, 0x0001, 0x007F, 0x0080, 0x00FF, 0x0100, 0x1234, 0x7FFE,
                         0x7FFF, 0x8000, 0x8001, 0xABCD, 0xFF00, 0xFFFE, 0xFFFF};
  for (int a : samples) {
    for (int b : samples) {
      const std::string what = std::to_string(a) + "," + std::to_string(b);
      // H goes in set for the add and clear for the subtraction, so an add that clears it or a
      // subtraction that sets it fails.
      ExpectMatches(alu::Add16(a, b, kH), ModelAdd(a, b, 0, 16), kH, false, "add16 " + what);
      ExpectMatches(alu::Sub16(a, b, 0), ModelSub(a, b, 0, 16), 0, false, "sub16 " + what);
    }
  }
}

TEST(AluModelTest, ShiftsAndRotatesFollowTheirBitMovesForEveryByte) {
  for (int carry = 0; carry <= 1; ++carry) {
    const auto ccrIn = static_cast<std::uint8_t>(carry ? kC : 0);
    for (int a = 0; a < 256; ++a) {
      struct Expect {
        Op op;
        int value;
        // The bit pushed out of the byte, taken from the operand before the move.
        bool c;
      };
      // The rotates bring the old carry in at the empty end: ROL of $80 with C set gives $01, and
      // ROR of $01 with C set gives $80. ASR copies bit 7 instead, so $81 becomes $C0, and LSR
      // brings in 0.
      const Expect expects[] = {
          {Op::kLsl8, (a << 1) & 0xFF, (a & 0x80) != 0},
          {Op::kRol8, ((a << 1) | carry) & 0xFF, (a & 0x80) != 0},
          {Op::kAsr8, (a >> 1) | (a & 0x80), (a & 1) != 0},
          {Op::kRor8, (a >> 1) | (carry << 7), (a & 1) != 0},
          {Op::kLsr8, a >> 1, (a & 1) != 0},
      };
      for (const Expect& e : expects) {
        const alu::Result r = RunPure(e.op, a, 0, ccrIn);
        const bool n = (e.value & 0x80) != 0;
        ASSERT_EQ(r.value, static_cast<std::uint32_t>(e.value)) << a;
        ASSERT_EQ((r.ccr & kC) != 0, e.c) << a;
        ASSERT_EQ((r.ccr & kN) != 0, n) << a;
        ASSERT_EQ((r.ccr & kZ) != 0, e.value == 0) << a;
        // V is N exclusive-or C after the move. LSL of $40 gives $80 with N set and C clear, so V
        // is set; LSL of $C0 also gives $80 but with C set, so V is clear. For LSR N is 0 and V
        // equals C.
        ASSERT_EQ((r.ccr & kV) != 0, n != e.c) << a;
      }
    }
  }
}

// --- Register forms, address fetches, branch tails, write handlers.

class AluEngineTest : public testing::Test {
 protected:
  // Gives each test a fixed memory map. Instruction bytes go into RAM from $0800, and the ROM
  // range includes $FFFF, which the null cycle of TrailingBranch reads while it is still erased.
  void SetUp() override {
    ResetEngineState();
    SetMicrocomputer(kMc68hc812a4);
    SetIORange(0x0000, 0x03FF);
    SetRamRange(0x0800, 0x0BFF);
    SetRomRange(0xF000, 0xFFFF);
    ClearRam();
    EraseRomEeprom();
    InitIoHandlers();
  }
  // Stores the bytes at consecutive addresses; the caller keeps them inside the RAM range.
  void Place(std::uint32_t address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) StoreRam(address++, b);
  }
};

TEST_F(AluEngineTest, EveryRoutineKeepsTheIBitAndInterruptsDisabled) {
  for (const FlagCase& c : kFlagCases) {
    SetRegCCR(static_cast<std::uint8_t>(c.ccrIn | kI));
    RunOnRegisters(c.op, c.a, c.b);
    EXPECT_TRUE(GetRegCCR() & kI) << c.name;
    EXPECT_EQ(GetInterruptsEnabled(), 0u) << c.name;
  }
}

TEST_F(AluEngineTest, DirectAddressFetchSetsEarAndText) {
  Place(0x0800, {0x42});
  // PC points at the operand byte itself, as it would once the opcode has been read.
  SetRegPC(0x0800);
  FetchDirectAddress();
  EXPECT_EQ(GetRegEAR(), 0x0042u);
  EXPECT_EQ(GetRegPC(), 0x0801u);
  EXPECT_EQ(GetOperandText().ToString(), "$42\n");
}

// $12 at the lower address becomes the upper half of the address, and PC moves past both bytes.
TEST_F(AluEngineTest, ExtendedAddressFetchTakesHighByteFirst) {
  Place(0x0800, {0x12, 0x34});
  SetRegPC(0x0800);
  FetchExtendedAddress();
  EXPECT_EQ(GetRegEAR(), 0x1234u);
  EXPECT_EQ(GetRegPC(), 0x0802u);
  EXPECT_EQ(GetOperandText().ToString(), "$1234\n");
}

struct BranchCase {
  const char* name;
  // Where the offset byte lies. The offset counts from the address after it, so $10 at $0900 leads
  // to $0901 + $10 = $0911, and $FE, which is -2, leads to $08FF.
  std::uint32_t offsetAddress;
  std::uint8_t offset;
  std::uint32_t taken;
  // Chooses between TrailingBranch and TrailingBranchNoNullCycle.
  bool nullCycle;
  std::uint32_t pcAfter;
  // Holds the target even when the branch is not taken; in that case PC just steps past the offset
  // to $0901.
  const char* text;
};

TEST_F(AluEngineTest, BranchTailsAppendTheTargetAndBranchOnlyWhenTaken) {
  const BranchCase cases[] = {
      {"forward taken", 0x0900, 0x10, 1, true, 0x0911, "$40,$0911\n"},
      {"backward taken", 0x0900, 0xFE, 1, false, 0x08FF, "$40,$08FF\n"},
      {"not taken", 0x0900, 0x10, 0, true, 0x0901, "$40,$0911\n"},
  };
  for (const BranchCase& c : cases) {
    Place(c.offsetAddress, {c.offset});
    SetRegPC(c.offsetAddress);
    // Puts a first operand in the text so that the check can tell appending from overwriting.
    SetOperandAddr8(0x40);
    // Cleared for each case, so that an error found below belongs to this branch.
    ClearSimError();
    if (c.nullCycle) {
      TrailingBranch(c.taken);
    } else {
      TrailingBranchNoNullCycle(c.taken);
    }
    EXPECT_EQ(GetRegPC(), c.pcAfter) << c.name;
    EXPECT_EQ(GetOperandText().ToString(), c.text) << c.name;
    // The null cycle reads $FFFF (unprogrammed ROM) and discards its warning.
    EXPECT_EQ(HasSimError(), 0u) << c.name;
  }
}

TEST_F(AluEngineTest, BranchTargetWrapsBelowZero) {
  // The offset byte at $0004, so PC is $0005 after it; offset $80 goes back 128.
  SetRamRange(0x0000, 0x0BFF);
  // A start above the end leaves the I/O range empty, so the low addresses that hold the offset
  // byte belong to RAM alone.
  SetIORange(1, 0);
  StoreRam(0x0004, 0x80);
  SetRegPC(0x0004);
  SetOperandText("");
  TrailingBranch(1);
  // 5 - 128 = -123, which wraps within 16 bits to $10000 - 123 = $FF85.
  EXPECT_EQ(GetRegPC(), 0xFF85u);
  EXPECT_EQ(GetOperandText().ToString(), ",$FF85\n");
}

// The handler for registers without side effects: the byte is stored unchanged and 1 reports
// acceptance.
TEST_F(AluEngineTest, PlainIoWriteStoresAndAccepts) {
  EXPECT_EQ(PlainIoWrite(0x0010, 0x5A), 1u);
  EXPECT_EQ(ReadIO(0x0010), 0x5A);
}

TEST_F(AluEngineTest, TcntWriteIsRefusedAndLeavesTheCounter) {
  // The counter bytes are placed with WriteIO, past the handler under test, so that an accepted
  // $FF in either half would be visible.
  WriteIO(0x0084, 0x12);
  WriteIO(0x0085, 0x34);
  EXPECT_EQ(RefuseTcntWrite(0x0084, 0xFF), 0u);
  EXPECT_EQ(RefuseTcntWrite(0x0085, 0xFF), 0u);
  EXPECT_EQ(ReadIO(0x0084), 0x12);
  EXPECT_EQ(ReadIO(0x0085), 0x34);
  EXPECT_EQ(GetSimError(), "TCNT is read only");
}

}  // namespace

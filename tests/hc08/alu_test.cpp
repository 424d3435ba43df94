// The 6808 flag routines against the core's flag table: (routine, operands, CCR before) ->
// (result, CCR after). CCR bits: V $80, H $10, I $08, N $04, Z $02, C $01; $60 always set.
// The decimal adjust against every row of its table.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/engine_state.h"
#include "engine/registers.h"
#include "hc08/hc08_alu.h"

namespace {

// CMP has no entry of its own and is tested as kSub. kTest and kLoad16 stand for routines that
// only set flags.
enum class Op { kAdd, kAdc, kSub, kSbc, kAnd, kOr, kEor, kInc, kDec, kCom, kNeg, kAsr, kRor, kLsr,
                kLsl, kRol, kTest, kSub16, kLoad16 };

struct AluCase {
  const char* name;
  Op op;
  // Operands and result are wide enough for the 16-bit routines; a is 0 and unused where a routine
  // takes one operand.
  std::uint32_t a;
  std::uint32_t m;  // the operand of the one-operand routines
  std::uint8_t ccr;
  std::uint32_t result;
  std::uint8_t ccrAfter;
};

// $7F+$01 = $80 carries out of bit 3 (H), is negative (N) and overflows as a signed sum (V): $60 +
// $10 + $04 + $80 = $F4. For the shifts V is N xor C: LSR of $01 gives $00 with C and Z set and N
// clear, so V is set too and $64 becomes $E3.
const AluCase kCases[] = {
    {"ADD $7F+$01", Op::kAdd, 0x7F, 0x01, 0x60, 0x80, 0xF4},
    {"ADD $FF+$01", Op::kAdd, 0xFF, 0x01, 0x60, 0x00, 0x73},
    {"ADC with carry", Op::kAdc, 0xFF, 0x00, 0x61, 0x00, 0x73},
    {"SUB $00-$01", Op::kSub, 0x00, 0x01, 0x60, 0xFF, 0x65},
    {"SUB $80-$01", Op::kSub, 0x80, 0x01, 0x60, 0x7F, 0xE0},
    {"CMP equal", Op::kSub, 0x42, 0x42, 0xE1, 0x00, 0x62},
    {"SBC with carry", Op::kSbc, 0x10, 0x0F, 0x61, 0x00, 0x62},
    {"AND clears V keeps C", Op::kAnd, 0xF0, 0x80, 0xE1, 0x80, 0x65},
    {"ORA", Op::kOr, 0x00, 0x00, 0xE0, 0x00, 0x62},
    {"EOR", Op::kEor, 0x0F, 0xF0, 0x62, 0xFF, 0x64},
    {"INC $7F", Op::kInc, 0, 0x7F, 0x60, 0x80, 0xE4},
    {"INC $FF keeps C", Op::kInc, 0, 0xFF, 0x61, 0x00, 0x63},
    {"DEC $80", Op::kDec, 0, 0x80, 0x60, 0x7F, 0xE0},
    {"COM", Op::kCom, 0, 0x0F, 0xE0, 0xF0, 0x65},
    {"NEG $80", Op::kNeg, 0, 0x80, 0x60, 0x80, 0xE5},
    {"NEG $00", Op::kNeg, 0, 0x00, 0x61, 0x00, 0x62},
    {"LSR $01", Op::kLsr, 0, 0x01, 0x64, 0x00, 0xE3},
    {"ASR $81", Op::kAsr, 0, 0x81, 0x60, 0xC0, 0x65},
    {"ROR $01 with carry", Op::kRor, 0, 0x01, 0x61, 0x80, 0x65},
    {"LSL $40", Op::kLsl, 0, 0x40, 0x60, 0x80, 0xE4},
    {"ROL $80", Op::kRol, 0, 0x80, 0x60, 0x00, 0xE3},
    {"TST clears V", Op::kTest, 0, 0x00, 0xE0, 0x00, 0x62},
    {"CPHX $0000-$0001", Op::kSub16, 0x0000, 0x0001, 0x62, 0xFFFF, 0x65},
    {"CPHX $8000-$0001", Op::kSub16, 0x8000, 0x0001, 0x60, 0x7FFF, 0xE0},
    {"LDHX $8000", Op::kLoad16, 0, 0x8000, 0xE2, 0x8000, 0x64},
};

// The carry is not an argument: ADC, SBC, ROR and ROL take it from the CCR register, which must be
// loaded before this call. The 16-bit cases use the full operands, not the narrowed copies.
std::uint32_t Apply(const AluCase& c) {
  const auto a = static_cast<std::uint8_t>(c.a);
  const auto m = static_cast<std::uint8_t>(c.m);
  switch (c.op) {
    case Op::kAdd: return Hc08AluAdd8(a, m);
    case Op::kAdc: return Hc08AluAdc8(a, m);
    case Op::kSub: return Hc08AluSub8(a, m);
    case Op::kSbc: return Hc08AluSbc8(a, m);
    case Op::kAnd: return Hc08AluAnd8(a, m);
    case Op::kOr: return Hc08AluOr8(a, m);
    case Op::kEor: return Hc08AluEor8(a, m);
    case Op::kInc: return Hc08AluInc8(m);
    case Op::kDec: return Hc08AluDec8(m);
    case Op::kCom: return Hc08AluCom8(m);
    case Op::kNeg: return Hc08AluNeg8(m);
    case Op::kAsr: return Hc08AluAsr8(m);
    case Op::kRor: return Hc08AluRor8(m);
    case Op::kLsr: return Hc08AluLsr8(m);
    case Op::kLsl: return Hc08AluLsl8(m);
    case Op::kRol: return Hc08AluRol8(m);
    // The flag-only routines have their operand returned in place of a result, so the table can
    // check every row alike.
    case Op::kTest: Hc08FlagsTest8(m); return m;
    case Op::kSub16: return Hc08AluSub16(c.a, c.m);
    case Op::kLoad16: Hc08FlagsLoad16(c.m); return c.m;
  }
  return 0;
}

TEST(Hc08Alu, FlagTable) {
  for (const AluCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The reset comes before the CCR is loaded, so that it can't overwrite the row's starting
    // flags.
    ResetEngineState();
    SetRegCCR(c.ccr);
    EXPECT_EQ(Apply(c), c.result);
    EXPECT_EQ(GetRegCCR(), c.ccrAfter);
  }
}

// The rows of the decimal-adjust table: C and H before, the ranges of the high and low digits,
// the correction and whether C is set.
struct DaaRow {
  // The high digit stays in bits 7-4, so its limits read $90 or $F0 and are compared with A & $F0
  // unshifted.
  bool carry, half;
  std::uint8_t hiFrom, hiTo, loFrom, loTo;
  std::uint8_t correction;
  bool setsCarry;
};

// Rows with the same C and H do not overlap, so their order doesn't matter. With C already set,
// setsCarry is false because the carry is simply kept. Two valid decimal digits with C and H clear
// match no row and need no correction.
const DaaRow kDaaRows[] = {
    {false, false, 0x90, 0xF0, 0xA, 0xF, 0x66, true},
    {false, false, 0xA0, 0xF0, 0x0, 0x9, 0x60, true},
    {false, false, 0x00, 0x80, 0xA, 0xF, 0x06, false},
    {false, true, 0xA0, 0xF0, 0x0, 0x3, 0x66, true},
    {false, true, 0x00, 0x90, 0x0, 0x3, 0x06, false},
    {true, false, 0x00, 0x20, 0xA, 0xF, 0x66, false},
    {true, false, 0x00, 0x20, 0x0, 0x9, 0x60, false},
    {true, true, 0x00, 0x30, 0x0, 0x3, 0x66, false},
};

// Runs all 1024 combinations of A, C and H and works out the expected result from the table,
// independently of the routine's own code.
TEST(Hc08Alu, DecimalAdjustFollowsEveryRowAndAddsNothingOutside) {
  for (int flags = 0; flags < 4; ++flags) {
    const bool carry = (flags & 1) != 0;
    const bool half = (flags & 2) != 0;
    for (int a = 0; a < 256; ++a) {
      const std::uint8_t hi = a & 0xF0;
      const std::uint8_t lo = a & 0x0F;
      // These defaults stand when no row matches: A is then expected back unchanged, with C as it
      // was.
      std::uint8_t correction = 0;
      bool setsCarry = false;
      for (const DaaRow& row : kDaaRows) {
        if (row.carry == carry && row.half == half && hi >= row.hiFrom && hi <= row.hiTo &&
            lo >= row.loFrom && lo <= row.loTo) {
          correction = row.correction;
          setsCarry = row.setsCarry;
          break;
        }
      }
      // $60 supplies the two bits that always read as set; I, N, Z and V start clear.
      const std::uint8_t ccr = static_cast<std::uint8_t>(0x60 | (carry ? 1 : 0) | (half ? 0x10 : 0));
      const alu::Result r = alu08::DecimalAdjust(static_cast<std::uint8_t>(a), ccr);
      // The sum wraps at eight bits: $9A + $66 = $100 leaves $00, which must also set Z.
      const auto expected = static_cast<std::uint8_t>(a + correction);
      SCOPED_TRACE(testing::Message() << "A=" << a << " C=" << carry << " H=" << half);
      EXPECT_EQ(r.value, expected);
      // The adjustment can set C but must not clear it, since a carry from the addition before
      // belongs to the decimal result.
      EXPECT_EQ((r.ccr & alu08::kC) != 0, carry || setsCarry);
      EXPECT_EQ((r.ccr & alu08::kZ) != 0, expected == 0);
      EXPECT_EQ((r.ccr & alu08::kN) != 0, (expected & 0x80) != 0);
      EXPECT_EQ(r.ccr & (alu08::kH | alu08::kV | 0x68), ccr & (alu08::kH | alu08::kV | 0x68));
    }
  }
  // Two cases of the edge list: $9A gives $00 with C and Z; $0A gives $10, C clear.
  EXPECT_EQ(alu08::DecimalAdjust(0x9A, 0x60).ccr, 0x63);
  EXPECT_EQ(alu08::DecimalAdjust(0x0A, 0x60).value, 0x10u);
  // H set with a low digit above 3 lies outside the table: nothing is added.
  EXPECT_EQ(alu08::DecimalAdjust(0x15, 0x70).value, 0x15u);
}

}  // namespace

// The 6805 flag routines against the core's flag table: (routine, operands, CCR before) ->
// (result, CCR after). CCR bits: H $10, I $08, N $04, Z $02, C $01; bits 7..5 pass through.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/registers.h"
#include "hc05/hc05_alu.h"

namespace {

// One value for each routine that Apply can call; a new routine needs an enumerator, a case there
// and rows in the table.
enum class Op { kAdd, kAdc, kSub, kSbc, kAnd, kOr, kEor, kInc, kDec, kCom, kNeg, kAsr, kRor, kLsr,
                kLsl, kRol, kTest };

struct AluCase {
  const char* name;
  Op op;
  std::uint8_t a;
  std::uint8_t m;  // the operand of the one-byte routines
  std::uint8_t ccr;
  std::uint8_t result;
  std::uint8_t ccrAfter;
};

// In the first row $F + $1 carries out of bit 3 and sets H ($10), the result $80 sets N ($04), and
// nothing leaves bit 7, so $E0 becomes $F4. In "ROR $01 with carry" the old C enters bit 7 and bit
// 0 moves into C: result $80, CCR $E5. Rows that keep a flag start with it set, so a routine that
// wrongly cleared it would fail.
const AluCase kCases[] = {
    {"ADD $7F+$01 carries out of bit 3", Op::kAdd, 0x7F, 0x01, 0xE0, 0x80, 0xF4},
    {"ADD $7F+$01 sets no V on the 6805", Op::kAdd, 0x7F, 0x01, 0x00, 0x80, 0x14},
    {"ADD $FF+$01 wraps to zero", Op::kAdd, 0xFF, 0x01, 0xE0, 0x00, 0xF3},
    {"ADC $FF+$00 with carry", Op::kAdc, 0xFF, 0x00, 0xE1, 0x00, 0xF3},
    {"ADC $01+$01 with carry", Op::kAdc, 0x01, 0x01, 0xE1, 0x03, 0xE0},
    {"CMP $10-$20 borrows", Op::kSub, 0x10, 0x20, 0xE0, 0xF0, 0xE5},
    {"CMP equal operands", Op::kSub, 0x20, 0x20, 0xE1, 0x00, 0xE2},
    {"SUB keeps H", Op::kSub, 0x80, 0x01, 0xF0, 0x7F, 0xF0},
    {"SBC with carry", Op::kSbc, 0x00, 0x00, 0xE1, 0xFF, 0xE5},
    {"AND keeps C", Op::kAnd, 0xF0, 0x0F, 0xE1, 0x00, 0xE3},
    {"ORA", Op::kOr, 0x80, 0x01, 0xE2, 0x81, 0xE4},
    {"EOR", Op::kEor, 0xFF, 0xFF, 0xE4, 0x00, 0xE2},
    {"INC $7F", Op::kInc, 0, 0x7F, 0xE1, 0x80, 0xE5},
    {"INC $FF keeps C", Op::kInc, 0, 0xFF, 0xE0, 0x00, 0xE2},
    {"DEC $80", Op::kDec, 0, 0x80, 0xE4, 0x7F, 0xE0},
    {"DEC $01", Op::kDec, 0, 0x01, 0xE0, 0x00, 0xE2},
    {"COM $00 sets C", Op::kCom, 0, 0x00, 0xE0, 0xFF, 0xE5},
    {"NEG $00", Op::kNeg, 0, 0x00, 0xE1, 0x00, 0xE2},
    {"NEG $80", Op::kNeg, 0, 0x80, 0xE0, 0x80, 0xE5},
    {"ASR $81", Op::kAsr, 0, 0x81, 0xE0, 0xC0, 0xE5},
    {"ROR $01 with carry", Op::kRor, 0, 0x01, 0xE1, 0x80, 0xE5},
    {"LSR $01", Op::kLsr, 0, 0x01, 0xE4, 0x00, 0xE3},
    {"LSL $40 sets N from bit 6", Op::kLsl, 0, 0x40, 0xE1, 0x80, 0xE4},
    {"ROL $80", Op::kRol, 0, 0x80, 0xE0, 0x00, 0xE3},
    {"TST $00 keeps C and I", Op::kTest, 0, 0x00, 0xE9, 0x00, 0xEB},
};

// Two-operand routines take a and m; the others take m alone, which is why their rows leave a at
// 0. Carry is not an argument: ADC, SBC, ROR and ROL pick it up from the CCR, so that must be
// loaded before the call.
std::uint8_t Apply(const AluCase& c) {
  switch (c.op) {
    case Op::kAdd: return Hc05AluAdd8(c.a, c.m);
    case Op::kAdc: return Hc05AluAdc8(c.a, c.m);
    case Op::kSub: return Hc05AluSub8(c.a, c.m);
    case Op::kSbc: return Hc05AluSbc8(c.a, c.m);
    case Op::kAnd: return Hc05AluAnd8(c.a, c.m);
    case Op::kOr: return Hc05AluOr8(c.a, c.m);
    case Op::kEor: return Hc05AluEor8(c.a, c.m);
    case Op::kInc: return Hc05AluInc8(c.m);
    case Op::kDec: return Hc05AluDec8(c.m);
    case Op::kCom: return Hc05AluCom8(c.m);
    case Op::kNeg: return Hc05AluNeg8(c.m);
    case Op::kAsr: return Hc05AluAsr8(c.m);
    case Op::kRor: return Hc05AluRor8(c.m);
    case Op::kLsr: return Hc05AluLsr8(c.m);
    case Op::kLsl: return Hc05AluLsl8(c.m);
    case Op::kRol: return Hc05AluRol8(c.m);
    case Op::kTest: return Hc05FlagsTest8(c.m);
  }
  // Reached only for a value outside the enum. Without a default case a compiler can warn about an
  // enumerator that has no branch.
  return 0;
}

TEST(Hc05Alu, FlagTable) {
  for (const AluCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The reset has to come before SetRegCCR, or it could undo the row's starting flags. The CCR
    // is then read after Apply, since the flags are a side effect of the call.
    ResetEngineState();
    SetRegCCR(c.ccr);
    EXPECT_EQ(Apply(c), c.result);
    EXPECT_EQ(GetRegCCR(), c.ccrAfter);
  }
}

}  // namespace

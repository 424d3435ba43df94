// The arithmetic, flag and addressing routines that several CPU families share: the 6811 and the
// CPU12 compute their results and condition codes here (same CCR layout, same flag rules), all
// four cores fetch direct and extended addresses here, and several register maps install the two
// write handlers at the end.
//
// Each flag routine comes twice: a pure form in namespace alu that maps (operands, CCR) to
// (result, CCR) and touches nothing, and the form the executors call (AluAdd8 and so on), which
// reads CCR, applies the pure form and writes CCR back once through SetRegCCR, so the interrupt
// flag follows the I bit exactly as a flag-by-flag update would leave it.
#pragma once

#include <cstdint>

namespace alu {

// CCR bits of the 6811 and CPU12: S X H I N Z V C.
inline constexpr std::uint8_t kC = 0x01;
inline constexpr std::uint8_t kV = 0x02;
inline constexpr std::uint8_t kZ = 0x04;
inline constexpr std::uint8_t kN = 0x08;
inline constexpr std::uint8_t kI = 0x10;
inline constexpr std::uint8_t kH = 0x20;
inline constexpr std::uint8_t kX = 0x40;
inline constexpr std::uint8_t kS = 0x80;

struct Result {
  std::uint32_t value;  // 8 or 16 bits, as the routine's width
  std::uint8_t ccr;
};

namespace detail {
constexpr std::uint8_t With(std::uint8_t ccr, std::uint8_t bit, bool on) {
  return static_cast<std::uint8_t>(on ? (ccr | bit) : (ccr & ~bit));
}
constexpr bool Bit(std::uint32_t value, int n) { return ((value >> n) & 1u) != 0; }
// N and Z of an 8- or 16-bit result (top is its sign bit).
constexpr std::uint8_t WithNz(std::uint8_t ccr, std::uint32_t r, int top) {
  return With(With(ccr, kN, Bit(r, top)), kZ, r == 0);
}
// The carry, half-carry and overflow rules of an addition r = a + b (+ carry in).
constexpr std::uint8_t AddFlags(std::uint8_t ccr, std::uint32_t a, std::uint32_t b, std::uint32_t r,
                                int top) {
  const bool a7 = Bit(a, top), b7 = Bit(b, top), r7 = Bit(r, top);
  ccr = WithNz(ccr, r, top);
  ccr = With(ccr, kV, (a7 && b7 && !r7) || (!a7 && !b7 && r7));
  return With(ccr, kC, (a7 && b7) || (a7 && !r7) || (b7 && !r7));
}
constexpr std::uint8_t HalfCarry(std::uint8_t ccr, std::uint32_t a, std::uint32_t b,
                                 std::uint32_t r) {
  const bool a3 = Bit(a, 3), b3 = Bit(b, 3), r3 = Bit(r, 3);
  return With(ccr, kH, (a3 && b3) || (a3 && !r3) || (b3 && !r3));
}
// The borrow and overflow rules of a subtraction r = a - b (- carry in).
constexpr std::uint8_t SubFlags(std::uint8_t ccr, std::uint32_t a, std::uint32_t b, std::uint32_t r,
                                int top) {
  const bool a7 = Bit(a, top), b7 = Bit(b, top), r7 = Bit(r, top);
  ccr = WithNz(ccr, r, top);
  ccr = With(ccr, kV, (a7 && !b7 && !r7) || (!a7 && b7 && r7));
  return With(ccr, kC, (!a7 && b7) || (b7 && r7) || (r7 && !a7));
}
// Shifts and rotates: N and Z from the result, C as given, V = N xor C.
constexpr std::uint8_t ShiftFlags(std::uint8_t ccr, std::uint32_t r, bool carry) {
  ccr = WithNz(ccr, r, 7);
  ccr = With(ccr, kC, carry);
  return With(ccr, kV, Bit(r, 7) != carry);
}
constexpr std::uint8_t LogicFlags(std::uint8_t ccr, std::uint32_t r, int top) {
  return With(WithNz(ccr, r, top), kV, false);
}
}  // namespace detail

constexpr Result Add8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = (a + b) & 0xFFu;
  return {r, detail::HalfCarry(detail::AddFlags(ccr, a, b, r, 7), a, b, r)};
}
constexpr Result Adc8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = (a + b + (ccr & kC)) & 0xFFu;
  return {r, detail::HalfCarry(detail::AddFlags(ccr, a, b, r, 7), a, b, r)};
}
constexpr Result Sub8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = (a - b) & 0xFFu;
  return {r, detail::SubFlags(ccr, a, b, r, 7)};
}
constexpr Result Sbc8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = (a - b - (ccr & kC)) & 0xFFu;
  return {r, detail::SubFlags(ccr, a, b, r, 7)};
}
constexpr Result And8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = a & b;
  return {r, detail::LogicFlags(ccr, r, 7)};
}
constexpr Result Or8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = a | b;
  return {r, detail::LogicFlags(ccr, r, 7)};
}
constexpr Result Eor8(std::uint8_t a, std::uint8_t b, std::uint8_t ccr) {
  const std::uint32_t r = a ^ b;
  return {r, detail::LogicFlags(ccr, r, 7)};
}
constexpr Result Inc8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (a + 1u) & 0xFFu;
  return {r, detail::With(detail::WithNz(ccr, r, 7), kV, a == 0x7F)};
}
constexpr Result Dec8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (a - 1u) & 0xFFu;
  return {r, detail::With(detail::WithNz(ccr, r, 7), kV, a == 0x80)};
}
constexpr Result Com8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = 0xFFu - a;
  return {r, detail::With(detail::LogicFlags(ccr, r, 7), kC, true)};
}
constexpr Result Neg8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (0u - a) & 0xFFu;
  ccr = detail::With(detail::WithNz(ccr, r, 7), kV, r == 0x80);
  return {r, detail::With(ccr, kC, r != 0)};
}
constexpr Result Lsl8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (a << 1) & 0xFFu;
  return {r, detail::ShiftFlags(ccr, r, detail::Bit(a, 7))};
}
constexpr Result Rol8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = ((a << 1) | (ccr & kC)) & 0xFFu;
  return {r, detail::ShiftFlags(ccr, r, detail::Bit(a, 7))};
}
constexpr Result Asr8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (a >> 1) | (a & 0x80u);
  return {r, detail::ShiftFlags(ccr, r, detail::Bit(a, 0))};
}
constexpr Result Ror8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = (a >> 1) | ((ccr & kC) ? 0x80u : 0u);
  return {r, detail::ShiftFlags(ccr, r, detail::Bit(a, 0))};
}
constexpr Result Lsr8(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t r = a >> 1;
  return {r, detail::ShiftFlags(ccr, r, detail::Bit(a, 0))};  // N is 0, so V = C
}
constexpr Result Add16(std::uint32_t a, std::uint32_t b, std::uint8_t ccr) {
  a &= 0xFFFFu;
  b &= 0xFFFFu;
  const std::uint32_t r = (a + b) & 0xFFFFu;
  return {r, detail::AddFlags(ccr, a, b, r, 15)};
}
constexpr Result Sub16(std::uint32_t a, std::uint32_t b, std::uint8_t ccr) {
  a &= 0xFFFFu;
  b &= 0xFFFFu;
  const std::uint32_t r = (a - b) & 0xFFFFu;
  return {r, detail::SubFlags(ccr, a, b, r, 15)};
}
// Loads, stores and transfers: N and Z of the value moved, V cleared; value returned unchanged.
constexpr Result Load8(std::uint32_t d, std::uint8_t ccr) {
  return {d & 0xFFu, detail::LogicFlags(ccr, d & 0xFFu, 7)};
}
constexpr Result Load16(std::uint32_t d, std::uint8_t ccr) {
  return {d & 0xFFFFu, detail::LogicFlags(ccr, d & 0xFFFFu, 15)};
}

// Decimal adjust after a BCD addition (6811, CPU12 and 6808 table): the correction chosen from
// C, H and the two nibbles; N and Z of the result, C set where the table says, never cleared; H
// and V unchanged.
constexpr Result DecimalAdjust(std::uint8_t a, std::uint8_t ccr) {
  const std::uint32_t hi = a & 0xF0u;
  const std::uint32_t lo = a & 0x0Fu;
  const bool carry = (ccr & kC) != 0;
  const bool half = (ccr & kH) != 0;
  std::uint32_t correction = 0x00;
  bool setCarry = false;
  if (carry && half) {
    if (hi <= 0x30 && lo <= 3) correction = 0x66;
  } else if (carry) {
    if (hi <= 0x20) correction = lo >= 0xA ? 0x66 : 0x60;
  } else if (half) {
    if (hi >= 0xA0 && lo <= 3) {
      correction = 0x66;
      setCarry = true;
    } else if (hi <= 0x90 && lo <= 3) {
      correction = 0x06;
    }
  } else {
    if (hi >= 0x90 && lo >= 0xA) {
      correction = 0x66;
      setCarry = true;
    } else if (hi >= 0xA0 && lo <= 9) {
      correction = 0x60;
      setCarry = true;
    } else if (hi <= 0x80 && lo >= 0xA) {
      correction = 0x06;
    }
  }
  const std::uint32_t result = (a + correction) & 0xFFu;
  std::uint8_t out = detail::WithNz(ccr, result, 7);
  if (setCarry) out |= kC;
  return {result, out};
}

}  // namespace alu

// --- ALU routines on the register file: each returns the result and leaves the new flags in
// CCR (only the flags its rule names change). The caller stores the result.
std::uint8_t AluAdd8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluAdc8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluSub8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluSbc8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluAnd8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluOr8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluEor8(std::uint8_t a, std::uint8_t b);
std::uint8_t AluInc8(std::uint8_t a);
std::uint8_t AluDec8(std::uint8_t a);
std::uint8_t AluCom8(std::uint8_t a);
std::uint8_t AluNeg8(std::uint8_t a);
std::uint8_t AluLsl8(std::uint8_t a);
std::uint8_t AluRol8(std::uint8_t a);
std::uint8_t AluAsr8(std::uint8_t a);
std::uint8_t AluRor8(std::uint8_t a);
std::uint8_t AluLsr8(std::uint8_t a);
std::uint32_t AluAdd16(std::uint32_t a, std::uint32_t b);
std::uint32_t AluSub16(std::uint32_t a, std::uint32_t b);
void FlagsLoad8(std::uint32_t d);
void FlagsLoad16(std::uint32_t d);

// --- Address fetches of all four cores; the executor has charged its cycles already.
// One operand fetch; EAR = the byte ($0000 to $00FF); operand text "$%02X".
void FetchDirectAddress();
// Two operand fetches, high byte first; EAR = the word; operand text "$%04X".
void FetchExtendedAddress();

// --- Relative-offset tails of the test-and-branch instructions (taken: non-zero = branch).
// Fetches the offset, spends a null cycle, appends ",$%04X" of the target to the operand and
// branches when taken. Used by the 6808 BRSET, BRCLR and CBEQ and the 6811 BRSET and BRCLR.
void TrailingBranch(std::uint32_t taken);
// The same without the null cycle: 6808 DBNZ, CPU12 BRSET and BRCLR.
void TrailingBranchNoNullCycle(std::uint32_t taken);

// --- On-chip register write handlers installed by several register maps.
// Plain storage that keeps working as memory when unimplemented registers are refused.
std::uint32_t PlainIoWrite(std::uint32_t address, std::uint8_t value);
// The free-running counter bytes: nothing stored, SimError "TCNT is read only", result 0.
std::uint32_t RefuseTcntWrite(std::uint32_t address, std::uint8_t value);

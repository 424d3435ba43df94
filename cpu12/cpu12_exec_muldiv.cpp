#include "cpu12/cpu12_exec_muldiv.h"

#include <cstdint>

#include "cpu12/cpu12_operands.h"
#include "engine/tables.h"

namespace {

using alu::detail::With;
using cpu12::ReadWordAt;
using cpu12::WriteWordAt;

constexpr bool Bit(std::uint32_t value, int n) { return ((value >> n) & 1u) != 0; }

constexpr std::int32_t Signed16(std::uint32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

std::uint32_t DividendYD() { return (GetRegY() << 16) | GetRegD(); }

// A page-2 executor: its name, its cycles, no operand.
void Page2Inherent(const char* mnemonic, std::uint32_t cycles) {
  cpu12::Inherent(cycles);
  SetMnemonicText(mnemonic);
}

// emul and emuls: Y:D = product; N from bit 31, Z, C from bit 15.
void StoreProduct(std::uint32_t product) {
  std::uint8_t ccr = GetRegCCR();
  ccr = With(ccr, alu::kN, Bit(product, 31));
  ccr = With(ccr, alu::kZ, product == 0);
  ccr = With(ccr, alu::kC, Bit(product, 15));
  SetRegCCR(ccr);
  SetRegY(product >> 16);
  SetRegD(product & 0xFFFFu);
}

// A signed quotient that fits: Z when 0, else N from its sign; V and C cleared.
std::uint8_t SignedQuotientFlags(std::uint8_t ccr, std::int64_t quotient) {
  ccr = With(ccr, alu::kZ, quotient == 0);
  ccr = With(ccr, alu::kN, quotient < 0);
  return ccr;
}

// A zero divisor sets C and changes nothing else; the divides into X also leave X = $FFFF.
void RefuseZeroDivisor(std::uint8_t ccr) { SetRegCCR(With(ccr, alu::kC, true)); }
void RefuseZeroDivisorIntoX(std::uint8_t ccr) {
  RefuseZeroDivisor(ccr);
  SetRegX(0xFFFF);
}

// A signed divide that fits: its flags, the remainder into D and the quotient into the register.
void StoreSignedDivide(std::uint8_t ccr, std::int64_t quotient, std::int64_t remainder,
                       void (*setQuotient)(std::uint32_t)) {
  SetRegCCR(SignedQuotientFlags(ccr, quotient));
  SetRegD(static_cast<std::uint32_t>(remainder) & 0xFFFFu);
  setQuotient(static_cast<std::uint32_t>(quotient) & 0xFFFFu);
}

}  // namespace

// $12 MUL  C = bit 7 of the product
void Cpu12Mul() {
  cpu12::Inherent(3);
  const std::uint32_t product = GetRegA() * static_cast<std::uint32_t>(GetRegB());
  SetRegCCR(With(GetRegCCR(), alu::kC, Bit(product, 7)));
  SetRegD(product);
}

// $13 EMUL  N Z C
void Cpu12Emul() {
  cpu12::Inherent(3);
  StoreProduct(GetRegD() * GetRegY());
}

// $18 $13 EMULS  N Z C
void Cpu12Emuls() {
  Page2Inherent("emuls", 3);
  const std::int32_t product = Signed16(GetRegD()) * Signed16(GetRegY());
  StoreProduct(static_cast<std::uint32_t>(product));
}

// $11 EDIV  N Z V C; Y = Y:D / X, D = remainder
void Cpu12Ediv() {
  cpu12::Inherent(11);
  const std::uint32_t divisor = GetRegX();
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) return RefuseZeroDivisor(ccr);
  ccr = With(ccr, alu::kC, false);
  const std::uint32_t dividend = DividendYD();
  const std::uint32_t quotient = dividend / divisor;
  if (quotient > 0xFFFFu) {
    SetRegCCR(With(ccr, alu::kV, true));
    return;
  }
  ccr = With(ccr, alu::kV, false);
  ccr = With(ccr, alu::kZ, quotient == 0);
  ccr = With(ccr, alu::kN, Bit(quotient, 15));
  SetRegCCR(ccr);
  SetRegD(dividend % divisor);
  SetRegY(quotient);
}

// $18 $14 EDIVS  N Z V C; signed, quotient toward zero, remainder with the dividend's sign
void Cpu12Edivs() {
  Page2Inherent("edivs", 12);
  const std::int64_t divisor = Signed16(GetRegX());
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) return RefuseZeroDivisor(ccr);
  ccr = With(ccr, alu::kC, false);
  const std::int64_t dividend = static_cast<std::int32_t>(DividendYD());
  const std::int64_t quotient = dividend / divisor;
  if (quotient > 0x7FFF || quotient < -0x8000) {
    SetRegCCR(With(ccr, alu::kV, true));
    return;
  }
  ccr = With(ccr, alu::kV, false);
  StoreSignedDivide(ccr, quotient, dividend % divisor, &SetRegY);
}

// $18 $10 IDIV  Z V0 C; X = D / X, D = remainder; X = $FFFF on a zero divisor
void Cpu12Idiv() {
  Page2Inherent("idiv", 12);
  const std::uint32_t divisor = GetRegX();
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) return RefuseZeroDivisorIntoX(ccr);
  const std::uint32_t dividend = GetRegD();
  const std::uint32_t quotient = dividend / divisor;
  ccr = With(ccr, alu::kC, false);
  ccr = With(ccr, alu::kV, false);
  ccr = With(ccr, alu::kZ, quotient == 0);
  SetRegCCR(ccr);
  SetRegD(dividend % divisor);
  SetRegX(quotient);
}

// $18 $15 IDIVS  N Z V C; signed, quotient toward zero, remainder with the dividend's sign
void Cpu12Idivs() {
  Page2Inherent("idivs", 12);
  const std::int32_t divisor = Signed16(GetRegX());
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) return RefuseZeroDivisor(ccr);
  const std::int32_t dividend = Signed16(GetRegD());
  const std::int32_t quotient = dividend / divisor;  // only -$8000 / -1 leaves 16 bits
  ccr = With(ccr, alu::kC, false);
  ccr = With(ccr, alu::kV, quotient > 0x7FFF);
  StoreSignedDivide(ccr, quotient, dividend % divisor, &SetRegX);
}

// $18 $11 FDIV  Z V C; X = D:$0000 / X, D = remainder
void Cpu12Fdiv() {
  Page2Inherent("fdiv", 12);
  const std::uint32_t divisor = GetRegX();
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) return RefuseZeroDivisorIntoX(ccr);
  ccr = With(ccr, alu::kC, false);
  const std::uint32_t dividend = GetRegD();
  if (divisor <= dividend) {
    SetRegCCR(With(ccr, alu::kV, true));
    SetRegX(0xFFFF);
    return;
  }
  const std::uint32_t numerator = dividend << 16;
  const std::uint32_t quotient = numerator / divisor;
  ccr = With(ccr, alu::kV, false);
  ccr = With(ccr, alu::kZ, quotient == 0);
  SetRegCCR(ccr);
  SetRegD(numerator % divisor);
  SetRegX(quotient);
}

// $18 $12 EMACS ext  N Z V C; (M:M+3) = (M:M+3) + (X) * (Y), signed
void Cpu12EmacsExt() {
  Cpu12AddCycles(13);
  SetMnemonicText("emacs");
  FetchExtendedAddress();
  const std::uint32_t m = GetRegEAR();
  const std::uint32_t accumulator = (ReadWordAt(m) << 16) | ReadWordAt(m + 2);
  const std::int32_t multiplicand1 = Signed16(ReadWordAt(GetRegX()));
  const std::int32_t multiplicand2 = Signed16(ReadWordAt(GetRegY()));
  const auto product = static_cast<std::uint32_t>(multiplicand1 * multiplicand2);
  const std::uint32_t sum = accumulator + product;

  const bool a31 = Bit(accumulator, 31), p31 = Bit(product, 31), s31 = Bit(sum, 31);
  const bool a15 = Bit(accumulator, 15), p15 = Bit(product, 15), s15 = Bit(sum, 15);
  std::uint8_t ccr = GetRegCCR();
  ccr = With(ccr, alu::kN, s31);
  ccr = With(ccr, alu::kZ, sum == 0);
  ccr = With(ccr, alu::kV, a31 == p31 && s31 != a31);
  ccr = With(ccr, alu::kC, (a15 && p15) || (a15 && !s15) || (p15 && !s15));
  SetRegCCR(ccr);

  WriteWordAt(m, sum >> 16);
  WriteWordAt(m + 2, sum & 0xFFFFu);
}

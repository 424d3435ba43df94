#include "cpu12/cpu12_exec_minmax_fuzzy.h"

#include <algorithm>

#include "cpu12/cpu12_operands.h"
#include "engine/messages.h"
#include "engine/tables.h"

namespace {

using alu::detail::With;

bool Borrow() { return (GetRegCCR() & alu::kC) != 0; }

using cpu12::ReadByteAt;
using cpu12::ReadWordAt;
using cpu12::WriteByteAt;

void SetOverflowFlag(bool on) { SetRegCCR(With(GetRegCCR(), alu::kV, on)); }

// --- Min and max: compare the register with M, then the borrow decides -------------------------

enum class Keep { kMax, kMin };

// maxa, mina: A = the larger or the smaller.
void AccumulatorMinMax(const char* mnemonic, Keep keep) {
  SetMnemonicText(mnemonic);
  if (!Cpu12IndexedAddress(kCpu12ClassJsrMinMax)) return;
  const std::uint8_t m = cpu12::Read8();
  AluSub8(GetRegA(), m);
  if (Borrow() == (keep == Keep::kMax)) SetRegA(m);
}

// emaxd, emind: D = the larger or the smaller.
void DoubleMinMax(const char* mnemonic, Keep keep) {
  SetMnemonicText(mnemonic);
  if (!Cpu12IndexedAddress(kCpu12ClassJsrMinMax)) return;
  const std::uint32_t m = cpu12::Read16();
  AluSub16(GetRegD(), m);
  if (Borrow() == (keep == Keep::kMax)) SetRegD(m);
}

// maxm, minm: A is stored when it is to replace M (maxm also when the two are equal).
void MemoryMinMax(const char* mnemonic, Keep keep) {
  SetMnemonicText(mnemonic);
  if (!Cpu12IndexedAddress(kCpu12ClassMinMaxMemory)) return;
  const std::uint8_t m = cpu12::Read8();
  AluSub8(GetRegA(), m);
  if (Borrow() == (keep == Keep::kMin)) StoreUsingEar(GetRegA());
}

// emaxm, eminm: the same with D.
void DoubleMemoryMinMax(const char* mnemonic, Keep keep) {
  SetMnemonicText(mnemonic);
  if (!Cpu12IndexedAddress(kCpu12ClassMinMaxMemory)) return;
  const std::uint32_t m = cpu12::Read16();
  AluSub16(GetRegD(), m);
  if (Borrow() == (keep == Keep::kMin)) Store16UsingEar(static_cast<std::uint16_t>(GetRegD()));
}

// --- Rule evaluation --------------------------------------------------------------------------

// rev and revw walk the same list shape: antecedents, separator, consequents, separator, ...,
// end. They differ in the element width and in where an element's fuzzy variable lies.
struct RuleList {
  std::uint32_t separator;     // $FE or $FFFE
  std::uint32_t end;           // $FF or $FFFF
  std::uint32_t elementSize;   // 1 or 2
  std::uint32_t variableBase;  // rev: Y; revw: 0 (the elements are addresses)
  bool weighted;               // revw with C set
};

std::uint32_t ReadElement(const RuleList& list, std::uint32_t x) {
  return list.elementSize == 1 ? ReadByteAt(x) : ReadWordAt(x);
}

struct RuleResult {
  std::uint8_t a;
  std::uint32_t x;  // the address of the element that ended the list
  std::uint32_t y;  // revw: the running weight pointer
};

RuleResult EvaluateRules(const RuleList& list, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t startA = GetRegA();
  std::uint8_t min = startA;
  std::uint8_t a = startA;
  std::uint32_t element = ReadElement(list, x);
  if (element == list.end) return {a, x, y};
  for (;;) {
    if (HasSimError()) break;
    // Antecedents: the smallest input is the rule's strength.
    while (element < list.separator && !HasSimError()) {
      min = std::min(min, ReadByteAt(list.variableBase + element));
      Cpu12AddCycles(3);
      x += list.elementSize;
      element = ReadElement(list, x);
    }
    if (element != list.end) {
      x += list.elementSize;
      element = ReadElement(list, x);
    }
    SetOverflowFlag(true);
    if (list.weighted) {
      const std::uint32_t weight = ReadByteAt(y);
      y += 1;
      min = static_cast<std::uint8_t>(((weight + 1) * min) / 256);
    }
    // Consequents: each output keeps the larger of itself and the strength.
    while (element < list.separator && !HasSimError()) {
      const std::uint32_t output = list.variableBase + element;
      const std::uint8_t v = ReadByteAt(output);
      WriteByteAt(output, std::max(v, min));
      Cpu12AddCycles(3);
      x += list.elementSize;
      element = ReadElement(list, x);
    }
    SetOverflowFlag(false);
    min = 0xFF;
    a = 0xFF;
    if (element == list.end) break;
    x += list.elementSize;
    element = ReadElement(list, x);
    if (element == list.end) break;
  }
  return {a, x, y};
}

}  // namespace

std::uint32_t Cpu12Interpolate(std::uint32_t y1, std::uint32_t y2, std::uint8_t fraction,
                               std::uint32_t mask) {
  const std::int32_t difference = static_cast<std::int32_t>(y2) - static_cast<std::int32_t>(y1);
  // An arithmetic shift rounds toward minus infinity, as the instruction does.
  const std::int32_t step = (difference * fraction) >> 8;
  return (y1 + static_cast<std::uint32_t>(step)) & mask;
}

std::uint8_t Cpu12MembershipGrade(std::uint8_t input, std::uint8_t p1, std::uint8_t p2,
                                  std::uint8_t s1, std::uint8_t s2) {
  if (input < p1 || input > p2) return 0;
  std::uint32_t grade = 0xFF;
  if (s1 != 0) grade = std::min<std::uint32_t>(grade, (input - p1) * s1);
  if (s2 != 0) grade = std::min<std::uint32_t>(grade, (p2 - input) * s2);
  return static_cast<std::uint8_t>(grade);
}

// $18 $18 MAXA idx  N Z V C of A - M
void Cpu12MaxaIdx() { AccumulatorMinMax("maxa", Keep::kMax); }

// $18 $19 MINA idx  N Z V C of A - M
void Cpu12MinaIdx() { AccumulatorMinMax("mina", Keep::kMin); }

// $18 $1A EMAXD idx  N Z V C of D - M
void Cpu12EmaxdIdx() { DoubleMinMax("emaxd", Keep::kMax); }

// $18 $1B EMIND idx  N Z V C of D - M
void Cpu12EmindIdx() { DoubleMinMax("emind", Keep::kMin); }

// $18 $1C MAXM idx  N Z V C of A - M
void Cpu12MaxmIdx() { MemoryMinMax("maxm", Keep::kMax); }

// $18 $1D MINM idx  N Z V C of A - M
void Cpu12MinmIdx() { MemoryMinMax("minm", Keep::kMin); }

// $18 $1E EMAXM idx  N Z V C of D - M
void Cpu12EmaxmIdx() { DoubleMemoryMinMax("emaxm", Keep::kMax); }

// $18 $1F EMINM idx  N Z V C of D - M
void Cpu12EminmIdx() { DoubleMemoryMinMax("eminm", Keep::kMin); }

// $18 $3D TBL idx  N Z; A = interpolation between two table bytes by B / 256
void Cpu12TblIdx() {
  SetMnemonicText("tbl ");
  const std::uint8_t fraction = GetRegB();
  if (!Cpu12IndexedAddress(kCpu12ClassTbl)) return;
  const std::uint8_t y1 = cpu12::Read8();
  SetRegEAR(GetRegEAR() + 1);
  const std::uint8_t y2 = cpu12::Read8();
  const std::uint32_t result = Cpu12Interpolate(y1, y2, fraction, 0xFFu);
  std::uint8_t ccr = alu::detail::WithNz(GetRegCCR(), result, 7);
  SetRegCCR(ccr);
  SetRegA(static_cast<std::uint8_t>(result));
}

// $18 $3F ETBL idx  N Z; D = interpolation between two table words by B / 256
void Cpu12EtblIdx() {
  SetMnemonicText("etbl");
  const std::uint8_t fraction = GetRegB();
  if (!Cpu12IndexedAddress(kCpu12ClassEtbl)) return;
  const std::uint32_t y1 = cpu12::Read16();
  SetRegEAR(GetRegEAR() + 2);
  const std::uint32_t y2 = cpu12::Read16();
  const std::uint32_t result = Cpu12Interpolate(y1, y2, fraction, 0xFFFFu);
  SetRegCCR(alu::detail::WithNz(GetRegCCR(), result, 15));
  SetRegD(result);
}

// $01 MEM  no flags; (Y) = grade of A in the trapezoid at X; X = X + 4, Y = Y + 1
void Cpu12Mem() {
  cpu12::Inherent(5);
  const std::uint8_t input = GetRegA();
  const std::uint32_t x = GetRegX();
  const std::uint8_t p1 = ReadByteAt(x);
  const std::uint8_t p2 = ReadByteAt(x + 1);
  const std::uint8_t s1 = ReadByteAt(x + 2);
  const std::uint8_t s2 = ReadByteAt(x + 3);
  const std::uint32_t y = GetRegY();
  WriteByteAt(y, Cpu12MembershipGrade(input, p1, p2, s1, s2));
  SetRegX(x + 4);
  SetRegY(y + 1);
}

// $18 $3A REV  V; rules at X over the fuzzy variables at Y, A = $FF at the start
void Cpu12Rev() {
  cpu12::Inherent(4);
  SetMnemonicText("rev ");
  const RuleList list = {0xFE, 0xFF, 1, GetRegY(), false};
  const RuleResult result = EvaluateRules(list, GetRegX(), GetRegY());
  SetRegA(result.a);
  SetRegX(result.x + 1);
}

// $18 $3B REVW  V; rules of variable addresses at X, weights at Y when C is set
void Cpu12Revw() {
  cpu12::Inherent(4);
  SetMnemonicText("revw");
  const bool weighted = (GetRegCCR() & alu::kC) != 0;
  const RuleList list = {0xFFFE, 0xFFFF, 2, 0, weighted};
  const RuleResult result = EvaluateRules(list, GetRegX(), GetRegY());
  SetRegA(result.a);
  SetRegX(result.x + 2);
  // Y is left on the last weight read.
  if (weighted) SetRegY(result.y - 1);
}

// $18 $3C WAV  Z set; Y:D = sum of (X+i) x (Y+i), X = sum of (Y+i), over B pairs
void Cpu12Wav() {
  cpu12::Inherent(4);
  SetMnemonicText("wav ");
  const std::uint32_t x = GetRegX();
  const std::uint32_t y = GetRegY();
  std::uint32_t sumOfProducts = 0;
  std::uint32_t sumOfWeights = 0;
  for (std::uint32_t i = 0, n = GetRegB(); n != 0 && !HasSimError(); ++i, --n) {
    const std::uint8_t s = ReadByteAt(x + i);
    const std::uint8_t f = ReadByteAt(y + i);
    sumOfProducts += static_cast<std::uint32_t>(s) * f;
    sumOfWeights += f;
    Cpu12AddCycles(8);
  }
  SetRegY(sumOfProducts >> 16);
  SetRegD(sumOfProducts & 0xFFFFu);
  SetRegX(sumOfWeights & 0xFFFFu);
  SetRegCCR(GetRegCCR() | alu::kZ);
}

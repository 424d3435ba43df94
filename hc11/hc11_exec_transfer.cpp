#include "hc11/hc11_exec_transfer.h"

#include "hc11/hc11_operands.h"

using hc11::Inherent;
using hc11::Loaded8;
using hc11::CcrFromData;

// $1B ABA  H N Z V C
void Hc11Aba() {
  DummyPcFetch();
  Hc11AddCycles(2);
  SetOperandText("");
  SetRegA(AluAdd8(GetRegA(), GetRegB()));
}

// $11 CBA  N Z V C
void Hc11Cba() {
  Inherent(2);
  AluSub8(GetRegA(), GetRegB());
}

// $10 SBA  N Z V C
void Hc11Sba() {
  Inherent(2);
  SetRegA(AluSub8(GetRegA(), GetRegB()));
}

// $19 DAA  N Z C
void Hc11Daa() {
  // The correction follows C and H as they stand before the cycles are charged.
  const alu::Result adjusted = alu::DecimalAdjust(GetRegA(), GetRegCCR());
  Inherent(2);
  SetRegCCR(adjusted.ccr);
  SetRegA(static_cast<std::uint8_t>(adjusted.value));
}

// $16 TAB  N Z V
void Hc11Tab() {
  Inherent(2);
  SetRegB(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $17 TBA  N Z V
void Hc11Tba() {
  Inherent(2);
  SetRegA(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $06 TAP  all; X can be cleared, never set
void Hc11Tap() {
  Inherent(2);
  SetRegCCR(CcrFromData(GetRegCCR(), GetRegA()));
}

// $07 TPA  no flags
void Hc11Tpa() {
  Inherent(2);
  SetRegA(GetRegCCR());
}

// $30 TSX  no flags
void Hc11Tsx() {
  Hc11AddCycles(3);
  DummyPcFetch();
  DummySpRead();
  SetRegX(GetRegSP() + 1);
  SetOperandText("");
}

// $18 $30 TSY  no flags
void Hc11Tsy() {
  SetMnemonicText("tsy ");
  Hc11AddCycles(4);
  DummyPcFetch();
  DummySpRead();
  SetRegY(GetRegSP() + 1);
  SetOperandText("");
}

// $35 TXS  no flags
void Hc11Txs() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegSP(GetRegX() - 1);
  SetOperandText("");
}

// $18 $35 TYS  no flags
void Hc11Tys() {
  SetMnemonicText("tys ");
  Hc11AddCycles(4);
  DummyPcFetch();
  NullCycle();
  SetRegSP(GetRegY() - 1);
  SetOperandText("");
}

// $8F XGDX  no flags
void Hc11Xgdx() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  const std::uint32_t d = GetRegD();
  SetRegD(GetRegX());
  SetRegX(d);
  SetOperandText("");
}

// $18 $8F XGDY  no flags
void Hc11Xgdy() {
  SetMnemonicText("xgdy");
  Hc11AddCycles(4);
  DummyPcFetch();
  NullCycle();
  const std::uint32_t d = GetRegD();
  SetRegD(GetRegY());
  SetRegY(d);
  SetOperandText("");
}

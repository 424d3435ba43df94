#include "cpu12/cpu12_exec_arith.h"

#include "cpu12/cpu12_operands.h"

using cpu12::ApplyFlags;
using cpu12::Dir16;
using cpu12::Dir8;
using cpu12::Ext16;
using cpu12::Ext8;
using cpu12::Idx16;
using cpu12::Idx8;
using cpu12::Imm16;
using cpu12::Imm8;
using cpu12::Inherent;
using cpu12::Loaded8;

alu::Result Cpu12DecimalAdjust(std::uint8_t a, std::uint8_t ccr) {
  return alu::DecimalAdjust(a, ccr);
}

// $00 BGND  no flags; no background mode, so only its 5 cycles
void Cpu12Bgnd() { Inherent(5); }

// $18 $06 ABA  H N Z V C
void Cpu12Aba() {
  Inherent(2);
  SetMnemonicText("aba ");
  SetRegA(AluAdd8(GetRegA(), GetRegB()));
}

// $18 $17 CBA  N Z V C
void Cpu12Cba() {
  Inherent(2);
  SetMnemonicText("cba ");
  AluSub8(GetRegA(), GetRegB());
}

// $18 $07 DAA  N Z C (C only set)
void Cpu12Daa() {
  Inherent(3);
  SetMnemonicText("daa ");
  SetRegA(static_cast<std::uint8_t>(ApplyFlags(Cpu12DecimalAdjust(GetRegA(), GetRegCCR()))));
}

// $18 $16 SBA  N Z V C
void Cpu12Sba() {
  Inherent(2);
  SetMnemonicText("sba ");
  SetRegA(AluSub8(GetRegA(), GetRegB()));
}

// $18 $0E TAB  N Z V0
void Cpu12Tab() {
  Inherent(2);
  SetMnemonicText("tab ");
  SetRegB(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $18 $0F TBA  N Z V0
void Cpu12Tba() {
  Inherent(2);
  SetMnemonicText("tba ");
  SetRegA(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $10 ANDCC imm  every bit can be cleared, X and I included
void Cpu12AndccImm() {
  const std::uint8_t mask = Imm8(1);
  SetRegCCR(GetRegCCR() & mask);
}

// $14 ORCC imm  every bit but X can be set
void Cpu12OrccImm() {
  const std::uint8_t bits = Imm8(1) & static_cast<std::uint8_t>(~alu::kX);
  SetRegCCR(GetRegCCR() | bits);
}

// $8B ADDA imm  H N Z V C
void Cpu12AddaImm() { SetRegA(AluAdd8(GetRegA(), Imm8(1))); }

// $9B ADDA dir  H N Z V C
void Cpu12AddaDir() { SetRegA(AluAdd8(GetRegA(), Dir8(3))); }

// $BB ADDA ext  H N Z V C
void Cpu12AddaExt() { SetRegA(AluAdd8(GetRegA(), Ext8(3))); }

// $AB ADDA idx  H N Z V C
void Cpu12AddaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluAdd8(GetRegA(), m));
}

// $CB ADDB imm  H N Z V C
void Cpu12AddbImm() { SetRegB(AluAdd8(GetRegB(), Imm8(1))); }

// $DB ADDB dir  H N Z V C
void Cpu12AddbDir() { SetRegB(AluAdd8(GetRegB(), Dir8(3))); }

// $FB ADDB ext  H N Z V C
void Cpu12AddbExt() { SetRegB(AluAdd8(GetRegB(), Ext8(3))); }

// $EB ADDB idx  H N Z V C
void Cpu12AddbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluAdd8(GetRegB(), m));
}

// $89 ADCA imm  H N Z V C
void Cpu12AdcaImm() { SetRegA(AluAdc8(GetRegA(), Imm8(1))); }

// $99 ADCA dir  H N Z V C
void Cpu12AdcaDir() { SetRegA(AluAdc8(GetRegA(), Dir8(3))); }

// $B9 ADCA ext  H N Z V C
void Cpu12AdcaExt() { SetRegA(AluAdc8(GetRegA(), Ext8(3))); }

// $A9 ADCA idx  H N Z V C
void Cpu12AdcaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluAdc8(GetRegA(), m));
}

// $C9 ADCB imm  H N Z V C
void Cpu12AdcbImm() { SetRegB(AluAdc8(GetRegB(), Imm8(1))); }

// $D9 ADCB dir  H N Z V C
void Cpu12AdcbDir() { SetRegB(AluAdc8(GetRegB(), Dir8(3))); }

// $F9 ADCB ext  H N Z V C
void Cpu12AdcbExt() { SetRegB(AluAdc8(GetRegB(), Ext8(3))); }

// $E9 ADCB idx  H N Z V C
void Cpu12AdcbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluAdc8(GetRegB(), m));
}

// $C3 ADDD imm  N Z V C
void Cpu12AdddImm() { SetRegD(AluAdd16(GetRegD(), Imm16(2))); }

// $D3 ADDD dir  N Z V C
void Cpu12AdddDir() { SetRegD(AluAdd16(GetRegD(), Dir16(3))); }

// $F3 ADDD ext  N Z V C
void Cpu12AdddExt() { SetRegD(AluAdd16(GetRegD(), Ext16(3))); }

// $E3 ADDD idx  N Z V C
void Cpu12AdddIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) SetRegD(AluAdd16(GetRegD(), m));
}

// $80 SUBA imm  N Z V C
void Cpu12SubaImm() { SetRegA(AluSub8(GetRegA(), Imm8(1))); }

// $90 SUBA dir  N Z V C
void Cpu12SubaDir() { SetRegA(AluSub8(GetRegA(), Dir8(3))); }

// $B0 SUBA ext  N Z V C
void Cpu12SubaExt() { SetRegA(AluSub8(GetRegA(), Ext8(3))); }

// $A0 SUBA idx  N Z V C
void Cpu12SubaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluSub8(GetRegA(), m));
}

// $C0 SUBB imm  N Z V C
void Cpu12SubbImm() { SetRegB(AluSub8(GetRegB(), Imm8(1))); }

// $D0 SUBB dir  N Z V C
void Cpu12SubbDir() { SetRegB(AluSub8(GetRegB(), Dir8(3))); }

// $F0 SUBB ext  N Z V C
void Cpu12SubbExt() { SetRegB(AluSub8(GetRegB(), Ext8(3))); }

// $E0 SUBB idx  N Z V C
void Cpu12SubbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluSub8(GetRegB(), m));
}

// $82 SBCA imm  N Z V C
void Cpu12SbcaImm() { SetRegA(AluSbc8(GetRegA(), Imm8(1))); }

// $92 SBCA dir  N Z V C
void Cpu12SbcaDir() { SetRegA(AluSbc8(GetRegA(), Dir8(3))); }

// $B2 SBCA ext  N Z V C
void Cpu12SbcaExt() { SetRegA(AluSbc8(GetRegA(), Ext8(3))); }

// $A2 SBCA idx  N Z V C
void Cpu12SbcaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluSbc8(GetRegA(), m));
}

// $C2 SBCB imm  N Z V C
void Cpu12SbcbImm() { SetRegB(AluSbc8(GetRegB(), Imm8(1))); }

// $D2 SBCB dir  N Z V C
void Cpu12SbcbDir() { SetRegB(AluSbc8(GetRegB(), Dir8(3))); }

// $F2 SBCB ext  N Z V C
void Cpu12SbcbExt() { SetRegB(AluSbc8(GetRegB(), Ext8(3))); }

// $E2 SBCB idx  N Z V C
void Cpu12SbcbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluSbc8(GetRegB(), m));
}

// $83 SUBD imm  N Z V C
void Cpu12SubdImm() { SetRegD(AluSub16(GetRegD(), Imm16(2))); }

// $93 SUBD dir  N Z V C
void Cpu12SubdDir() { SetRegD(AluSub16(GetRegD(), Dir16(3))); }

// $B3 SUBD ext  N Z V C
void Cpu12SubdExt() { SetRegD(AluSub16(GetRegD(), Ext16(3))); }

// $A3 SUBD idx  N Z V C
void Cpu12SubdIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) SetRegD(AluSub16(GetRegD(), m));
}

// $84 ANDA imm  N Z V0
void Cpu12AndaImm() { SetRegA(AluAnd8(GetRegA(), Imm8(1))); }

// $94 ANDA dir  N Z V0
void Cpu12AndaDir() { SetRegA(AluAnd8(GetRegA(), Dir8(3))); }

// $B4 ANDA ext  N Z V0
void Cpu12AndaExt() { SetRegA(AluAnd8(GetRegA(), Ext8(3))); }

// $A4 ANDA idx  N Z V0
void Cpu12AndaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluAnd8(GetRegA(), m));
}

// $C4 ANDB imm  N Z V0
void Cpu12AndbImm() { SetRegB(AluAnd8(GetRegB(), Imm8(1))); }

// $D4 ANDB dir  N Z V0
void Cpu12AndbDir() { SetRegB(AluAnd8(GetRegB(), Dir8(3))); }

// $F4 ANDB ext  N Z V0
void Cpu12AndbExt() { SetRegB(AluAnd8(GetRegB(), Ext8(3))); }

// $E4 ANDB idx  N Z V0
void Cpu12AndbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluAnd8(GetRegB(), m));
}

// $85 BITA imm  N Z V0
void Cpu12BitaImm() { AluAnd8(GetRegA(), Imm8(1)); }

// $95 BITA dir  N Z V0
void Cpu12BitaDir() { AluAnd8(GetRegA(), Dir8(3)); }

// $B5 BITA ext  N Z V0
void Cpu12BitaExt() { AluAnd8(GetRegA(), Ext8(3)); }

// $A5 BITA idx  N Z V0
void Cpu12BitaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) AluAnd8(GetRegA(), m);
}

// $C5 BITB imm  N Z V0
void Cpu12BitbImm() { AluAnd8(GetRegB(), Imm8(1)); }

// $D5 BITB dir  N Z V0
void Cpu12BitbDir() { AluAnd8(GetRegB(), Dir8(3)); }

// $F5 BITB ext  N Z V0
void Cpu12BitbExt() { AluAnd8(GetRegB(), Ext8(3)); }

// $E5 BITB idx  N Z V0
void Cpu12BitbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) AluAnd8(GetRegB(), m);
}

// $88 EORA imm  N Z V0
void Cpu12EoraImm() { SetRegA(AluEor8(GetRegA(), Imm8(1))); }

// $98 EORA dir  N Z V0
void Cpu12EoraDir() { SetRegA(AluEor8(GetRegA(), Dir8(3))); }

// $B8 EORA ext  N Z V0
void Cpu12EoraExt() { SetRegA(AluEor8(GetRegA(), Ext8(3))); }

// $A8 EORA idx  N Z V0
void Cpu12EoraIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluEor8(GetRegA(), m));
}

// $C8 EORB imm  N Z V0
void Cpu12EorbImm() { SetRegB(AluEor8(GetRegB(), Imm8(1))); }

// $D8 EORB dir  N Z V0
void Cpu12EorbDir() { SetRegB(AluEor8(GetRegB(), Dir8(3))); }

// $F8 EORB ext  N Z V0
void Cpu12EorbExt() { SetRegB(AluEor8(GetRegB(), Ext8(3))); }

// $E8 EORB idx  N Z V0
void Cpu12EorbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluEor8(GetRegB(), m));
}

// $8A ORAA imm  N Z V0
void Cpu12OraaImm() { SetRegA(AluOr8(GetRegA(), Imm8(1))); }

// $9A ORAA dir  N Z V0
void Cpu12OraaDir() { SetRegA(AluOr8(GetRegA(), Dir8(3))); }

// $BA ORAA ext  N Z V0
void Cpu12OraaExt() { SetRegA(AluOr8(GetRegA(), Ext8(3))); }

// $AA ORAA idx  N Z V0
void Cpu12OraaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(AluOr8(GetRegA(), m));
}

// $CA ORAB imm  N Z V0
void Cpu12OrabImm() { SetRegB(AluOr8(GetRegB(), Imm8(1))); }

// $DA ORAB dir  N Z V0
void Cpu12OrabDir() { SetRegB(AluOr8(GetRegB(), Dir8(3))); }

// $FA ORAB ext  N Z V0
void Cpu12OrabExt() { SetRegB(AluOr8(GetRegB(), Ext8(3))); }

// $EA ORAB idx  N Z V0
void Cpu12OrabIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(AluOr8(GetRegB(), m));
}

// $81 CMPA imm  N Z V C
void Cpu12CmpaImm() { AluSub8(GetRegA(), Imm8(1)); }

// $91 CMPA dir  N Z V C
void Cpu12CmpaDir() { AluSub8(GetRegA(), Dir8(3)); }

// $B1 CMPA ext  N Z V C
void Cpu12CmpaExt() { AluSub8(GetRegA(), Ext8(3)); }

// $A1 CMPA idx  N Z V C
void Cpu12CmpaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) AluSub8(GetRegA(), m);
}

// $C1 CMPB imm  N Z V C
void Cpu12CmpbImm() { AluSub8(GetRegB(), Imm8(1)); }

// $D1 CMPB dir  N Z V C
void Cpu12CmpbDir() { AluSub8(GetRegB(), Dir8(3)); }

// $F1 CMPB ext  N Z V C
void Cpu12CmpbExt() { AluSub8(GetRegB(), Ext8(3)); }

// $E1 CMPB idx  N Z V C
void Cpu12CmpbIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) AluSub8(GetRegB(), m);
}

// $8C CPD imm  N Z V C
void Cpu12CpdImm() { AluSub16(GetRegD(), Imm16(2)); }

// $9C CPD dir  N Z V C
void Cpu12CpdDir() { AluSub16(GetRegD(), Dir16(3)); }

// $BC CPD ext  N Z V C
void Cpu12CpdExt() { AluSub16(GetRegD(), Ext16(3)); }

// $AC CPD idx  N Z V C
void Cpu12CpdIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) AluSub16(GetRegD(), m);
}

// $8E CPX imm  N Z V C
void Cpu12CpxImm() { AluSub16(GetRegX(), Imm16(2)); }

// $9E CPX dir  N Z V C
void Cpu12CpxDir() { AluSub16(GetRegX(), Dir16(3)); }

// $BE CPX ext  N Z V C
void Cpu12CpxExt() { AluSub16(GetRegX(), Ext16(3)); }

// $AE CPX idx  N Z V C
void Cpu12CpxIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) AluSub16(GetRegX(), m);
}

// $8D CPY imm  N Z V C
void Cpu12CpyImm() { AluSub16(GetRegY(), Imm16(2)); }

// $9D CPY dir  N Z V C
void Cpu12CpyDir() { AluSub16(GetRegY(), Dir16(3)); }

// $BD CPY ext  N Z V C
void Cpu12CpyExt() { AluSub16(GetRegY(), Ext16(3)); }

// $AD CPY idx  N Z V C
void Cpu12CpyIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) AluSub16(GetRegY(), m);
}

// $8F CPS imm  N Z V C
void Cpu12CpsImm() { AluSub16(GetRegSP(), Imm16(2)); }

// $9F CPS dir  N Z V C
void Cpu12CpsDir() { AluSub16(GetRegSP(), Dir16(3)); }

// $BF CPS ext  N Z V C
void Cpu12CpsExt() { AluSub16(GetRegSP(), Ext16(3)); }

// $AF CPS idx  N Z V C
void Cpu12CpsIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) AluSub16(GetRegSP(), m);
}

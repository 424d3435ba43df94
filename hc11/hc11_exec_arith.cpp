#include "hc11/hc11_exec_arith.h"

#include "hc11/hc11_operands.h"

using hc11::Dir;
using hc11::Ext;
using hc11::Imm16;
using hc11::Imm8;
using hc11::IndX;
using hc11::IndY;
using hc11::Read16;
using hc11::Read8;

// $8B ADDA imm  H N Z V C
void Hc11AddaImm() {
  SetRegA(AluAdd8(GetRegA(), Imm8(2)));
}

// $9B ADDA dir  H N Z V C
void Hc11AddaDir() {
  Dir(3);
  SetRegA(AluAdd8(GetRegA(), Read8()));
}

// $BB ADDA ext  H N Z V C
void Hc11AddaExt() {
  Ext(4);
  SetRegA(AluAdd8(GetRegA(), Read8()));
}

// $AB ADDA ind,X  H N Z V C
void Hc11AddaIndX() {
  IndX(0);
  SetRegA(AluAdd8(GetRegA(), Read8()));
}

// $18 $AB ADDA ind,Y  H N Z V C
void Hc11AddaIndY() {
  SetMnemonicText("adda");
  IndY(0);
  SetRegA(AluAdd8(GetRegA(), Read8()));
}

// $CB ADDB imm  H N Z V C
void Hc11AddbImm() {
  SetRegB(AluAdd8(GetRegB(), Imm8(2)));
}

// $DB ADDB dir  H N Z V C
void Hc11AddbDir() {
  Dir(3);
  SetRegB(AluAdd8(GetRegB(), Read8()));
}

// $FB ADDB ext  H N Z V C
void Hc11AddbExt() {
  Ext(4);
  SetRegB(AluAdd8(GetRegB(), Read8()));
}

// $EB ADDB ind,X  H N Z V C
void Hc11AddbIndX() {
  IndX(0);
  SetRegB(AluAdd8(GetRegB(), Read8()));
}

// $18 $EB ADDB ind,Y  H N Z V C
void Hc11AddbIndY() {
  SetMnemonicText("addb");
  IndY(0);
  SetRegB(AluAdd8(GetRegB(), Read8()));
}

// $89 ADCA imm  H N Z V C
void Hc11AdcaImm() {
  SetRegA(AluAdc8(GetRegA(), Imm8(2)));
}

// $99 ADCA dir  H N Z V C
void Hc11AdcaDir() {
  Dir(3);
  SetRegA(AluAdc8(GetRegA(), Read8()));
}

// $B9 ADCA ext  H N Z V C
void Hc11AdcaExt() {
  Ext(4);
  SetRegA(AluAdc8(GetRegA(), Read8()));
}

// $A9 ADCA ind,X  H N Z V C
void Hc11AdcaIndX() {
  IndX(0);
  SetRegA(AluAdc8(GetRegA(), Read8()));
}

// $18 $A9 ADCA ind,Y  H N Z V C
void Hc11AdcaIndY() {
  SetMnemonicText("adca");
  IndY(0);
  SetRegA(AluAdc8(GetRegA(), Read8()));
}

// $C9 ADCB imm  H N Z V C
void Hc11AdcbImm() {
  SetRegB(AluAdc8(GetRegB(), Imm8(2)));
}

// $D9 ADCB dir  H N Z V C
void Hc11AdcbDir() {
  Dir(3);
  SetRegB(AluAdc8(GetRegB(), Read8()));
}

// $F9 ADCB ext  H N Z V C
void Hc11AdcbExt() {
  Ext(4);
  SetRegB(AluAdc8(GetRegB(), Read8()));
}

// $E9 ADCB ind,X  H N Z V C
void Hc11AdcbIndX() {
  IndX(0);
  SetRegB(AluAdc8(GetRegB(), Read8()));
}

// $18 $E9 ADCB ind,Y  H N Z V C
void Hc11AdcbIndY() {
  SetMnemonicText("adcb");
  IndY(0);
  SetRegB(AluAdc8(GetRegB(), Read8()));
}

// $84 ANDA imm  N Z V
void Hc11AndaImm() {
  SetRegA(AluAnd8(GetRegA(), Imm8(2)));
}

// $94 ANDA dir  N Z V
void Hc11AndaDir() {
  Dir(3);
  SetRegA(AluAnd8(GetRegA(), Read8()));
}

// $B4 ANDA ext  N Z V
void Hc11AndaExt() {
  Ext(4);
  SetRegA(AluAnd8(GetRegA(), Read8()));
}

// $A4 ANDA ind,X  N Z V
void Hc11AndaIndX() {
  IndX(0);
  SetRegA(AluAnd8(GetRegA(), Read8()));
}

// $18 $A4 ANDA ind,Y  N Z V
void Hc11AndaIndY() {
  SetMnemonicText("anda");
  IndY(0);
  SetRegA(AluAnd8(GetRegA(), Read8()));
}

// $C4 ANDB imm  N Z V
void Hc11AndbImm() {
  SetRegB(AluAnd8(GetRegB(), Imm8(2)));
}

// $D4 ANDB dir  N Z V
void Hc11AndbDir() {
  Dir(3);
  SetRegB(AluAnd8(GetRegB(), Read8()));
}

// $F4 ANDB ext  N Z V
void Hc11AndbExt() {
  Ext(4);
  SetRegB(AluAnd8(GetRegB(), Read8()));
}

// $E4 ANDB ind,X  N Z V
void Hc11AndbIndX() {
  IndX(0);
  SetRegB(AluAnd8(GetRegB(), Read8()));
}

// $18 $E4 ANDB ind,Y  N Z V
void Hc11AndbIndY() {
  SetMnemonicText("andb");
  IndY(0);
  SetRegB(AluAnd8(GetRegB(), Read8()));
}

// $85 BITA imm  N Z V
void Hc11BitaImm() {
  AluAnd8(GetRegA(), Imm8(2));
}

// $95 BITA dir  N Z V
void Hc11BitaDir() {
  Dir(3);
  AluAnd8(GetRegA(), Read8());
}

// $B5 BITA ext  N Z V
void Hc11BitaExt() {
  Ext(4);
  AluAnd8(GetRegA(), Read8());
}

// $A5 BITA ind,X  N Z V
void Hc11BitaIndX() {
  IndX(0);
  AluAnd8(GetRegA(), Read8());
}

// $18 $A5 BITA ind,Y  N Z V
void Hc11BitaIndY() {
  SetMnemonicText("bita");
  IndY(0);
  AluAnd8(GetRegA(), Read8());
}

// $C5 BITB imm  N Z V
void Hc11BitbImm() {
  AluAnd8(GetRegB(), Imm8(2));
}

// $D5 BITB dir  N Z V
void Hc11BitbDir() {
  Dir(3);
  AluAnd8(GetRegB(), Read8());
}

// $F5 BITB ext  N Z V
void Hc11BitbExt() {
  Ext(4);
  AluAnd8(GetRegB(), Read8());
}

// $E5 BITB ind,X  N Z V
void Hc11BitbIndX() {
  IndX(0);
  AluAnd8(GetRegB(), Read8());
}

// $18 $E5 BITB ind,Y  N Z V
void Hc11BitbIndY() {
  SetMnemonicText("bitb");
  IndY(0);
  AluAnd8(GetRegB(), Read8());
}

// $88 EORA imm  N Z V
void Hc11EoraImm() {
  SetRegA(AluEor8(GetRegA(), Imm8(2)));
}

// $98 EORA dir  N Z V
void Hc11EoraDir() {
  Dir(3);
  SetRegA(AluEor8(GetRegA(), Read8()));
}

// $B8 EORA ext  N Z V
void Hc11EoraExt() {
  Ext(4);
  SetRegA(AluEor8(GetRegA(), Read8()));
}

// $A8 EORA ind,X  N Z V
void Hc11EoraIndX() {
  IndX(0);
  SetRegA(AluEor8(GetRegA(), Read8()));
}

// $18 $A8 EORA ind,Y  N Z V
void Hc11EoraIndY() {
  SetMnemonicText("eora");
  IndY(0);
  SetRegA(AluEor8(GetRegA(), Read8()));
}

// $C8 EORB imm  N Z V
void Hc11EorbImm() {
  SetRegB(AluEor8(GetRegB(), Imm8(2)));
}

// $D8 EORB dir  N Z V
void Hc11EorbDir() {
  Dir(3);
  SetRegB(AluEor8(GetRegB(), Read8()));
}

// $F8 EORB ext  N Z V
void Hc11EorbExt() {
  Ext(4);
  SetRegB(AluEor8(GetRegB(), Read8()));
}

// $E8 EORB ind,X  N Z V
void Hc11EorbIndX() {
  IndX(0);
  SetRegB(AluEor8(GetRegB(), Read8()));
}

// $18 $E8 EORB ind,Y  N Z V
void Hc11EorbIndY() {
  SetMnemonicText("eorb");
  IndY(0);
  SetRegB(AluEor8(GetRegB(), Read8()));
}

// $8A ORAA imm  N Z V
void Hc11OraaImm() {
  SetRegA(AluOr8(GetRegA(), Imm8(2)));
}

// $9A ORAA dir  N Z V
void Hc11OraaDir() {
  Dir(3);
  SetRegA(AluOr8(GetRegA(), Read8()));
}

// $BA ORAA ext  N Z V
void Hc11OraaExt() {
  Ext(4);
  SetRegA(AluOr8(GetRegA(), Read8()));
}

// $AA ORAA ind,X  N Z V
void Hc11OraaIndX() {
  IndX(0);
  SetRegA(AluOr8(GetRegA(), Read8()));
}

// $18 $AA ORAA ind,Y  N Z V
void Hc11OraaIndY() {
  SetMnemonicText("oraa");
  IndY(0);
  SetRegA(AluOr8(GetRegA(), Read8()));
}

// $CA ORAB imm  N Z V
void Hc11OrabImm() {
  SetRegB(AluOr8(GetRegB(), Imm8(2)));
}

// $DA ORAB dir  N Z V
void Hc11OrabDir() {
  Dir(3);
  SetRegB(AluOr8(GetRegB(), Read8()));
}

// $FA ORAB ext  N Z V
void Hc11OrabExt() {
  Ext(4);
  SetRegB(AluOr8(GetRegB(), Read8()));
}

// $EA ORAB ind,X  N Z V
void Hc11OrabIndX() {
  IndX(0);
  SetRegB(AluOr8(GetRegB(), Read8()));
}

// $18 $EA ORAB ind,Y  N Z V
void Hc11OrabIndY() {
  SetMnemonicText("orab");
  IndY(0);
  SetRegB(AluOr8(GetRegB(), Read8()));
}

// $80 SUBA imm  N Z V C
void Hc11SubaImm() {
  SetRegA(AluSub8(GetRegA(), Imm8(2)));
}

// $90 SUBA dir  N Z V C
void Hc11SubaDir() {
  Dir(3);
  SetRegA(AluSub8(GetRegA(), Read8()));
}

// $B0 SUBA ext  N Z V C
void Hc11SubaExt() {
  Ext(4);
  SetRegA(AluSub8(GetRegA(), Read8()));
}

// $A0 SUBA ind,X  N Z V C
void Hc11SubaIndX() {
  IndX(0);
  SetRegA(AluSub8(GetRegA(), Read8()));
}

// $18 $A0 SUBA ind,Y  N Z V C
void Hc11SubaIndY() {
  SetMnemonicText("suba");
  IndY(0);
  SetRegA(AluSub8(GetRegA(), Read8()));
}

// $C0 SUBB imm  N Z V C
void Hc11SubbImm() {
  SetRegB(AluSub8(GetRegB(), Imm8(2)));
}

// $D0 SUBB dir  N Z V C
void Hc11SubbDir() {
  Dir(3);
  SetRegB(AluSub8(GetRegB(), Read8()));
}

// $F0 SUBB ext  N Z V C
void Hc11SubbExt() {
  Ext(4);
  SetRegB(AluSub8(GetRegB(), Read8()));
}

// $E0 SUBB ind,X  N Z V C
void Hc11SubbIndX() {
  IndX(0);
  SetRegB(AluSub8(GetRegB(), Read8()));
}

// $18 $E0 SUBB ind,Y  N Z V C
void Hc11SubbIndY() {
  SetMnemonicText("subb");
  IndY(0);
  SetRegB(AluSub8(GetRegB(), Read8()));
}

// $82 SBCA imm  N Z V C
void Hc11SbcaImm() {
  SetRegA(AluSbc8(GetRegA(), Imm8(2)));
}

// $92 SBCA dir  N Z V C
void Hc11SbcaDir() {
  Dir(3);
  SetRegA(AluSbc8(GetRegA(), Read8()));
}

// $B2 SBCA ext  N Z V C
void Hc11SbcaExt() {
  Ext(4);
  SetRegA(AluSbc8(GetRegA(), Read8()));
}

// $A2 SBCA ind,X  N Z V C
void Hc11SbcaIndX() {
  IndX(0);
  SetRegA(AluSbc8(GetRegA(), Read8()));
}

// $18 $A2 SBCA ind,Y  N Z V C
void Hc11SbcaIndY() {
  SetMnemonicText("sbca");
  IndY(0);
  SetRegA(AluSbc8(GetRegA(), Read8()));
}

// $C2 SBCB imm  N Z V C
void Hc11SbcbImm() {
  SetRegB(AluSbc8(GetRegB(), Imm8(2)));
}

// $D2 SBCB dir  N Z V C
void Hc11SbcbDir() {
  Dir(3);
  SetRegB(AluSbc8(GetRegB(), Read8()));
}

// $F2 SBCB ext  N Z V C
void Hc11SbcbExt() {
  Ext(4);
  SetRegB(AluSbc8(GetRegB(), Read8()));
}

// $E2 SBCB ind,X  N Z V C
void Hc11SbcbIndX() {
  IndX(0);
  SetRegB(AluSbc8(GetRegB(), Read8()));
}

// $18 $E2 SBCB ind,Y  N Z V C
void Hc11SbcbIndY() {
  SetMnemonicText("sbcb");
  IndY(0);
  SetRegB(AluSbc8(GetRegB(), Read8()));
}

// $81 CMPA imm  N Z V C
void Hc11CmpaImm() {
  AluSub8(GetRegA(), Imm8(2));
}

// $91 CMPA dir  N Z V C
void Hc11CmpaDir() {
  Dir(3);
  AluSub8(GetRegA(), Read8());
}

// $B1 CMPA ext  N Z V C
void Hc11CmpaExt() {
  Ext(4);
  AluSub8(GetRegA(), Read8());
}

// $A1 CMPA ind,X  N Z V C
void Hc11CmpaIndX() {
  IndX(0);
  AluSub8(GetRegA(), Read8());
}

// $18 $A1 CMPA ind,Y  N Z V C
void Hc11CmpaIndY() {
  SetMnemonicText("cmpa");
  IndY(0);
  AluSub8(GetRegA(), Read8());
}

// $C1 CMPB imm  N Z V C
void Hc11CmpbImm() {
  AluSub8(GetRegB(), Imm8(2));
}

// $D1 CMPB dir  N Z V C
void Hc11CmpbDir() {
  Dir(3);
  AluSub8(GetRegB(), Read8());
}

// $F1 CMPB ext  N Z V C
void Hc11CmpbExt() {
  Ext(4);
  AluSub8(GetRegB(), Read8());
}

// $E1 CMPB ind,X  N Z V C
void Hc11CmpbIndX() {
  IndX(0);
  AluSub8(GetRegB(), Read8());
}

// $18 $E1 CMPB ind,Y  N Z V C
void Hc11CmpbIndY() {
  SetMnemonicText("cmpb");
  IndY(0);
  AluSub8(GetRegB(), Read8());
}

// $C3 ADDD imm  N Z V C
void Hc11AdddImm() {
  const std::uint32_t m = Imm16(4);
  NullCycle();
  SetRegD(AluAdd16(GetRegD(), m));
}

// $D3 ADDD dir  N Z V C
void Hc11AdddDir() {
  Dir(5);
  const std::uint32_t m = Read16();
  NullCycle();
  SetRegD(AluAdd16(GetRegD(), m));
}

// $F3 ADDD ext  N Z V C
void Hc11AdddExt() {
  Ext(6);
  const std::uint32_t m = Read16();
  NullCycle();
  SetRegD(AluAdd16(GetRegD(), m));
}

// $E3 ADDD ind,X  N Z V C
void Hc11AdddIndX() {
  IndX(2);
  const std::uint32_t m = Read16();
  NullCycle();
  SetRegD(AluAdd16(GetRegD(), m));
}

// $18 $E3 ADDD ind,Y  N Z V C
void Hc11AdddIndY() {
  SetMnemonicText("addd");
  IndY(2);
  const std::uint32_t m = Read16();
  NullCycle();
  SetRegD(AluAdd16(GetRegD(), m));
}

// $83 SUBD imm  N Z V C
void Hc11SubdImm() {
  const std::uint32_t m = Imm16(4);
  SetRegD(AluSub16(GetRegD(), m));
}

// $93 SUBD dir  N Z V C
void Hc11SubdDir() {
  Dir(5);
  const std::uint32_t m = Read16();
  SetRegD(AluSub16(GetRegD(), m));
}

// $B3 SUBD ext  N Z V C
void Hc11SubdExt() {
  Ext(6);
  const std::uint32_t m = Read16();
  SetRegD(AluSub16(GetRegD(), m));
}

// $A3 SUBD ind,X  N Z V C
void Hc11SubdIndX() {
  IndX(2);
  const std::uint32_t m = Read16();
  SetRegD(AluSub16(GetRegD(), m));
}

// $18 $A3 SUBD ind,Y  N Z V C
void Hc11SubdIndY() {
  SetMnemonicText("subd");
  IndY(2);
  const std::uint32_t m = Read16();
  SetRegD(AluSub16(GetRegD(), m));
}

// $1A $83 CPD imm  N Z V C
void Hc11CpdImm() {
  SetMnemonicText("cpd ");
  const std::uint32_t m = Imm16(5);
  NullCycle();
  AluSub16(GetRegD(), m);
}

// $1A $93 CPD dir  N Z V C
void Hc11CpdDir() {
  SetMnemonicText("cpd ");
  Dir(6);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegD(), m);
}

// $1A $B3 CPD ext  N Z V C
void Hc11CpdExt() {
  SetMnemonicText("cpd ");
  Ext(7);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegD(), m);
}

// $1A $A3 CPD ind,X  N Z V C
void Hc11CpdIndX() {
  SetMnemonicText("cpd ");
  IndX(3);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegD(), m);
}

// $CD $A3 CPD ind,Y  N Z V C
void Hc11CpdIndY() {
  SetMnemonicText("cpd ");
  IndY(2);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegD(), m);
}

// $8C CPX imm  N Z V C
void Hc11CpxImm() {
  const std::uint32_t m = Imm16(4);
  NullCycle();
  AluSub16(GetRegX(), m);
}

// $9C CPX dir  N Z V C
void Hc11CpxDir() {
  Dir(5);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegX(), m);
}

// $BC CPX ext  N Z V C
void Hc11CpxExt() {
  Ext(6);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegX(), m);
}

// $AC CPX ind,X  N Z V C
void Hc11CpxIndX() {
  IndX(2);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegX(), m);
}

// $CD $AC CPX ind,Y  N Z V C
void Hc11CpxIndY() {
  SetMnemonicText("cpx ");
  IndY(2);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegX(), m);
}

// $18 $8C CPY imm  N Z V C
void Hc11CpyImm() {
  SetMnemonicText("cpy ");
  const std::uint32_t m = Imm16(5);
  NullCycle();
  AluSub16(GetRegY(), m);
}

// $18 $9C CPY dir  N Z V C
void Hc11CpyDir() {
  SetMnemonicText("cpy ");
  Dir(6);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegY(), m);
}

// $18 $BC CPY ext  N Z V C
void Hc11CpyExt() {
  SetMnemonicText("cpy ");
  Ext(7);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegY(), m);
}

// $1A $AC CPY ind,X  N Z V C
void Hc11CpyIndX() {
  SetMnemonicText("cpy ");
  IndX(3);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegY(), m);
}

// $18 $AC CPY ind,Y  N Z V C
void Hc11CpyIndY() {
  SetMnemonicText("cpy ");
  IndY(2);
  const std::uint32_t m = Read16();
  NullCycle();
  AluSub16(GetRegY(), m);
}

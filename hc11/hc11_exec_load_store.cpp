#include "hc11/hc11_exec_load_store.h"

#include "hc11/hc11_operands.h"

namespace {

using hc11::Dir;
using hc11::Ext;
using hc11::Imm16;
using hc11::Imm8;
using hc11::IndX;
using hc11::IndY;
using hc11::Loaded16;
using hc11::Loaded8;
using hc11::Read16;
using hc11::Read8;

// pshx, pshy: low byte at SP, high byte at SP - 1, SP two lower.
void PushWord(std::uint32_t value) {
  SetRegSP(GetRegSP() - 1);
  StackStore16(static_cast<std::uint16_t>(value));
  SetRegSP(GetRegSP() - 1);
}

std::uint8_t PullByte() {
  DummyPcFetch();
  DummySpRead();
  SetRegSP(GetRegSP() + 1);
  std::uint8_t value = 0;
  StackRead(value);
  return value;
}

std::uint32_t PullWord() {
  DummyPcFetch();
  DummySpRead();
  SetRegSP(GetRegSP() + 1);
  std::uint16_t value = 0;
  StackRead16(value);
  SetRegSP(GetRegSP() + 1);
  return value;
}

}  // namespace

// $86 LDAA imm  N Z V
void Hc11LdaaImm() {
  const std::uint32_t value = Imm8(2);
  FlagsLoad8(value);
  SetRegA(static_cast<std::uint8_t>(value));
}

// $96 LDAA dir  N Z V
void Hc11LdaaDir() {
  Dir(3);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegA(static_cast<std::uint8_t>(value));
}

// $B6 LDAA ext  N Z V
void Hc11LdaaExt() {
  Ext(4);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegA(static_cast<std::uint8_t>(value));
}

// $A6 LDAA ind,X  N Z V
void Hc11LdaaIndX() {
  IndX(0);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegA(static_cast<std::uint8_t>(value));
}

// $18 $A6 LDAA ind,Y  N Z V
void Hc11LdaaIndY() {
  SetMnemonicText("ldaa");
  IndY(0);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegA(static_cast<std::uint8_t>(value));
}

// $C6 LDAB imm  N Z V
void Hc11LdabImm() {
  const std::uint32_t value = Imm8(2);
  FlagsLoad8(value);
  SetRegB(static_cast<std::uint8_t>(value));
}

// $D6 LDAB dir  N Z V
void Hc11LdabDir() {
  Dir(3);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegB(static_cast<std::uint8_t>(value));
}

// $F6 LDAB ext  N Z V
void Hc11LdabExt() {
  Ext(4);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegB(static_cast<std::uint8_t>(value));
}

// $E6 LDAB ind,X  N Z V
void Hc11LdabIndX() {
  IndX(0);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegB(static_cast<std::uint8_t>(value));
}

// $18 $E6 LDAB ind,Y  N Z V
void Hc11LdabIndY() {
  SetMnemonicText("ldab");
  IndY(0);
  const std::uint32_t value = Read8();
  FlagsLoad8(value);
  SetRegB(static_cast<std::uint8_t>(value));
}

// $CC LDD imm  N Z V
void Hc11LddImm() {
  const std::uint32_t value = Imm16(3);
  FlagsLoad16(value);
  SetRegD(value);
}

// $DC LDD dir  N Z V
void Hc11LddDir() {
  Dir(4);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegD(value);
}

// $FC LDD ext  N Z V
void Hc11LddExt() {
  Ext(5);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegD(value);
}

// $EC LDD ind,X  N Z V
void Hc11LddIndX() {
  IndX(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegD(value);
}

// $18 $EC LDD ind,Y  N Z V
void Hc11LddIndY() {
  SetMnemonicText("ldd ");
  IndY(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegD(value);
}

// $CE LDX imm  N Z V
void Hc11LdxImm() {
  const std::uint32_t value = Imm16(3);
  FlagsLoad16(value);
  SetRegX(value);
}

// $DE LDX dir  N Z V
void Hc11LdxDir() {
  Dir(4);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegX(value);
}

// $FE LDX ext  N Z V
void Hc11LdxExt() {
  Ext(5);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegX(value);
}

// $EE LDX ind,X  N Z V
void Hc11LdxIndX() {
  IndX(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegX(value);
}

// $CD $EE LDX ind,Y  N Z V
void Hc11LdxIndY() {
  SetMnemonicText("ldx ");
  IndY(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegX(value);
}

// $18 $CE LDY imm  N Z V
void Hc11LdyImm() {
  SetMnemonicText("ldy ");
  const std::uint32_t value = Imm16(4);
  FlagsLoad16(value);
  SetRegY(value);
}

// $18 $DE LDY dir  N Z V
void Hc11LdyDir() {
  SetMnemonicText("ldy ");
  Dir(5);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegY(value);
}

// $18 $FE LDY ext  N Z V
void Hc11LdyExt() {
  SetMnemonicText("ldy ");
  Ext(6);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegY(value);
}

// $1A $EE LDY ind,X  N Z V
void Hc11LdyIndX() {
  SetMnemonicText("ldy ");
  IndX(2);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegY(value);
}

// $18 $EE LDY ind,Y  N Z V
void Hc11LdyIndY() {
  SetMnemonicText("ldy ");
  IndY(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegY(value);
}

// $8E LDS imm  N Z V
void Hc11LdsImm() {
  const std::uint32_t value = Imm16(3);
  FlagsLoad16(value);
  SetRegSP(value);
  if (GetStackBottomAutomatic()) SetStackBottom(value);
}

// $9E LDS dir  N Z V
void Hc11LdsDir() {
  Dir(4);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegSP(value);
  if (GetStackBottomAutomatic()) SetStackBottom(value);
}

// $BE LDS ext  N Z V
void Hc11LdsExt() {
  Ext(5);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegSP(value);
  if (GetStackBottomAutomatic()) SetStackBottom(value);
}

// $AE LDS ind,X  N Z V
void Hc11LdsIndX() {
  IndX(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegSP(value);
  if (GetStackBottomAutomatic()) SetStackBottom(value);
}

// $18 $AE LDS ind,Y  N Z V
void Hc11LdsIndY() {
  SetMnemonicText("lds ");
  IndY(1);
  const std::uint32_t value = Read16();
  FlagsLoad16(value);
  SetRegSP(value);
  if (GetStackBottomAutomatic()) SetStackBottom(value);
}

// $97 STAA dir  N Z V
void Hc11StaaDir() {
  Dir(3);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $B7 STAA ext  N Z V
void Hc11StaaExt() {
  Ext(4);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $A7 STAA ind,X  N Z V
void Hc11StaaIndX() {
  IndX(0);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $18 $A7 STAA ind,Y  N Z V
void Hc11StaaIndY() {
  SetMnemonicText("staa");
  IndY(0);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegA())));
}

// $D7 STAB dir  N Z V
void Hc11StabDir() {
  Dir(3);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $F7 STAB ext  N Z V
void Hc11StabExt() {
  Ext(4);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $E7 STAB ind,X  N Z V
void Hc11StabIndX() {
  IndX(0);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $18 $E7 STAB ind,Y  N Z V
void Hc11StabIndY() {
  SetMnemonicText("stab");
  IndY(0);
  StoreUsingEar(static_cast<std::uint8_t>(Loaded8(GetRegB())));
}

// $DD STD dir  N Z V
void Hc11StdDir() {
  Dir(4);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegD())));
}

// $FD STD ext  N Z V
void Hc11StdExt() {
  Ext(5);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegD())));
}

// $ED STD ind,X  N Z V
void Hc11StdIndX() {
  IndX(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegD())));
}

// $18 $ED STD ind,Y  N Z V
void Hc11StdIndY() {
  SetMnemonicText("std ");
  IndY(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegD())));
}

// $DF STX dir  N Z V
void Hc11StxDir() {
  Dir(4);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegX())));
}

// $FF STX ext  N Z V
void Hc11StxExt() {
  Ext(5);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegX())));
}

// $EF STX ind,X  N Z V
void Hc11StxIndX() {
  IndX(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegX())));
}

// $CD $EF STX ind,Y  N Z V
void Hc11StxIndY() {
  SetMnemonicText("stx ");
  IndY(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegX())));
}

// $18 $DF STY dir  N Z V
void Hc11StyDir() {
  SetMnemonicText("sty ");
  Dir(5);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegY())));
}

// $18 $FF STY ext  N Z V
void Hc11StyExt() {
  SetMnemonicText("sty ");
  Ext(6);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegY())));
}

// $1A $EF STY ind,X  N Z V
void Hc11StyIndX() {
  SetMnemonicText("sty ");
  IndX(2);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegY())));
}

// $18 $EF STY ind,Y  N Z V
void Hc11StyIndY() {
  SetMnemonicText("sty ");
  IndY(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegY())));
}

// $9F STS dir  N Z V
void Hc11StsDir() {
  Dir(4);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegSP())));
}

// $BF STS ext  N Z V
void Hc11StsExt() {
  Ext(5);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegSP())));
}

// $AF STS ind,X  N Z V
void Hc11StsIndX() {
  IndX(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegSP())));
}

// $18 $AF STS ind,Y  N Z V
void Hc11StsIndY() {
  SetMnemonicText("sts ");
  IndY(1);
  Store16UsingEar(static_cast<std::uint16_t>(Loaded16(GetRegSP())));
}

// $36 PSHA  no flags
void Hc11Psha() {
  Hc11AddCycles(3);
  DummyPcFetch();
  StackStore(GetRegA());
  SetRegSP(GetRegSP() - 1);
  SetOperandText("");
}

// $37 PSHB  no flags
void Hc11Pshb() {
  Hc11AddCycles(3);
  DummyPcFetch();
  StackStore(GetRegB());
  SetRegSP(GetRegSP() - 1);
  SetOperandText("");
}

// $3C PSHX  no flags
void Hc11Pshx() {
  Hc11AddCycles(4);
  DummyPcFetch();
  PushWord(GetRegX());
  SetOperandText("");
}

// $18 $3C PSHY  no flags
void Hc11Pshy() {
  SetMnemonicText("pshy");
  Hc11AddCycles(5);
  DummyPcFetch();
  PushWord(GetRegY());
  SetOperandText("");
}

// $32 PULA  no flags
void Hc11Pula() {
  Hc11AddCycles(4);
  SetRegA(PullByte());
  SetOperandText("");
}

// $33 PULB  no flags
void Hc11Pulb() {
  Hc11AddCycles(4);
  SetRegB(PullByte());
  SetOperandText("");
}

// $38 PULX  no flags
void Hc11Pulx() {
  Hc11AddCycles(5);
  SetRegX(PullWord());
  SetOperandText("");
}

// $18 $38 PULY  no flags
void Hc11Puly() {
  SetMnemonicText("puly");
  Hc11AddCycles(6);
  SetRegY(PullWord());
  SetOperandText("");
}

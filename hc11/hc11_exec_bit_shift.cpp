#include "hc11/hc11_exec_bit_shift.h"

#include "hc11/hc11_operands.h"

namespace {

using hc11::ApplyFlags;
using hc11::Dir;
using hc11::Ext;
using hc11::IndX;
using hc11::IndY;
using hc11::Inherent;
using hc11::Read8;

// clr: N = 0, Z = 1, V = 0, C = 0.
void SetClearedFlags() {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & ~(alu::kN | alu::kV | alu::kC)) | alu::kZ));
}

void SetZeroFlag(std::uint32_t value) {
  SetRegCCR(alu::detail::With(GetRegCCR(), alu::kZ, value == 0));
}

// Read at EAR, null cycle, result written back.
void Modify(std::uint8_t (*operation)(std::uint8_t)) {
  const std::uint8_t m = Read8();
  NullCycle();
  StoreUsingEar(operation(m));
}

void TestMemory() {
  const std::uint8_t m = Read8();
  NullCycle();
  NullCycle();
  AluSub8(m, 0);
}

// The flags come first; the read's value and warnings are dropped.
void ClearMemory() {
  SetClearedFlags();
  std::uint8_t ignored = 0;
  FetchUsingEarQuiet(ignored);
  NullCycle();
  StoreUsingEar(0);
}

// bset and bclr: quiet read, mask, null cycle, write.
std::uint8_t ReadMaskOperand(std::uint8_t& m) {
  FetchUsingEarQuiet(m);
  std::uint8_t mask = 0;
  OperandFetch(mask);
  NullCycle();
  AppendOperandImm8(mask);
  return mask;
}

void SetBits() {
  std::uint8_t m = 0;
  const std::uint8_t mask = ReadMaskOperand(m);
  StoreUsingEar(AluOr8(mask, m));
}

void ClearBits() {
  std::uint8_t m = 0;
  const std::uint8_t mask = ReadMaskOperand(m);
  StoreUsingEar(AluAnd8(static_cast<std::uint8_t>(~mask), m));
}

std::uint8_t FetchMask() {
  std::uint8_t mask = 0;
  OperandFetch(mask);
  AppendOperandImm8(mask);
  return mask;
}

// A zero mask always branches.
void BranchIfClear() {
  const std::uint8_t m = Read8();
  const std::uint8_t mask = FetchMask();
  TrailingBranch((m & mask) == 0);
}

// brset direct fetches the mask before the data; the indexed forms after it.
void BranchIfSet(bool maskFirst) {
  std::uint8_t m = 0;
  std::uint8_t mask = 0;
  if (maskFirst) {
    mask = FetchMask();
    m = Read8();
  } else {
    m = Read8();
    mask = FetchMask();
  }
  TrailingBranch((static_cast<std::uint8_t>(~m) & mask) == 0);
}

// lsld and lsrd: N, Z, C from the shift; V = N xor C.
alu::Result ShiftD(std::uint32_t d, std::uint8_t ccr, bool left) {
  const std::uint32_t r = left ? ((d & 0x7FFFu) << 1) : (d >> 1);
  const bool carry = left ? (d & 0x8000u) != 0 : (d & 1u) != 0;
  const bool negative = (r & 0x8000u) != 0;
  ccr = alu::detail::With(ccr, alu::kN, negative);
  ccr = alu::detail::With(ccr, alu::kZ, r == 0);
  ccr = alu::detail::With(ccr, alu::kC, carry);
  return {r, alu::detail::With(ccr, alu::kV, negative != carry)};
}

}  // namespace

// $14 BSET dir  N Z V
void Hc11BsetDir() {
  Dir(6);
  SetBits();
}

// $1C BSET ind,X  N Z V
void Hc11BsetIndX() {
  IndX(3);
  SetBits();
}

// $18 $1C BSET ind,Y  N Z V
void Hc11BsetIndY() {
  SetMnemonicText("bset");
  IndY(3);
  SetBits();
}

// $15 BCLR dir  N Z V
void Hc11BclrDir() {
  Dir(6);
  ClearBits();
}

// $1D BCLR ind,X  N Z V
void Hc11BclrIndX() {
  IndX(3);
  ClearBits();
}

// $18 $1D BCLR ind,Y  N Z V
void Hc11BclrIndY() {
  SetMnemonicText("bclr");
  IndY(3);
  ClearBits();
}

// $12 BRSET dir  no flags
void Hc11BrsetDir() {
  Dir(6);
  BranchIfSet(true);
}

// $1E BRSET ind,X  no flags
void Hc11BrsetIndX() {
  IndX(3);
  BranchIfSet(false);
}

// $18 $1E BRSET ind,Y  no flags
void Hc11BrsetIndY() {
  SetMnemonicText("brset");
  IndY(3);
  BranchIfSet(false);
}

// $13 BRCLR dir  no flags
void Hc11BrclrDir() {
  Dir(6);
  BranchIfClear();
}

// $1F BRCLR ind,X  no flags
void Hc11BrclrIndX() {
  IndX(3);
  BranchIfClear();
}

// $18 $1F BRCLR ind,Y  no flags
void Hc11BrclrIndY() {
  SetMnemonicText("brclr");
  IndY(3);
  BranchIfClear();
}

// $40 NEGA  N Z V C
void Hc11Nega() {
  Inherent(2);
  SetRegA(AluNeg8(GetRegA()));
}

// $50 NEGB  N Z V C
void Hc11Negb() {
  Inherent(2);
  SetRegB(AluNeg8(GetRegB()));
}

// $70 NEG ext  N Z V C
void Hc11NegExt() {
  Ext(6);
  Modify(AluNeg8);
}

// $60 NEG ind,X  N Z V C
void Hc11NegIndX() {
  IndX(2);
  Modify(AluNeg8);
}

// $18 $60 NEG ind,Y  N Z V C
void Hc11NegIndY() {
  SetMnemonicText("neg ");
  IndY(2);
  Modify(AluNeg8);
}

// $43 COMA  N Z V C
void Hc11Coma() {
  Inherent(2);
  SetRegA(AluCom8(GetRegA()));
}

// $53 COMB  N Z V C
void Hc11Comb() {
  Inherent(2);
  SetRegB(AluCom8(GetRegB()));
}

// $73 COM ext  N Z V C
void Hc11ComExt() {
  Ext(6);
  Modify(AluCom8);
}

// $63 COM ind,X  N Z V C
void Hc11ComIndX() {
  IndX(2);
  Modify(AluCom8);
}

// $18 $63 COM ind,Y  N Z V C
void Hc11ComIndY() {
  SetMnemonicText("com ");
  IndY(2);
  Modify(AluCom8);
}

// $44 LSRA  N Z V C
void Hc11Lsra() {
  Inherent(2);
  SetRegA(AluLsr8(GetRegA()));
}

// $54 LSRB  N Z V C
void Hc11Lsrb() {
  Inherent(2);
  SetRegB(AluLsr8(GetRegB()));
}

// $74 LSR ext  N Z V C
void Hc11LsrExt() {
  Ext(6);
  Modify(AluLsr8);
}

// $64 LSR ind,X  N Z V C
void Hc11LsrIndX() {
  IndX(2);
  Modify(AluLsr8);
}

// $18 $64 LSR ind,Y  N Z V C
void Hc11LsrIndY() {
  SetMnemonicText("lsr ");
  IndY(2);
  Modify(AluLsr8);
}

// $46 RORA  N Z V C
void Hc11Rora() {
  Inherent(2);
  SetRegA(AluRor8(GetRegA()));
}

// $56 RORB  N Z V C
void Hc11Rorb() {
  Inherent(2);
  SetRegB(AluRor8(GetRegB()));
}

// $76 ROR ext  N Z V C
void Hc11RorExt() {
  Ext(6);
  Modify(AluRor8);
}

// $66 ROR ind,X  N Z V C
void Hc11RorIndX() {
  IndX(2);
  Modify(AluRor8);
}

// $18 $66 ROR ind,Y  N Z V C
void Hc11RorIndY() {
  SetMnemonicText("ror ");
  IndY(2);
  Modify(AluRor8);
}

// $47 ASRA  N Z V C
void Hc11Asra() {
  Inherent(2);
  SetRegA(AluAsr8(GetRegA()));
}

// $57 ASRB  N Z V C
void Hc11Asrb() {
  Inherent(2);
  SetRegB(AluAsr8(GetRegB()));
}

// $77 ASR ext  N Z V C
void Hc11AsrExt() {
  Ext(6);
  Modify(AluAsr8);
}

// $67 ASR ind,X  N Z V C
void Hc11AsrIndX() {
  IndX(2);
  Modify(AluAsr8);
}

// $18 $67 ASR ind,Y  N Z V C
void Hc11AsrIndY() {
  SetMnemonicText("asr ");
  IndY(2);
  Modify(AluAsr8);
}

// $48 LSLA  N Z V C
void Hc11Lsla() {
  Inherent(2);
  SetRegA(AluLsl8(GetRegA()));
}

// $58 LSLB  N Z V C
void Hc11Lslb() {
  Inherent(2);
  SetRegB(AluLsl8(GetRegB()));
}

// $78 LSL ext  N Z V C
void Hc11LslExt() {
  Ext(6);
  Modify(AluLsl8);
}

// $68 LSL ind,X  N Z V C
void Hc11LslIndX() {
  IndX(2);
  Modify(AluLsl8);
}

// $18 $68 LSL ind,Y  N Z V C
void Hc11LslIndY() {
  SetMnemonicText("lsl ");
  IndY(2);
  Modify(AluLsl8);
}

// $49 ROLA  N Z V C
void Hc11Rola() {
  Inherent(2);
  SetRegA(AluRol8(GetRegA()));
}

// $59 ROLB  N Z V C
void Hc11Rolb() {
  Inherent(2);
  SetRegB(AluRol8(GetRegB()));
}

// $79 ROL ext  N Z V C
void Hc11RolExt() {
  Ext(6);
  Modify(AluRol8);
}

// $69 ROL ind,X  N Z V C
void Hc11RolIndX() {
  IndX(2);
  Modify(AluRol8);
}

// $18 $69 ROL ind,Y  N Z V C
void Hc11RolIndY() {
  SetMnemonicText("rol ");
  IndY(2);
  Modify(AluRol8);
}

// $4A DECA  N Z V
void Hc11Deca() {
  Inherent(2);
  SetRegA(AluDec8(GetRegA()));
}

// $5A DECB  N Z V
void Hc11Decb() {
  Inherent(2);
  SetRegB(AluDec8(GetRegB()));
}

// $7A DEC ext  N Z V
void Hc11DecExt() {
  Ext(6);
  Modify(AluDec8);
}

// $6A DEC ind,X  N Z V
void Hc11DecIndX() {
  IndX(2);
  Modify(AluDec8);
}

// $18 $6A DEC ind,Y  N Z V
void Hc11DecIndY() {
  SetMnemonicText("dec ");
  IndY(2);
  Modify(AluDec8);
}

// $4C INCA  N Z V
void Hc11Inca() {
  Inherent(2);
  SetRegA(AluInc8(GetRegA()));
}

// $5C INCB  N Z V
void Hc11Incb() {
  Inherent(2);
  SetRegB(AluInc8(GetRegB()));
}

// $7C INC ext  N Z V
void Hc11IncExt() {
  Ext(6);
  Modify(AluInc8);
}

// $6C INC ind,X  N Z V
void Hc11IncIndX() {
  IndX(2);
  Modify(AluInc8);
}

// $18 $6C INC ind,Y  N Z V
void Hc11IncIndY() {
  SetMnemonicText("inc ");
  IndY(2);
  Modify(AluInc8);
}

// $4D TSTA  N Z V C
void Hc11Tsta() {
  Inherent(2);
  AluSub8(GetRegA(), 0);
}

// $5D TSTB  N Z V C
void Hc11Tstb() {
  Inherent(2);
  AluSub8(GetRegB(), 0);
}

// $7D TST ext  N Z V C
void Hc11TstExt() {
  Ext(6);
  TestMemory();
}

// $6D TST ind,X  N Z V C
void Hc11TstIndX() {
  IndX(2);
  TestMemory();
}

// $18 $6D TST ind,Y  N Z V C
void Hc11TstIndY() {
  SetMnemonicText("tst ");
  IndY(2);
  TestMemory();
}

// $4F CLRA  N Z V C
void Hc11Clra() {
  Inherent(2);
  SetClearedFlags();
  SetRegA(0);
}

// $5F CLRB  N Z V C
void Hc11Clrb() {
  Inherent(2);
  SetClearedFlags();
  SetRegB(0);
}

// $7F CLR ext  N Z V C
void Hc11ClrExt() {
  Ext(6);
  ClearMemory();
}

// $6F CLR ind,X  N Z V C
void Hc11ClrIndX() {
  IndX(2);
  ClearMemory();
}

// $18 $6F CLR ind,Y  N Z V C
void Hc11ClrIndY() {
  SetMnemonicText("clr ");
  IndY(2);
  ClearMemory();
}

// $05 LSLD  N Z V C
void Hc11Lsld() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegD(ApplyFlags(ShiftD(GetRegD(), GetRegCCR(), true)));
  SetOperandText("");
}

// $04 LSRD  N Z V C
void Hc11Lsrd() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegD(ApplyFlags(ShiftD(GetRegD(), GetRegCCR(), false)));
  SetOperandText("");
}

// $0C CLC  C
void Hc11Clc() {
  Inherent(2);
  SetRegCCR(GetRegCCR() & ~alu::kC);
}

// $0A CLV  V
void Hc11Clv() {
  Inherent(2);
  SetRegCCR(GetRegCCR() & ~alu::kV);
}

// $0E CLI  I
void Hc11Cli() {
  Inherent(2);
  SetRegCCR(GetRegCCR() & ~alu::kI);
}

// $0D SEC  C
void Hc11Sec() {
  Inherent(2);
  SetRegCCR(GetRegCCR() | alu::kC);
}

// $0B SEV  V
void Hc11Sev() {
  Inherent(2);
  SetRegCCR(GetRegCCR() | alu::kV);
}

// $0F SEI  I
void Hc11Sei() {
  Inherent(2);
  SetRegCCR(GetRegCCR() | alu::kI);
}

// $08 INX  Z
void Hc11Inx() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegX(GetRegX() + 1);
  SetZeroFlag(GetRegX());
  SetOperandText("");
}

// $09 DEX  Z
void Hc11Dex() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegX(GetRegX() - 1);
  SetZeroFlag(GetRegX());
  SetOperandText("");
}

// $18 $08 INY  Z
void Hc11Iny() {
  SetMnemonicText("iny ");
  Hc11AddCycles(4);
  DummyPcFetch();
  NullCycle();
  SetRegY(GetRegY() + 1);
  SetZeroFlag(GetRegY());
  SetOperandText("");
}

// $18 $09 DEY  Z
void Hc11Dey() {
  SetMnemonicText("dey ");
  DummyPcFetch();
  NullCycle();
  Hc11AddCycles(4);
  SetRegY(GetRegY() - 1);
  SetZeroFlag(GetRegY());
  SetOperandText("");
}

// $3A ABX  no flags
void Hc11Abx() {
  Hc11AddCycles(3);
  DummyPcFetch();
  NullCycle();
  SetRegX(GetRegX() + GetRegB());
  SetOperandText("");
}

// $18 $3A ABY  no flags
void Hc11Aby() {
  SetMnemonicText("aby ");
  DummyPcFetch();
  NullCycle();
  Hc11AddCycles(4);
  SetRegY(GetRegY() + GetRegB());
  SetOperandText("");
}

// $31 INS  no flags
void Hc11Ins() {
  Hc11AddCycles(3);
  DummyPcFetch();
  DummySpRead();
  SetRegSP(GetRegSP() + 1);
  SetOperandText("");
}

// $34 DES  no flags
void Hc11Des() {
  Hc11AddCycles(3);
  DummyPcFetch();
  DummySpRead();
  SetRegSP(GetRegSP() - 1);
  SetOperandText("");
}

// $01 NOP  no flags
void Hc11Nop() {
  Inherent(2);
}

#include "cpu12/cpu12_exec_shift.h"

#include "cpu12/cpu12_operands.h"

using cpu12::ApplyFlags;
using cpu12::ExtAddress;
using cpu12::Inherent;
using cpu12::Read8;

namespace {

// Read, compute, store back at EAR. The flags are set before the store, so a refused store
// (ROM, EEPROM, a refusing register) leaves them as computed.
void Modify(std::uint8_t (*routine)(std::uint8_t)) {
  const std::uint8_t result = routine(Read8());
  StoreUsingEar(result);
}

// clr: N, V, C cleared and Z set.
void SetClearedFlags() {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & ~(alu::kN | alu::kV | alu::kC)) | alu::kZ));
}

// clr on memory reads nothing.
void StoreCleared() {
  SetClearedFlags();
  StoreUsingEar(0);
}

// inx, iny, dex, dey: only Z changes.
std::uint32_t StepIndex(std::uint32_t value) {
  const std::uint32_t result = value & 0xFFFFu;
  SetRegCCR(alu::detail::With(GetRegCCR(), alu::kZ, result == 0));
  return result;
}

}  // namespace

alu::Result Cpu12ShiftLeftD(std::uint32_t d, std::uint8_t ccr) {
  const std::uint32_t result = (d & 0x7FFFu) << 1;
  const bool carry = (d & 0x8000u) != 0;
  const bool negative = (result & 0x8000u) != 0;
  ccr = alu::detail::WithNz(ccr, result, 15);
  ccr = alu::detail::With(ccr, alu::kC, carry);
  return {result, alu::detail::With(ccr, alu::kV, negative != carry)};
}

alu::Result Cpu12ShiftRightD(std::uint32_t d, std::uint8_t ccr) {
  const std::uint32_t result = (d & 0xFFFFu) >> 1;
  const bool carry = (d & 1u) != 0;
  ccr = alu::detail::WithNz(ccr, result, 15);
  ccr = alu::detail::With(ccr, alu::kC, carry);
  return {result, alu::detail::With(ccr, alu::kV, carry)};
}

// $48 LSLA  N Z V C
void Cpu12Lsla() {
  Inherent(1);
  SetRegA(AluLsl8(GetRegA()));
}

// $58 LSLB  N Z V C
void Cpu12Lslb() {
  Inherent(1);
  SetRegB(AluLsl8(GetRegB()));
}

// $78 LSL ext  N Z V C
void Cpu12LslExt() {
  ExtAddress(4);
  Modify(AluLsl8);
}

// $68 LSL idx  N Z V C
void Cpu12LslIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluLsl8);
}

// $45 ROLA  N Z V C
void Cpu12Rola() {
  Inherent(1);
  SetRegA(AluRol8(GetRegA()));
}

// $55 ROLB  N Z V C
void Cpu12Rolb() {
  Inherent(1);
  SetRegB(AluRol8(GetRegB()));
}

// $75 ROL ext  N Z V C
void Cpu12RolExt() {
  ExtAddress(4);
  Modify(AluRol8);
}

// $65 ROL idx  N Z V C
void Cpu12RolIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluRol8);
}

// $46 RORA  N Z V C
void Cpu12Rora() {
  Inherent(1);
  SetRegA(AluRor8(GetRegA()));
}

// $56 RORB  N Z V C
void Cpu12Rorb() {
  Inherent(1);
  SetRegB(AluRor8(GetRegB()));
}

// $76 ROR ext  N Z V C
void Cpu12RorExt() {
  ExtAddress(4);
  Modify(AluRor8);
}

// $66 ROR idx  N Z V C
void Cpu12RorIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluRor8);
}

// $44 LSRA  N0 Z V C
void Cpu12Lsra() {
  Inherent(1);
  SetRegA(AluLsr8(GetRegA()));
}

// $54 LSRB  N0 Z V C
void Cpu12Lsrb() {
  Inherent(1);
  SetRegB(AluLsr8(GetRegB()));
}

// $74 LSR ext  N0 Z V C
void Cpu12LsrExt() {
  ExtAddress(4);
  Modify(AluLsr8);
}

// $64 LSR idx  N0 Z V C
void Cpu12LsrIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluLsr8);
}

// $47 ASRA  N Z V C
void Cpu12Asra() {
  Inherent(1);
  SetRegA(AluAsr8(GetRegA()));
}

// $57 ASRB  N Z V C
void Cpu12Asrb() {
  Inherent(1);
  SetRegB(AluAsr8(GetRegB()));
}

// $77 ASR ext  N Z V C
void Cpu12AsrExt() {
  ExtAddress(4);
  Modify(AluAsr8);
}

// $67 ASR idx  N Z V C
void Cpu12AsrIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluAsr8);
}

// $42 INCA  N Z V
void Cpu12Inca() {
  Inherent(1);
  SetRegA(AluInc8(GetRegA()));
}

// $52 INCB  N Z V
void Cpu12Incb() {
  Inherent(1);
  SetRegB(AluInc8(GetRegB()));
}

// $72 INC ext  N Z V
void Cpu12IncExt() {
  ExtAddress(4);
  Modify(AluInc8);
}

// $62 INC idx  N Z V
void Cpu12IncIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluInc8);
}

// $43 DECA  N Z V
void Cpu12Deca() {
  Inherent(1);
  SetRegA(AluDec8(GetRegA()));
}

// $53 DECB  N Z V
void Cpu12Decb() {
  Inherent(1);
  SetRegB(AluDec8(GetRegB()));
}

// $73 DEC ext  N Z V
void Cpu12DecExt() {
  ExtAddress(4);
  Modify(AluDec8);
}

// $63 DEC idx  N Z V
void Cpu12DecIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluDec8);
}

// $41 COMA  N Z V0 C1
void Cpu12Coma() {
  Inherent(1);
  SetRegA(AluCom8(GetRegA()));
}

// $51 COMB  N Z V0 C1
void Cpu12Comb() {
  Inherent(1);
  SetRegB(AluCom8(GetRegB()));
}

// $71 COM ext  N Z V0 C1
void Cpu12ComExt() {
  ExtAddress(4);
  Modify(AluCom8);
}

// $61 COM idx  N Z V0 C1
void Cpu12ComIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluCom8);
}

// $40 NEGA  N Z V C
void Cpu12Nega() {
  Inherent(1);
  SetRegA(AluNeg8(GetRegA()));
}

// $50 NEGB  N Z V C
void Cpu12Negb() {
  Inherent(1);
  SetRegB(AluNeg8(GetRegB()));
}

// $70 NEG ext  N Z V C
void Cpu12NegExt() {
  ExtAddress(4);
  Modify(AluNeg8);
}

// $60 NEG idx  N Z V C
void Cpu12NegIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadModifyWrite)) Modify(AluNeg8);
}

// $87 CLRA  N0 Z1 V0 C0
void Cpu12Clra() {
  Inherent(1);
  SetClearedFlags();
  SetRegA(0);
}

// $C7 CLRB  N0 Z1 V0 C0
void Cpu12Clrb() {
  Inherent(1);
  SetClearedFlags();
  SetRegB(0);
}

// $79 CLR ext  N0 Z1 V0 C0
void Cpu12ClrExt() {
  ExtAddress(3);
  StoreCleared();
}

// $69 CLR idx  N0 Z1 V0 C0
void Cpu12ClrIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) StoreCleared();
}

// $97 TSTA  N Z V0 C0
void Cpu12Tsta() {
  Inherent(1);
  AluSub8(GetRegA(), 0);
}

// $D7 TSTB  N Z V0 C0
void Cpu12Tstb() {
  Inherent(1);
  AluSub8(GetRegB(), 0);
}

// $F7 TST ext  N Z V0 C0
void Cpu12TstExt() {
  ExtAddress(3);
  AluSub8(Read8(), 0);
}

// $E7 TST idx  N Z V0 C0
void Cpu12TstIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassReadOperand)) AluSub8(Read8(), 0);
}

// $59 LSLD  N Z V C
void Cpu12Lsld() {
  Inherent(1);
  SetRegD(ApplyFlags(Cpu12ShiftLeftD(GetRegD(), GetRegCCR())));
}

// $49 LSRD  N0 Z V C
void Cpu12Lsrd() {
  Inherent(1);
  SetRegD(ApplyFlags(Cpu12ShiftRightD(GetRegD(), GetRegCCR())));
}

// $08 INX  Z
void Cpu12Inx() {
  Inherent(1);
  SetRegX(StepIndex(GetRegX() + 1));
}

// $02 INY  Z
void Cpu12Iny() {
  Inherent(1);
  SetRegY(StepIndex(GetRegY() + 1));
}

// $09 DEX  Z
void Cpu12Dex() {
  Inherent(1);
  SetRegX(StepIndex(GetRegX() - 1));
}

// $03 DEY  Z
void Cpu12Dey() {
  Inherent(1);
  SetRegY(StepIndex(GetRegY() - 1));
}

// $A7 NOP  no flags
void Cpu12Nop() { Inherent(1); }

#include "cpu12/cpu12_exec_load_store.h"

#include "cpu12/cpu12_operands.h"

using cpu12::Dir16;
using cpu12::Dir8;
using cpu12::DirAddress;
using cpu12::Ext16;
using cpu12::Ext8;
using cpu12::ExtAddress;
using cpu12::Idx16;
using cpu12::Idx8;
using cpu12::Imm16;
using cpu12::Imm8;
using cpu12::Inherent;
using cpu12::Loaded16;
using cpu12::Loaded8;

namespace {

// SP loads move the stack window's bottom along while it follows SP.
void LoadSp(std::uint32_t value) {
  SetRegSP(value);
  if (GetStackBottomAutomatic() != 0) SetStackBottom((value - 1) & 0xFFFFu);
}

// Stores set their flags before the store cycle, so a refused store leaves them set.
void Store8(std::uint8_t value) {
  FlagsLoad8(value);
  StoreUsingEar(value);
}

void Store16(std::uint32_t value) {
  FlagsLoad16(value);
  Store16UsingEar(static_cast<std::uint16_t>(value));
}

void Push8(std::uint8_t value) {
  Inherent(2);
  SetRegSP(GetRegSP() - 1);
  StackStore(value);
}

// Low byte at SP + 1 first, then the high byte at SP.
void Push16(std::uint32_t value) {
  Inherent(2);
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(value));
}

std::uint8_t Pull8() {
  Inherent(3);
  std::uint8_t value = 0;
  StackRead(value);
  SetRegSP(GetRegSP() + 1);
  return value;
}

std::uint32_t Pull16() {
  Inherent(3);
  std::uint16_t value = 0;
  StackRead16(value);
  SetRegSP(GetRegSP() + 2);
  return value;
}

}  // namespace

// $86 LDAA imm  N Z V0
void Cpu12LdaaImm() { SetRegA(static_cast<std::uint8_t>(Loaded8(Imm8(1)))); }

// $96 LDAA dir  N Z V0
void Cpu12LdaaDir() { SetRegA(static_cast<std::uint8_t>(Loaded8(Dir8(3)))); }

// $B6 LDAA ext  N Z V0
void Cpu12LdaaExt() { SetRegA(static_cast<std::uint8_t>(Loaded8(Ext8(3)))); }

// $A6 LDAA idx  N Z V0
void Cpu12LdaaIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegA(static_cast<std::uint8_t>(Loaded8(m)));
}

// $C6 LDAB imm  N Z V0
void Cpu12LdabImm() { SetRegB(static_cast<std::uint8_t>(Loaded8(Imm8(1)))); }

// $D6 LDAB dir  N Z V0
void Cpu12LdabDir() { SetRegB(static_cast<std::uint8_t>(Loaded8(Dir8(3)))); }

// $F6 LDAB ext  N Z V0
void Cpu12LdabExt() { SetRegB(static_cast<std::uint8_t>(Loaded8(Ext8(3)))); }

// $E6 LDAB idx  N Z V0
void Cpu12LdabIdx() {
  std::uint8_t m = 0;
  if (Idx8(kCpu12ClassReadOperand, m)) SetRegB(static_cast<std::uint8_t>(Loaded8(m)));
}

// $CC LDD imm  N Z V0
void Cpu12LddImm() { SetRegD((Loaded16(Imm16(2)))); }

// $DC LDD dir  N Z V0
void Cpu12LddDir() { SetRegD((Loaded16(Dir16(3)))); }

// $FC LDD ext  N Z V0
void Cpu12LddExt() { SetRegD((Loaded16(Ext16(3)))); }

// $EC LDD idx  N Z V0
void Cpu12LddIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) SetRegD((Loaded16(m)));
}

// $CE LDX imm  N Z V0
void Cpu12LdxImm() { SetRegX((Loaded16(Imm16(2)))); }

// $DE LDX dir  N Z V0
void Cpu12LdxDir() { SetRegX((Loaded16(Dir16(3)))); }

// $FE LDX ext  N Z V0
void Cpu12LdxExt() { SetRegX((Loaded16(Ext16(3)))); }

// $EE LDX idx  N Z V0
void Cpu12LdxIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) SetRegX((Loaded16(m)));
}

// $CD LDY imm  N Z V0
void Cpu12LdyImm() { SetRegY((Loaded16(Imm16(2)))); }

// $DD LDY dir  N Z V0
void Cpu12LdyDir() { SetRegY((Loaded16(Dir16(3)))); }

// $FD LDY ext  N Z V0
void Cpu12LdyExt() { SetRegY((Loaded16(Ext16(3)))); }

// $ED LDY idx  N Z V0
void Cpu12LdyIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) SetRegY((Loaded16(m)));
}

// $CF LDS imm  N Z V0
void Cpu12LdsImm() { LoadSp((Loaded16(Imm16(2)))); }

// $DF LDS dir  N Z V0
void Cpu12LdsDir() { LoadSp((Loaded16(Dir16(3)))); }

// $FF LDS ext  N Z V0
void Cpu12LdsExt() { LoadSp((Loaded16(Ext16(3)))); }

// $EF LDS idx  N Z V0
void Cpu12LdsIdx() {
  std::uint32_t m = 0;
  if (Idx16(kCpu12ClassReadOperand, m)) LoadSp((Loaded16(m)));
}

// $5A STAA dir  N Z V0
void Cpu12StaaDir() {
  DirAddress(2);
  Store8(GetRegA());
}

// $7A STAA ext  N Z V0
void Cpu12StaaExt() {
  ExtAddress(3);
  Store8(GetRegA());
}

// $6A STAA idx  N Z V0
void Cpu12StaaIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store8(GetRegA());
}

// $5B STAB dir  N Z V0
void Cpu12StabDir() {
  DirAddress(2);
  Store8(GetRegB());
}

// $7B STAB ext  N Z V0
void Cpu12StabExt() {
  ExtAddress(3);
  Store8(GetRegB());
}

// $6B STAB idx  N Z V0
void Cpu12StabIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store8(GetRegB());
}

// $5C STD dir  N Z V0
void Cpu12StdDir() {
  DirAddress(2);
  Store16(GetRegD());
}

// $7C STD ext  N Z V0
void Cpu12StdExt() {
  ExtAddress(3);
  Store16(GetRegD());
}

// $6C STD idx  N Z V0
void Cpu12StdIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store16(GetRegD());
}

// $5E STX dir  N Z V0
void Cpu12StxDir() {
  DirAddress(2);
  Store16(GetRegX());
}

// $7E STX ext  N Z V0
void Cpu12StxExt() {
  ExtAddress(3);
  Store16(GetRegX());
}

// $6E STX idx  N Z V0
void Cpu12StxIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store16(GetRegX());
}

// $5D STY dir  N Z V0
void Cpu12StyDir() {
  DirAddress(2);
  Store16(GetRegY());
}

// $7D STY ext  N Z V0
void Cpu12StyExt() {
  ExtAddress(3);
  Store16(GetRegY());
}

// $6D STY idx  N Z V0
void Cpu12StyIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store16(GetRegY());
}

// $5F STS dir  N Z V0
void Cpu12StsDir() {
  DirAddress(2);
  Store16(GetRegSP());
}

// $7F STS ext  N Z V0
void Cpu12StsExt() {
  ExtAddress(3);
  Store16(GetRegSP());
}

// $6F STS idx  N Z V0
void Cpu12StsIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassStore)) Store16(GetRegSP());
}

// An indirect postbyte is refused by the addressing; the register then takes EAR, which is 0.

// $1A LEAX idx  no flags
void Cpu12LeaxIdx() {
  Cpu12IndexedAddress(kCpu12ClassLoadAddress);
  SetRegX(GetRegEAR());
}

// $19 LEAY idx  no flags
void Cpu12LeayIdx() {
  Cpu12IndexedAddress(kCpu12ClassLoadAddress);
  SetRegY(GetRegEAR());
}

// $1B LEAS idx  no flags; the stack window's bottom stays
void Cpu12LeasIdx() {
  Cpu12IndexedAddress(kCpu12ClassLoadAddress);
  SetRegSP(GetRegEAR());
}

// $36 PSHA  no flags
void Cpu12Psha() { Push8(GetRegA()); }

// $37 PSHB  no flags
void Cpu12Pshb() { Push8(GetRegB()); }

// $39 PSHC  no flags
void Cpu12Pshc() { Push8(GetRegCCR()); }

// $3B PSHD  no flags
void Cpu12Pshd() { Push16(GetRegD()); }

// $34 PSHX  no flags
void Cpu12Pshx() { Push16(GetRegX()); }

// $35 PSHY  no flags
void Cpu12Pshy() { Push16(GetRegY()); }

// $32 PULA  no flags
void Cpu12Pula() { SetRegA(Pull8()); }

// $33 PULB  no flags
void Cpu12Pulb() { SetRegB(Pull8()); }

// $38 PULC  S X H I N Z V C as pulled, but X can be cleared and never set
void Cpu12Pulc() {
  std::uint8_t value = 0;
  StackRead(value);
  Inherent(3);
  if ((GetRegCCR() & alu::kX) == 0) value &= static_cast<std::uint8_t>(~alu::kX);
  SetRegCCR(value);
  SetRegSP(GetRegSP() + 1);
}

// $3A PULD  no flags
void Cpu12Puld() { SetRegD(Pull16()); }

// $30 PULX  no flags
void Cpu12Pulx() { SetRegX(Pull16()); }

// $31 PULY  no flags
void Cpu12Puly() { SetRegY(Pull16()); }

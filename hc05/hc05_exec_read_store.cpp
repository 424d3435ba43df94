#include "hc05/hc05_exec_read_store.h"

#include "hc05/hc05_alu.h"
#include "hc05/hc05_exec_steps.h"

using hc05::Load;
using hc05::ReadAndCompare;
using hc05::ReadIntoA;
using hc05::Reg;
using hc05::Store;

// $A0 SUB imm  N Z C
void Hc05SubImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluSub8); }

// $B0 SUB dir  N Z C
void Hc05SubDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluSub8); }

// $C0 SUB ext  N Z C
void Hc05SubExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluSub8); }

// $F0 SUB ix  N Z C
void Hc05SubIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluSub8); }

// $E0 SUB ix1  N Z C
void Hc05SubIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluSub8); }

// $D0 SUB ix2  N Z C
void Hc05SubIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluSub8); }

// $A1 CMP imm  N Z C
void Hc05CmpImm() { ReadAndCompare(Hc05Mode::kImm, Reg::kA, Hc05AluSub8); }

// $B1 CMP dir  N Z C
void Hc05CmpDir() { ReadAndCompare(Hc05Mode::kDir, Reg::kA, Hc05AluSub8); }

// $C1 CMP ext  N Z C
void Hc05CmpExt() { ReadAndCompare(Hc05Mode::kExt, Reg::kA, Hc05AluSub8); }

// $F1 CMP ix  N Z C
void Hc05CmpIx() { ReadAndCompare(Hc05Mode::kIx, Reg::kA, Hc05AluSub8); }

// $E1 CMP ix1  N Z C
void Hc05CmpIx1() { ReadAndCompare(Hc05Mode::kIx1, Reg::kA, Hc05AluSub8); }

// $D1 CMP ix2  N Z C
void Hc05CmpIx2() { ReadAndCompare(Hc05Mode::kIx2, Reg::kA, Hc05AluSub8); }

// $A2 SBC imm  N Z C
void Hc05SbcImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluSbc8); }

// $B2 SBC dir  N Z C
void Hc05SbcDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluSbc8); }

// $C2 SBC ext  N Z C
void Hc05SbcExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluSbc8); }

// $F2 SBC ix  N Z C
void Hc05SbcIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluSbc8); }

// $E2 SBC ix1  N Z C
void Hc05SbcIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluSbc8); }

// $D2 SBC ix2  N Z C
void Hc05SbcIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluSbc8); }

// $A3 CPX imm  N Z C
void Hc05CpxImm() { ReadAndCompare(Hc05Mode::kImm, Reg::kX, Hc05AluSub8); }

// $B3 CPX dir  N Z C
void Hc05CpxDir() { ReadAndCompare(Hc05Mode::kDir, Reg::kX, Hc05AluSub8); }

// $C3 CPX ext  N Z C
void Hc05CpxExt() { ReadAndCompare(Hc05Mode::kExt, Reg::kX, Hc05AluSub8); }

// $F3 CPX ix  N Z C
void Hc05CpxIx() { ReadAndCompare(Hc05Mode::kIx, Reg::kX, Hc05AluSub8); }

// $E3 CPX ix1  N Z C
void Hc05CpxIx1() { ReadAndCompare(Hc05Mode::kIx1, Reg::kX, Hc05AluSub8); }

// $D3 CPX ix2  N Z C
void Hc05CpxIx2() { ReadAndCompare(Hc05Mode::kIx2, Reg::kX, Hc05AluSub8); }

// $A4 AND imm  N Z
void Hc05AndImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluAnd8); }

// $B4 AND dir  N Z
void Hc05AndDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluAnd8); }

// $C4 AND ext  N Z
void Hc05AndExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluAnd8); }

// $F4 AND ix  N Z
void Hc05AndIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluAnd8); }

// $E4 AND ix1  N Z
void Hc05AndIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluAnd8); }

// $D4 AND ix2  N Z
void Hc05AndIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluAnd8); }

// $A5 BIT imm  N Z
void Hc05BitImm() { ReadAndCompare(Hc05Mode::kImm, Reg::kA, Hc05AluAnd8); }

// $B5 BIT dir  N Z
void Hc05BitDir() { ReadAndCompare(Hc05Mode::kDir, Reg::kA, Hc05AluAnd8); }

// $C5 BIT ext  N Z
void Hc05BitExt() { ReadAndCompare(Hc05Mode::kExt, Reg::kA, Hc05AluAnd8); }

// $F5 BIT ix  N Z
void Hc05BitIx() { ReadAndCompare(Hc05Mode::kIx, Reg::kA, Hc05AluAnd8); }

// $E5 BIT ix1  N Z
void Hc05BitIx1() { ReadAndCompare(Hc05Mode::kIx1, Reg::kA, Hc05AluAnd8); }

// $D5 BIT ix2  N Z
void Hc05BitIx2() { ReadAndCompare(Hc05Mode::kIx2, Reg::kA, Hc05AluAnd8); }

// $A6 LDA imm  N Z
void Hc05LdaImm() { Load(Hc05Mode::kImm, Reg::kA); }

// $B6 LDA dir  N Z
void Hc05LdaDir() { Load(Hc05Mode::kDir, Reg::kA); }

// $C6 LDA ext  N Z
void Hc05LdaExt() { Load(Hc05Mode::kExt, Reg::kA); }

// $F6 LDA ix  N Z
void Hc05LdaIx() { Load(Hc05Mode::kIx, Reg::kA); }

// $E6 LDA ix1  N Z
void Hc05LdaIx1() { Load(Hc05Mode::kIx1, Reg::kA); }

// $D6 LDA ix2  N Z
void Hc05LdaIx2() { Load(Hc05Mode::kIx2, Reg::kA); }

// $A8 EOR imm  N Z
void Hc05EorImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluEor8); }

// $B8 EOR dir  N Z
void Hc05EorDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluEor8); }

// $C8 EOR ext  N Z
void Hc05EorExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluEor8); }

// $F8 EOR ix  N Z
void Hc05EorIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluEor8); }

// $E8 EOR ix1  N Z
void Hc05EorIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluEor8); }

// $D8 EOR ix2  N Z
void Hc05EorIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluEor8); }

// $A9 ADC imm  H N Z C
void Hc05AdcImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluAdc8); }

// $B9 ADC dir  H N Z C
void Hc05AdcDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluAdc8); }

// $C9 ADC ext  H N Z C
void Hc05AdcExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluAdc8); }

// $F9 ADC ix  H N Z C
void Hc05AdcIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluAdc8); }

// $E9 ADC ix1  H N Z C
void Hc05AdcIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluAdc8); }

// $D9 ADC ix2  H N Z C
void Hc05AdcIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluAdc8); }

// $AA ORA imm  N Z
void Hc05OraImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluOr8); }

// $BA ORA dir  N Z
void Hc05OraDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluOr8); }

// $CA ORA ext  N Z
void Hc05OraExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluOr8); }

// $FA ORA ix  N Z
void Hc05OraIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluOr8); }

// $EA ORA ix1  N Z
void Hc05OraIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluOr8); }

// $DA ORA ix2  N Z
void Hc05OraIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluOr8); }

// $AB ADD imm  H N Z C
void Hc05AddImm() { ReadIntoA(Hc05Mode::kImm, Hc05AluAdd8); }

// $BB ADD dir  H N Z C
void Hc05AddDir() { ReadIntoA(Hc05Mode::kDir, Hc05AluAdd8); }

// $CB ADD ext  H N Z C
void Hc05AddExt() { ReadIntoA(Hc05Mode::kExt, Hc05AluAdd8); }

// $FB ADD ix  H N Z C
void Hc05AddIx() { ReadIntoA(Hc05Mode::kIx, Hc05AluAdd8); }

// $EB ADD ix1  H N Z C
void Hc05AddIx1() { ReadIntoA(Hc05Mode::kIx1, Hc05AluAdd8); }

// $DB ADD ix2  H N Z C
void Hc05AddIx2() { ReadIntoA(Hc05Mode::kIx2, Hc05AluAdd8); }

// $AE LDX imm  N Z
void Hc05LdxImm() { Load(Hc05Mode::kImm, Reg::kX); }

// $BE LDX dir  N Z
void Hc05LdxDir() { Load(Hc05Mode::kDir, Reg::kX); }

// $CE LDX ext  N Z
void Hc05LdxExt() { Load(Hc05Mode::kExt, Reg::kX); }

// $FE LDX ix  N Z
void Hc05LdxIx() { Load(Hc05Mode::kIx, Reg::kX); }

// $EE LDX ix1  N Z
void Hc05LdxIx1() { Load(Hc05Mode::kIx1, Reg::kX); }

// $DE LDX ix2  N Z
void Hc05LdxIx2() { Load(Hc05Mode::kIx2, Reg::kX); }

// $B7 STA dir  N Z
void Hc05StaDir() { Store(Hc05Mode::kDir, Reg::kA); }

// $C7 STA ext  N Z
void Hc05StaExt() { Store(Hc05Mode::kExt, Reg::kA); }

// $F7 STA ix  N Z
void Hc05StaIx() { Store(Hc05Mode::kIx, Reg::kA); }

// $E7 STA ix1  N Z
void Hc05StaIx1() { Store(Hc05Mode::kIx1, Reg::kA); }

// $D7 STA ix2  N Z
void Hc05StaIx2() { Store(Hc05Mode::kIx2, Reg::kA); }

// $BF STX dir  N Z
void Hc05StxDir() { Store(Hc05Mode::kDir, Reg::kX); }

// $CF STX ext  N Z
void Hc05StxExt() { Store(Hc05Mode::kExt, Reg::kX); }

// $FF STX ix  N Z
void Hc05StxIx() { Store(Hc05Mode::kIx, Reg::kX); }

// $EF STX ix1  N Z
void Hc05StxIx1() { Store(Hc05Mode::kIx1, Reg::kX); }

// $DF STX ix2  N Z
void Hc05StxIx2() { Store(Hc05Mode::kIx2, Reg::kX); }

#include "hc08/hc08_exec_read_store.h"

#include "hc08/hc08_alu.h"
#include "hc08/hc08_exec_steps.h"

using hc08::Load;
using hc08::Mode;
using hc08::ReadAndCompare;
using hc08::ReadIntoA;
using hc08::Reg;
using hc08::Store;

// $A0 SUB imm  N Z V C
void Hc08SubImm() { ReadIntoA(Mode::kImm, Hc08AluSub8); }

// $B0 SUB dir  N Z V C
void Hc08SubDir() { ReadIntoA(Mode::kDir, Hc08AluSub8); }

// $C0 SUB ext  N Z V C
void Hc08SubExt() { ReadIntoA(Mode::kExt, Hc08AluSub8); }

// $D0 SUB ix2  N Z V C
void Hc08SubIx2() { ReadIntoA(Mode::kIx2, Hc08AluSub8); }

// $E0 SUB ix1  N Z V C
void Hc08SubIx1() { ReadIntoA(Mode::kIx1, Hc08AluSub8); }

// $F0 SUB ix  N Z V C
void Hc08SubIx() { ReadIntoA(Mode::kIx, Hc08AluSub8); }

// $9E $E0 SUB sp1  N Z V C
void Hc08SubSp1() { ReadIntoA(Mode::kSp1, Hc08AluSub8, {"sub "}); }

// $9E $D0 SUB sp2  N Z V C
void Hc08SubSp2() { ReadIntoA(Mode::kSp2, Hc08AluSub8, {"sub "}); }

// $A1 CMP imm  N Z V C
void Hc08CmpImm() { ReadAndCompare(Mode::kImm, Reg::kA, Hc08AluSub8); }

// $B1 CMP dir  N Z V C
void Hc08CmpDir() { ReadAndCompare(Mode::kDir, Reg::kA, Hc08AluSub8); }

// $C1 CMP ext  N Z V C
void Hc08CmpExt() { ReadAndCompare(Mode::kExt, Reg::kA, Hc08AluSub8); }

// $D1 CMP ix2  N Z V C
void Hc08CmpIx2() { ReadAndCompare(Mode::kIx2, Reg::kA, Hc08AluSub8); }

// $E1 CMP ix1  N Z V C
void Hc08CmpIx1() { ReadAndCompare(Mode::kIx1, Reg::kA, Hc08AluSub8); }

// $F1 CMP ix  N Z V C
void Hc08CmpIx() { ReadAndCompare(Mode::kIx, Reg::kA, Hc08AluSub8); }

// $9E $E1 CMP sp1  N Z V C
void Hc08CmpSp1() { ReadAndCompare(Mode::kSp1, Reg::kA, Hc08AluSub8, {"cmp "}); }

// $9E $D1 CMP sp2  N Z V C
void Hc08CmpSp2() { ReadAndCompare(Mode::kSp2, Reg::kA, Hc08AluSub8, {"cmp "}); }

// $A2 SBC imm  N Z V C
void Hc08SbcImm() { ReadIntoA(Mode::kImm, Hc08AluSbc8); }

// $B2 SBC dir  N Z V C
void Hc08SbcDir() { ReadIntoA(Mode::kDir, Hc08AluSbc8); }

// $C2 SBC ext  N Z V C
void Hc08SbcExt() { ReadIntoA(Mode::kExt, Hc08AluSbc8); }

// $D2 SBC ix2  N Z V C
void Hc08SbcIx2() { ReadIntoA(Mode::kIx2, Hc08AluSbc8); }

// $E2 SBC ix1  N Z V C
void Hc08SbcIx1() { ReadIntoA(Mode::kIx1, Hc08AluSbc8); }

// $F2 SBC ix  N Z V C
void Hc08SbcIx() { ReadIntoA(Mode::kIx, Hc08AluSbc8); }

// $9E $E2 SBC sp1  N Z V C
void Hc08SbcSp1() { ReadIntoA(Mode::kSp1, Hc08AluSbc8, {"sbc "}); }

// $9E $D2 SBC sp2  N Z V C
void Hc08SbcSp2() { ReadIntoA(Mode::kSp2, Hc08AluSbc8, {"sbc "}); }

// $A3 CPX imm  N Z V C
void Hc08CpxImm() { ReadAndCompare(Mode::kImm, Reg::kX, Hc08AluSub8); }

// $B3 CPX dir  N Z V C
void Hc08CpxDir() { ReadAndCompare(Mode::kDir, Reg::kX, Hc08AluSub8); }

// $C3 CPX ext  N Z V C
void Hc08CpxExt() { ReadAndCompare(Mode::kExt, Reg::kX, Hc08AluSub8); }

// $D3 CPX ix2  N Z V C
void Hc08CpxIx2() { ReadAndCompare(Mode::kIx2, Reg::kX, Hc08AluSub8); }

// $E3 CPX ix1  N Z V C
void Hc08CpxIx1() { ReadAndCompare(Mode::kIx1, Reg::kX, Hc08AluSub8); }

// $F3 CPX ix  N Z V C
void Hc08CpxIx() { ReadAndCompare(Mode::kIx, Reg::kX, Hc08AluSub8); }

// $9E $E3 CPX sp1  N Z V C
void Hc08CpxSp1() { ReadAndCompare(Mode::kSp1, Reg::kX, Hc08AluSub8, {"cpx "}); }

// $9E $D3 CPX sp2  N Z V C
void Hc08CpxSp2() { ReadAndCompare(Mode::kSp2, Reg::kX, Hc08AluSub8, {"cpx "}); }

// $A4 AND imm  N Z V
void Hc08AndImm() { ReadIntoA(Mode::kImm, Hc08AluAnd8); }

// $B4 AND dir  N Z V
void Hc08AndDir() { ReadIntoA(Mode::kDir, Hc08AluAnd8); }

// $C4 AND ext  N Z V
void Hc08AndExt() { ReadIntoA(Mode::kExt, Hc08AluAnd8); }

// $D4 AND ix2  N Z V
void Hc08AndIx2() { ReadIntoA(Mode::kIx2, Hc08AluAnd8); }

// $E4 AND ix1  N Z V
void Hc08AndIx1() { ReadIntoA(Mode::kIx1, Hc08AluAnd8); }

// $F4 AND ix  N Z V
void Hc08AndIx() { ReadIntoA(Mode::kIx, Hc08AluAnd8); }

// $9E $E4 AND sp1  N Z V
void Hc08AndSp1() { ReadIntoA(Mode::kSp1, Hc08AluAnd8, {"and "}); }

// $9E $D4 AND sp2  N Z V
void Hc08AndSp2() { ReadIntoA(Mode::kSp2, Hc08AluAnd8, {"and "}); }

// $A5 BIT imm  N Z V
void Hc08BitImm() { ReadAndCompare(Mode::kImm, Reg::kA, Hc08AluAnd8); }

// $B5 BIT dir  N Z V
void Hc08BitDir() { ReadAndCompare(Mode::kDir, Reg::kA, Hc08AluAnd8); }

// $C5 BIT ext  N Z V
void Hc08BitExt() { ReadAndCompare(Mode::kExt, Reg::kA, Hc08AluAnd8); }

// $D5 BIT ix2  N Z V
void Hc08BitIx2() { ReadAndCompare(Mode::kIx2, Reg::kA, Hc08AluAnd8); }

// $E5 BIT ix1  N Z V
void Hc08BitIx1() { ReadAndCompare(Mode::kIx1, Reg::kA, Hc08AluAnd8); }

// $F5 BIT ix  N Z V
void Hc08BitIx() { ReadAndCompare(Mode::kIx, Reg::kA, Hc08AluAnd8); }

// $9E $E5 BIT sp1  N Z V
void Hc08BitSp1() { ReadAndCompare(Mode::kSp1, Reg::kA, Hc08AluAnd8, {"bit "}); }

// $9E $D5 BIT sp2  N Z V
void Hc08BitSp2() { ReadAndCompare(Mode::kSp2, Reg::kA, Hc08AluAnd8, {"bit "}); }

// $A6 LDA imm  N Z V
void Hc08LdaImm() { Load(Mode::kImm, Reg::kA); }

// $B6 LDA dir  N Z V
void Hc08LdaDir() { Load(Mode::kDir, Reg::kA); }

// $C6 LDA ext  N Z V
void Hc08LdaExt() { Load(Mode::kExt, Reg::kA); }

// $D6 LDA ix2  N Z V
void Hc08LdaIx2() { Load(Mode::kIx2, Reg::kA); }

// $E6 LDA ix1  N Z V
void Hc08LdaIx1() { Load(Mode::kIx1, Reg::kA); }

// $F6 LDA ix  N Z V
void Hc08LdaIx() { Load(Mode::kIx, Reg::kA); }

// $9E $E6 LDA sp1  N Z V
void Hc08LdaSp1() { Load(Mode::kSp1, Reg::kA, {"lda "}); }

// $9E $D6 LDA sp2  N Z V
void Hc08LdaSp2() { Load(Mode::kSp2, Reg::kA, {"lda "}); }

// $A8 EOR imm  N Z V
void Hc08EorImm() { ReadIntoA(Mode::kImm, Hc08AluEor8); }

// $B8 EOR dir  N Z V
void Hc08EorDir() { ReadIntoA(Mode::kDir, Hc08AluEor8); }

// $C8 EOR ext  N Z V
void Hc08EorExt() { ReadIntoA(Mode::kExt, Hc08AluEor8); }

// $D8 EOR ix2  N Z V
void Hc08EorIx2() { ReadIntoA(Mode::kIx2, Hc08AluEor8); }

// $E8 EOR ix1  N Z V
void Hc08EorIx1() { ReadIntoA(Mode::kIx1, Hc08AluEor8); }

// $F8 EOR ix  N Z V
void Hc08EorIx() { ReadIntoA(Mode::kIx, Hc08AluEor8); }

// $9E $E8 EOR sp1  N Z V
void Hc08EorSp1() { ReadIntoA(Mode::kSp1, Hc08AluEor8, {"eor "}); }

// $9E $D8 EOR sp2  N Z V
void Hc08EorSp2() { ReadIntoA(Mode::kSp2, Hc08AluEor8, {"eor "}); }

// $A9 ADC imm  V H N Z C
void Hc08AdcImm() { ReadIntoA(Mode::kImm, Hc08AluAdc8); }

// $B9 ADC dir  V H N Z C
void Hc08AdcDir() { ReadIntoA(Mode::kDir, Hc08AluAdc8); }

// $C9 ADC ext  V H N Z C
void Hc08AdcExt() { ReadIntoA(Mode::kExt, Hc08AluAdc8); }

// $D9 ADC ix2  V H N Z C
void Hc08AdcIx2() { ReadIntoA(Mode::kIx2, Hc08AluAdc8); }

// $E9 ADC ix1  V H N Z C
void Hc08AdcIx1() { ReadIntoA(Mode::kIx1, Hc08AluAdc8); }

// $F9 ADC ix  V H N Z C
void Hc08AdcIx() { ReadIntoA(Mode::kIx, Hc08AluAdc8); }

// $9E $E9 ADC sp1  V H N Z C
void Hc08AdcSp1() { ReadIntoA(Mode::kSp1, Hc08AluAdc8, {"adc "}); }

// $9E $D9 ADC sp2  V H N Z C
void Hc08AdcSp2() { ReadIntoA(Mode::kSp2, Hc08AluAdc8, {"adc "}); }

// $AA ORA imm  N Z V
void Hc08OraImm() { ReadIntoA(Mode::kImm, Hc08AluOr8); }

// $BA ORA dir  N Z V
void Hc08OraDir() { ReadIntoA(Mode::kDir, Hc08AluOr8); }

// $CA ORA ext  N Z V
void Hc08OraExt() { ReadIntoA(Mode::kExt, Hc08AluOr8); }

// $DA ORA ix2  N Z V
void Hc08OraIx2() { ReadIntoA(Mode::kIx2, Hc08AluOr8); }

// $EA ORA ix1  N Z V
void Hc08OraIx1() { ReadIntoA(Mode::kIx1, Hc08AluOr8); }

// $FA ORA ix  N Z V
void Hc08OraIx() { ReadIntoA(Mode::kIx, Hc08AluOr8); }

// $9E $EA ORA sp1  N Z V
void Hc08OraSp1() { ReadIntoA(Mode::kSp1, Hc08AluOr8, {"ora "}); }

// $9E $DA ORA sp2  N Z V
void Hc08OraSp2() { ReadIntoA(Mode::kSp2, Hc08AluOr8, {"ora "}); }

// $AB ADD imm  V H N Z C
void Hc08AddImm() { ReadIntoA(Mode::kImm, Hc08AluAdd8); }

// $BB ADD dir  V H N Z C
void Hc08AddDir() { ReadIntoA(Mode::kDir, Hc08AluAdd8); }

// $CB ADD ext  V H N Z C
void Hc08AddExt() { ReadIntoA(Mode::kExt, Hc08AluAdd8); }

// $DB ADD ix2  V H N Z C
void Hc08AddIx2() { ReadIntoA(Mode::kIx2, Hc08AluAdd8); }

// $EB ADD ix1  V H N Z C
void Hc08AddIx1() { ReadIntoA(Mode::kIx1, Hc08AluAdd8); }

// $FB ADD ix  V H N Z C
void Hc08AddIx() { ReadIntoA(Mode::kIx, Hc08AluAdd8); }

// $9E $EB ADD sp1  V H N Z C
void Hc08AddSp1() { ReadIntoA(Mode::kSp1, Hc08AluAdd8, {"add "}); }

// $9E $DB ADD sp2  V H N Z C
void Hc08AddSp2() { ReadIntoA(Mode::kSp2, Hc08AluAdd8, {"add "}); }

// $AE LDX imm  N Z V; H kept
void Hc08LdxImm() { Load(Mode::kImm, Reg::kX); }

// $BE LDX dir  N Z V; H kept
void Hc08LdxDir() { Load(Mode::kDir, Reg::kX); }

// $CE LDX ext  N Z V; H kept
void Hc08LdxExt() { Load(Mode::kExt, Reg::kX); }

// $DE LDX ix2  N Z V; H kept
void Hc08LdxIx2() { Load(Mode::kIx2, Reg::kX); }

// $EE LDX ix1  N Z V; H kept
void Hc08LdxIx1() { Load(Mode::kIx1, Reg::kX); }

// $FE LDX ix  N Z V; H kept
void Hc08LdxIx() { Load(Mode::kIx, Reg::kX); }

// $9E $EE LDX sp1  N Z V; H kept
void Hc08LdxSp1() { Load(Mode::kSp1, Reg::kX, {"ldx "}); }

// $9E $DE LDX sp2  N Z V; H kept
void Hc08LdxSp2() { Load(Mode::kSp2, Reg::kX, {"ldx "}); }

// $B7 STA dir  N Z V
void Hc08StaDir() { Store(Mode::kDir, Reg::kA); }

// $C7 STA ext  N Z V
void Hc08StaExt() { Store(Mode::kExt, Reg::kA); }

// $D7 STA ix2  N Z V
void Hc08StaIx2() { Store(Mode::kIx2, Reg::kA); }

// $E7 STA ix1  N Z V
void Hc08StaIx1() { Store(Mode::kIx1, Reg::kA); }

// $F7 STA ix  N Z V
void Hc08StaIx() { Store(Mode::kIx, Reg::kA); }

// $9E $E7 STA sp1  N Z V
void Hc08StaSp1() { Store(Mode::kSp1, Reg::kA, {"sta "}); }

// $9E $D7 STA sp2  N Z V
void Hc08StaSp2() { Store(Mode::kSp2, Reg::kA, {"sta "}); }

// $BF STX dir  N Z V
void Hc08StxDir() { Store(Mode::kDir, Reg::kX); }

// $CF STX ext  N Z V
void Hc08StxExt() { Store(Mode::kExt, Reg::kX); }

// $DF STX ix2  N Z V
void Hc08StxIx2() { Store(Mode::kIx2, Reg::kX); }

// $EF STX ix1  N Z V
void Hc08StxIx1() { Store(Mode::kIx1, Reg::kX); }

// $FF STX ix  N Z V
void Hc08StxIx() { Store(Mode::kIx, Reg::kX); }

// $9E $EF STX sp1  N Z V
void Hc08StxSp1() { Store(Mode::kSp1, Reg::kX, {"stx "}); }

// $9E $DF STX sp2  N Z V
void Hc08StxSp2() { Store(Mode::kSp2, Reg::kX, {"stx "}); }

#include "hc08/hc08_exec_modify.h"

#include "hc08/hc08_alu.h"
#include "hc08/hc08_exec_steps.h"

using hc08::Mode;
using hc08::Reg;

// $40 NEGA  V N Z C
void Hc08NegA() { hc08::ModifyRegister(Reg::kA, Hc08AluNeg8); }

// $50 NEGX  V N Z C
void Hc08NegX() { hc08::ModifyRegister(Reg::kX, Hc08AluNeg8); }

// $30 NEG dir  V N Z C
void Hc08NegDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluNeg8); }

// $60 NEG ix1  V N Z C
void Hc08NegIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluNeg8); }

// $70 NEG ix  V N Z C
void Hc08NegIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluNeg8); }

// $9E $60 NEG sp1  V N Z C
void Hc08NegSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluNeg8, {"neg "}); }

// $43 COMA  V N Z C
void Hc08ComA() { hc08::ModifyRegister(Reg::kA, Hc08AluCom8); }

// $53 COMX  V N Z C
void Hc08ComX() { hc08::ModifyRegister(Reg::kX, Hc08AluCom8); }

// $33 COM dir  V N Z C
void Hc08ComDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluCom8); }

// $63 COM ix1  V N Z C
void Hc08ComIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluCom8); }

// $73 COM ix  V N Z C
void Hc08ComIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluCom8); }

// $9E $63 COM sp1  V N Z C
void Hc08ComSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluCom8, {"com "}); }

// $44 LSRA  V N Z C
void Hc08LsrA() { hc08::ModifyRegister(Reg::kA, Hc08AluLsr8); }

// $54 LSRX  V N Z C
void Hc08LsrX() { hc08::ModifyRegister(Reg::kX, Hc08AluLsr8); }

// $34 LSR dir  V N Z C
void Hc08LsrDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluLsr8); }

// $64 LSR ix1  V N Z C
void Hc08LsrIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluLsr8); }

// $74 LSR ix  V N Z C
void Hc08LsrIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluLsr8); }

// $9E $64 LSR sp1  V N Z C
void Hc08LsrSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluLsr8, {"lsr "}); }

// $46 RORA  V N Z C
void Hc08RorA() { hc08::ModifyRegister(Reg::kA, Hc08AluRor8); }

// $56 RORX  V N Z C
void Hc08RorX() { hc08::ModifyRegister(Reg::kX, Hc08AluRor8); }

// $36 ROR dir  V N Z C
void Hc08RorDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluRor8); }

// $66 ROR ix1  V N Z C
void Hc08RorIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluRor8); }

// $76 ROR ix  V N Z C
void Hc08RorIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluRor8); }

// $9E $66 ROR sp1  V N Z C
void Hc08RorSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluRor8, {"ror "}); }

// $47 ASRA  V N Z C
void Hc08AsrA() { hc08::ModifyRegister(Reg::kA, Hc08AluAsr8); }

// $57 ASRX  V N Z C
void Hc08AsrX() { hc08::ModifyRegister(Reg::kX, Hc08AluAsr8); }

// $37 ASR dir  V N Z C
void Hc08AsrDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluAsr8); }

// $67 ASR ix1  V N Z C
void Hc08AsrIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluAsr8); }

// $77 ASR ix  V N Z C
void Hc08AsrIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluAsr8); }

// $9E $67 ASR sp1  V N Z C
void Hc08AsrSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluAsr8, {"asr "}); }

// $48 LSLA  V N Z C
void Hc08LslA() { hc08::ModifyRegister(Reg::kA, Hc08AluLsl8); }

// $58 LSLX  V N Z C
void Hc08LslX() { hc08::ModifyRegister(Reg::kX, Hc08AluLsl8); }

// $38 LSL dir  V N Z C
void Hc08LslDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluLsl8); }

// $68 LSL ix1  V N Z C
void Hc08LslIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluLsl8); }

// $78 LSL ix  V N Z C
void Hc08LslIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluLsl8); }

// $9E $68 LSL sp1  V N Z C
void Hc08LslSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluLsl8, {"lsl "}); }

// $49 ROLA  V N Z C
void Hc08RolA() { hc08::ModifyRegister(Reg::kA, Hc08AluRol8); }

// $59 ROLX  V N Z C
void Hc08RolX() { hc08::ModifyRegister(Reg::kX, Hc08AluRol8); }

// $39 ROL dir  V N Z C
void Hc08RolDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluRol8); }

// $69 ROL ix1  V N Z C
void Hc08RolIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluRol8); }

// $79 ROL ix  V N Z C
void Hc08RolIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluRol8); }

// $9E $69 ROL sp1  V N Z C
void Hc08RolSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluRol8, {"rol "}); }

// $4A DECA  V N Z
void Hc08DecA() { hc08::ModifyRegister(Reg::kA, Hc08AluDec8); }

// $5A DECX  V N Z
void Hc08DecX() { hc08::ModifyRegister(Reg::kX, Hc08AluDec8); }

// $3A DEC dir  V N Z
void Hc08DecDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluDec8); }

// $6A DEC ix1  V N Z
void Hc08DecIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluDec8); }

// $7A DEC ix  V N Z
void Hc08DecIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluDec8); }

// $9E $6A DEC sp1  V N Z
void Hc08DecSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluDec8, {"dec "}); }

// $4C INCA  V N Z
void Hc08IncA() { hc08::ModifyRegister(Reg::kA, Hc08AluInc8); }

// $5C INCX  V N Z
void Hc08IncX() { hc08::ModifyRegister(Reg::kX, Hc08AluInc8); }

// $3C INC dir  V N Z
void Hc08IncDir() { hc08::ModifyMemory(Mode::kDir, Hc08AluInc8); }

// $6C INC ix1  V N Z
void Hc08IncIx1() { hc08::ModifyMemory(Mode::kIx1, Hc08AluInc8); }

// $7C INC ix  V N Z
void Hc08IncIx() { hc08::ModifyMemory(Mode::kIx, Hc08AluInc8); }

// $9E $6C INC sp1  V N Z
void Hc08IncSp1() { hc08::ModifyMemory(Mode::kSp1, Hc08AluInc8, {"inc "}); }

// $4D TSTA  V N Z
void Hc08TstA() { hc08::TestRegister(Reg::kA); }

// $5D TSTX  V N Z
void Hc08TstX() { hc08::TestRegister(Reg::kX); }

// $3D TST dir  V N Z
void Hc08TstDir() { hc08::TestMemory(Mode::kDir); }

// $6D TST ix1  V N Z
void Hc08TstIx1() { hc08::TestMemory(Mode::kIx1); }

// $7D TST ix  V N Z
void Hc08TstIx() { hc08::TestMemory(Mode::kIx); }

// $9E $6D TST sp1  V N Z
void Hc08TstSp1() { hc08::TestMemory(Mode::kSp1, {"tst "}); }

// $4F CLRA  V N Z
void Hc08ClrA() { hc08::ClearRegister(Reg::kA); }

// $5F CLRX  V N Z
void Hc08ClrX() { hc08::ClearRegister(Reg::kX); }

// $3F CLR dir  V N Z
void Hc08ClrDir() { hc08::ClearMemory(Mode::kDir); }

// $6F CLR ix1  V N Z
void Hc08ClrIx1() { hc08::ClearMemory(Mode::kIx1); }

// $7F CLR ix  V N Z
void Hc08ClrIx() { hc08::ClearMemory(Mode::kIx); }

// $9E $6F CLR sp1  V N Z
void Hc08ClrSp1() { hc08::ClearMemory(Mode::kSp1, {"clr "}); }

// $8C CLRH  V N Z
void Hc08ClrH() { hc08::ClearRegister(Reg::kH); }

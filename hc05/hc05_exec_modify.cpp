#include "hc05/hc05_exec_modify.h"

#include "hc05/hc05_alu.h"
#include "hc05/hc05_exec_steps.h"

using hc05::ClearMemory;
using hc05::ClearRegister;
using hc05::ModifyMemory;
using hc05::ModifyRegister;
using hc05::Reg;
using hc05::TestMemory;
using hc05::TestRegister;

// $40 NEGA  N Z C
void Hc05NegA() { ModifyRegister(Reg::kA, Hc05AluNeg8); }

// $50 NEGX  N Z C
void Hc05NegX() { ModifyRegister(Reg::kX, Hc05AluNeg8); }

// $30 NEG dir  N Z C
void Hc05NegDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluNeg8); }

// $70 NEG ix  N Z C
void Hc05NegIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluNeg8); }

// $60 NEG ix1  N Z C
void Hc05NegIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluNeg8); }

// $43 COMA  N Z C
void Hc05ComA() { ModifyRegister(Reg::kA, Hc05AluCom8); }

// $53 COMX  N Z C
void Hc05ComX() { ModifyRegister(Reg::kX, Hc05AluCom8); }

// $33 COM dir  N Z C
void Hc05ComDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluCom8); }

// $73 COM ix  N Z C
void Hc05ComIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluCom8); }

// $63 COM ix1  N Z C
void Hc05ComIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluCom8); }

// $44 LSRA  N Z C
void Hc05LsrA() { ModifyRegister(Reg::kA, Hc05AluLsr8); }

// $54 LSRX  N Z C
void Hc05LsrX() { ModifyRegister(Reg::kX, Hc05AluLsr8); }

// $34 LSR dir  N Z C
void Hc05LsrDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluLsr8); }

// $74 LSR ix  N Z C
void Hc05LsrIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluLsr8); }

// $64 LSR ix1  N Z C
void Hc05LsrIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluLsr8); }

// $46 RORA  N Z C
void Hc05RorA() { ModifyRegister(Reg::kA, Hc05AluRor8); }

// $56 RORX  N Z C
void Hc05RorX() { ModifyRegister(Reg::kX, Hc05AluRor8); }

// $36 ROR dir  N Z C
void Hc05RorDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluRor8); }

// $76 ROR ix  N Z C
void Hc05RorIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluRor8); }

// $66 ROR ix1  N Z C
void Hc05RorIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluRor8); }

// $47 ASRA  N Z C
void Hc05AsrA() { ModifyRegister(Reg::kA, Hc05AluAsr8); }

// $57 ASRX  N Z C
void Hc05AsrX() { ModifyRegister(Reg::kX, Hc05AluAsr8); }

// $37 ASR dir  N Z C
void Hc05AsrDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluAsr8); }

// $77 ASR ix  N Z C
void Hc05AsrIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluAsr8); }

// $67 ASR ix1  N Z C
void Hc05AsrIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluAsr8); }

// $48 LSLA  N Z C
void Hc05LslA() { ModifyRegister(Reg::kA, Hc05AluLsl8); }

// $58 LSLX  N Z C
void Hc05LslX() { ModifyRegister(Reg::kX, Hc05AluLsl8); }

// $38 LSL dir  N Z C
void Hc05LslDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluLsl8); }

// $78 LSL ix  N Z C
void Hc05LslIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluLsl8); }

// $68 LSL ix1  N Z C
void Hc05LslIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluLsl8); }

// $49 ROLA  N Z C
void Hc05RolA() { ModifyRegister(Reg::kA, Hc05AluRol8); }

// $59 ROLX  N Z C
void Hc05RolX() { ModifyRegister(Reg::kX, Hc05AluRol8); }

// $39 ROL dir  N Z C
void Hc05RolDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluRol8); }

// $79 ROL ix  N Z C
void Hc05RolIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluRol8); }

// $69 ROL ix1  N Z C
void Hc05RolIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluRol8); }

// $4A DECA  N Z
void Hc05DecA() { ModifyRegister(Reg::kA, Hc05AluDec8); }

// $5A DECX  N Z
void Hc05DecX() { ModifyRegister(Reg::kX, Hc05AluDec8); }

// $3A DEC dir  N Z
void Hc05DecDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluDec8); }

// $7A DEC ix  N Z
void Hc05DecIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluDec8); }

// $6A DEC ix1  N Z
void Hc05DecIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluDec8); }

// $4C INCA  N Z
void Hc05IncA() { ModifyRegister(Reg::kA, Hc05AluInc8); }

// $5C INCX  N Z
void Hc05IncX() { ModifyRegister(Reg::kX, Hc05AluInc8); }

// $3C INC dir  N Z
void Hc05IncDir() { ModifyMemory(Hc05Mode::kDir, Hc05AluInc8); }

// $7C INC ix  N Z
void Hc05IncIx() { ModifyMemory(Hc05Mode::kIx, Hc05AluInc8); }

// $6C INC ix1  N Z
void Hc05IncIx1() { ModifyMemory(Hc05Mode::kIx1, Hc05AluInc8); }

// $4D TSTA  N Z
void Hc05TstA() { TestRegister(Reg::kA); }

// $5D TSTX  N Z
void Hc05TstX() { TestRegister(Reg::kX); }

// $3D TST dir  N Z
void Hc05TstDir() { TestMemory(Hc05Mode::kDir); }

// $7D TST ix  N Z
void Hc05TstIx() { TestMemory(Hc05Mode::kIx); }

// $6D TST ix1  N Z
void Hc05TstIx1() { TestMemory(Hc05Mode::kIx1); }

// $4F CLRA  N Z
void Hc05ClrA() { ClearRegister(Reg::kA); }

// $5F CLRX  N Z
void Hc05ClrX() { ClearRegister(Reg::kX); }

// $3F CLR dir  N Z
void Hc05ClrDir() { ClearMemory(Hc05Mode::kDir); }

// $7F CLR ix  N Z
void Hc05ClrIx() { ClearMemory(Hc05Mode::kIx); }

// $6F CLR ix1  N Z
void Hc05ClrIx1() { ClearMemory(Hc05Mode::kIx1); }

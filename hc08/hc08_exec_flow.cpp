#include "hc08/hc08_exec_flow.h"

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/registers.h"
#include "hc08/hc08_addressing.h"
#include "hc08/hc08_exec_steps.h"

using hc08::Mode;
using hc08::Reg;

namespace {

// N xor V: the signed comparisons.
bool LessThan(std::uint8_t ccr) {
  return ((ccr & alu08::kN) != 0) != ((ccr & alu08::kV) != 0);
}

}  // namespace

// $00 BRSET0 dir  C
void Hc08Brset0() { hc08::BranchIfBitSet(0); }

// $02 BRSET1 dir  C
void Hc08Brset1() { hc08::BranchIfBitSet(1); }

// $04 BRSET2 dir  C
void Hc08Brset2() { hc08::BranchIfBitSet(2); }

// $06 BRSET3 dir  C
void Hc08Brset3() { hc08::BranchIfBitSet(3); }

// $08 BRSET4 dir  C
void Hc08Brset4() { hc08::BranchIfBitSet(4); }

// $0A BRSET5 dir  C
void Hc08Brset5() { hc08::BranchIfBitSet(5); }

// $0C BRSET6 dir  C
void Hc08Brset6() { hc08::BranchIfBitSet(6); }

// $0E BRSET7 dir  C
void Hc08Brset7() { hc08::BranchIfBitSet(7); }

// $01 BRCLR0 dir  C
void Hc08Brclr0() { hc08::BranchIfBitClear(0); }

// $03 BRCLR1 dir  C
void Hc08Brclr1() { hc08::BranchIfBitClear(1); }

// $05 BRCLR2 dir  C
void Hc08Brclr2() { hc08::BranchIfBitClear(2); }

// $07 BRCLR3 dir  C
void Hc08Brclr3() { hc08::BranchIfBitClear(3); }

// $09 BRCLR4 dir  C
void Hc08Brclr4() { hc08::BranchIfBitClear(4); }

// $0B BRCLR5 dir  C
void Hc08Brclr5() { hc08::BranchIfBitClear(5); }

// $0D BRCLR6 dir  C
void Hc08Brclr6() { hc08::BranchIfBitClear(6); }

// $0F BRCLR7 dir  C
void Hc08Brclr7() { hc08::BranchIfBitClear(7); }

// $10 BSET0 dir  no flags
void Hc08Bset0() { hc08::SetBit(0); }

// $12 BSET1 dir  no flags
void Hc08Bset1() { hc08::SetBit(1); }

// $14 BSET2 dir  no flags
void Hc08Bset2() { hc08::SetBit(2); }

// $16 BSET3 dir  no flags
void Hc08Bset3() { hc08::SetBit(3); }

// $18 BSET4 dir  no flags
void Hc08Bset4() { hc08::SetBit(4); }

// $1A BSET5 dir  no flags
void Hc08Bset5() { hc08::SetBit(5); }

// $1C BSET6 dir  no flags
void Hc08Bset6() { hc08::SetBit(6); }

// $1E BSET7 dir  no flags
void Hc08Bset7() { hc08::SetBit(7); }

// $11 BCLR0 dir  no flags
void Hc08Bclr0() { hc08::ClearBit(0); }

// $13 BCLR1 dir  no flags
void Hc08Bclr1() { hc08::ClearBit(1); }

// $15 BCLR2 dir  no flags
void Hc08Bclr2() { hc08::ClearBit(2); }

// $17 BCLR3 dir  no flags
void Hc08Bclr3() { hc08::ClearBit(3); }

// $19 BCLR4 dir  no flags
void Hc08Bclr4() { hc08::ClearBit(4); }

// $1B BCLR5 dir  no flags
void Hc08Bclr5() { hc08::ClearBit(5); }

// $1D BCLR6 dir  no flags
void Hc08Bclr6() { hc08::ClearBit(6); }

// $1F BCLR7 dir  no flags
void Hc08Bclr7() { hc08::ClearBit(7); }

// $20 BRA (and BIH, the IRQ pin always reads high) rel
void Hc08Bra() { Hc08Branch(true); }

// $21 BRN (and BIL) rel
void Hc08Brn() { Hc08Branch(false); }

// $22 BHI rel
void Hc08Bhi() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & (alu08::kC | alu08::kZ)) == 0);
}

// $23 BLS rel
void Hc08Bls() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & (alu08::kC | alu08::kZ)) != 0);
}

// $24 BCC rel
void Hc08Bcc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kC) == 0);
}

// $25 BCS rel
void Hc08Bcs() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kC) != 0);
}

// $26 BNE rel
void Hc08Bne() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kZ) == 0);
}

// $27 BEQ rel
void Hc08Beq() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kZ) != 0);
}

// $28 BHCC rel
void Hc08Bhcc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kH) == 0);
}

// $29 BHCS rel
void Hc08Bhcs() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kH) != 0);
}

// $2A BPL rel
void Hc08Bpl() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kN) == 0);
}

// $2B BMI rel
void Hc08Bmi() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kN) != 0);
}

// $2C BMC rel
void Hc08Bmc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kI) == 0);
}

// $2D BMS rel
void Hc08Bms() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kI) != 0);
}

// $90 BGE rel
void Hc08Bge() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch(!LessThan(ccr));
}

// $91 BLT rel
void Hc08Blt() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch(LessThan(ccr));
}

// $92 BGT rel
void Hc08Bgt() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kZ) == 0 && !LessThan(ccr));
}

// $93 BLE rel
void Hc08Ble() {
  const std::uint8_t ccr = GetRegCCR();
  Hc08Branch((ccr & alu08::kZ) != 0 || LessThan(ccr));
}

// $31 CBEQ dir,rel  no flags
void Hc08CbeqDir() { hc08::CompareDirectAndBranch(); }

// $41 CBEQA imm,rel  no flags
void Hc08CbeqaImm() { hc08::CompareImmediateAndBranch(Reg::kA); }

// $51 CBEQX imm,rel  no flags
void Hc08CbeqxImm() { hc08::CompareImmediateAndBranch(Reg::kX); }

// $61 CBEQ ix1+,rel  no flags
void Hc08CbeqIx1PostInc() { hc08::CompareOffsetPostIncrementAndBranch(); }

// $71 CBEQ ix+,rel  no flags
void Hc08CbeqIxPostInc() { hc08::ComparePostIncrementAndBranch(); }

// $9E $61 CBEQ sp1,rel  no flags
void Hc08CbeqSp1() { hc08::CompareStackAndBranch(); }

// $3B DBNZ dir,rel  no flags
void Hc08DbnzDir() { hc08::DecrementMemoryAndBranch(Mode::kDir); }

// $4B DBNZA rel  no flags
void Hc08Dbnza() { hc08::DecrementRegisterAndBranch(Reg::kA); }

// $5B DBNZX rel  no flags
void Hc08Dbnzx() { hc08::DecrementRegisterAndBranch(Reg::kX); }

// $6B DBNZ ix1,rel  no flags
void Hc08DbnzIx1() { hc08::DecrementMemoryAndBranch(Mode::kIx1); }

// $7B DBNZ ix,rel  no flags
void Hc08DbnzIx() { hc08::DecrementMemoryAndBranch(Mode::kIx); }

// $9E $6B DBNZ sp1,rel  no flags
void Hc08DbnzSp1() { hc08::DecrementMemoryAndBranch(Mode::kSp1, {"dbnz"}); }

// $BC JMP dir
void Hc08JmpDir() { hc08::Jump(Mode::kDir); }

// $BD JSR dir
void Hc08JsrDir() { hc08::JumpToSubroutine(Mode::kDir); }

// $CC JMP ext
void Hc08JmpExt() { hc08::Jump(Mode::kExt); }

// $CD JSR ext
void Hc08JsrExt() { hc08::JumpToSubroutine(Mode::kExt); }

// $DC JMP ix2
void Hc08JmpIx2() { hc08::Jump(Mode::kIx2); }

// $DD JSR ix2
void Hc08JsrIx2() { hc08::JumpToSubroutine(Mode::kIx2); }

// $EC JMP ix1
void Hc08JmpIx1() { hc08::Jump(Mode::kIx1); }

// $ED JSR ix1
void Hc08JsrIx1() { hc08::JumpToSubroutine(Mode::kIx1); }

// $FC JMP ix
void Hc08JmpIx() { hc08::Jump(Mode::kIx); }

// $FD JSR ix
void Hc08JsrIx() { hc08::JumpToSubroutine(Mode::kIx); }

#include "hc08/hc08_exec_flow.h"

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/registers.h"
#include "hc08/hc08_addressing.h"
#include "hc08/hc08_exec_steps.h"

using hc05_hc08::Branch;
using hc05_hc08::BranchIfBit;
using hc05_hc08::ChangeBit;
using hc05_hc08::Hc08Core;
using hc05_hc08::Jump;
using hc05_hc08::JumpMode;
using hc05_hc08::JumpToSubroutine;
using hc08::Mode;
using hc08::Reg;

namespace {

// N xor V: the signed comparisons.
bool LessThan(std::uint8_t ccr) {
  return ((ccr & alu08::kN) != 0) != ((ccr & alu08::kV) != 0);
}

}  // namespace

// $00 BRSET0 dir  C
void Hc08Brset0() { BranchIfBit<Hc08Core>(0, true); }

// $02 BRSET1 dir  C
void Hc08Brset1() { BranchIfBit<Hc08Core>(1, true); }

// $04 BRSET2 dir  C
void Hc08Brset2() { BranchIfBit<Hc08Core>(2, true); }

// $06 BRSET3 dir  C
void Hc08Brset3() { BranchIfBit<Hc08Core>(3, true); }

// $08 BRSET4 dir  C
void Hc08Brset4() { BranchIfBit<Hc08Core>(4, true); }

// $0A BRSET5 dir  C
void Hc08Brset5() { BranchIfBit<Hc08Core>(5, true); }

// $0C BRSET6 dir  C
void Hc08Brset6() { BranchIfBit<Hc08Core>(6, true); }

// $0E BRSET7 dir  C
void Hc08Brset7() { BranchIfBit<Hc08Core>(7, true); }

// $01 BRCLR0 dir  C
void Hc08Brclr0() { BranchIfBit<Hc08Core>(0, false); }

// $03 BRCLR1 dir  C
void Hc08Brclr1() { BranchIfBit<Hc08Core>(1, false); }

// $05 BRCLR2 dir  C
void Hc08Brclr2() { BranchIfBit<Hc08Core>(2, false); }

// $07 BRCLR3 dir  C
void Hc08Brclr3() { BranchIfBit<Hc08Core>(3, false); }

// $09 BRCLR4 dir  C
void Hc08Brclr4() { BranchIfBit<Hc08Core>(4, false); }

// $0B BRCLR5 dir  C
void Hc08Brclr5() { BranchIfBit<Hc08Core>(5, false); }

// $0D BRCLR6 dir  C
void Hc08Brclr6() { BranchIfBit<Hc08Core>(6, false); }

// $0F BRCLR7 dir  C
void Hc08Brclr7() { BranchIfBit<Hc08Core>(7, false); }

// $10 BSET0 dir  no flags
void Hc08Bset0() { ChangeBit<Hc08Core>(0, true); }

// $12 BSET1 dir  no flags
void Hc08Bset1() { ChangeBit<Hc08Core>(1, true); }

// $14 BSET2 dir  no flags
void Hc08Bset2() { ChangeBit<Hc08Core>(2, true); }

// $16 BSET3 dir  no flags
void Hc08Bset3() { ChangeBit<Hc08Core>(3, true); }

// $18 BSET4 dir  no flags
void Hc08Bset4() { ChangeBit<Hc08Core>(4, true); }

// $1A BSET5 dir  no flags
void Hc08Bset5() { ChangeBit<Hc08Core>(5, true); }

// $1C BSET6 dir  no flags
void Hc08Bset6() { ChangeBit<Hc08Core>(6, true); }

// $1E BSET7 dir  no flags
void Hc08Bset7() { ChangeBit<Hc08Core>(7, true); }

// $11 BCLR0 dir  no flags
void Hc08Bclr0() { ChangeBit<Hc08Core>(0, false); }

// $13 BCLR1 dir  no flags
void Hc08Bclr1() { ChangeBit<Hc08Core>(1, false); }

// $15 BCLR2 dir  no flags
void Hc08Bclr2() { ChangeBit<Hc08Core>(2, false); }

// $17 BCLR3 dir  no flags
void Hc08Bclr3() { ChangeBit<Hc08Core>(3, false); }

// $19 BCLR4 dir  no flags
void Hc08Bclr4() { ChangeBit<Hc08Core>(4, false); }

// $1B BCLR5 dir  no flags
void Hc08Bclr5() { ChangeBit<Hc08Core>(5, false); }

// $1D BCLR6 dir  no flags
void Hc08Bclr6() { ChangeBit<Hc08Core>(6, false); }

// $1F BCLR7 dir  no flags
void Hc08Bclr7() { ChangeBit<Hc08Core>(7, false); }

// $20 BRA (and BIH, the IRQ pin always reads high) rel
void Hc08Bra() { Branch<Hc08Core>(true); }

// $21 BRN (and BIL) rel
void Hc08Brn() { Branch<Hc08Core>(false); }

// $22 BHI rel
void Hc08Bhi() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & (alu08::kC | alu08::kZ)) == 0);
}

// $23 BLS rel
void Hc08Bls() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & (alu08::kC | alu08::kZ)) != 0);
}

// $24 BCC rel
void Hc08Bcc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kC) == 0);
}

// $25 BCS rel
void Hc08Bcs() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kC) != 0);
}

// $26 BNE rel
void Hc08Bne() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kZ) == 0);
}

// $27 BEQ rel
void Hc08Beq() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kZ) != 0);
}

// $28 BHCC rel
void Hc08Bhcc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kH) == 0);
}

// $29 BHCS rel
void Hc08Bhcs() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kH) != 0);
}

// $2A BPL rel
void Hc08Bpl() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kN) == 0);
}

// $2B BMI rel
void Hc08Bmi() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kN) != 0);
}

// $2C BMC rel
void Hc08Bmc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kI) == 0);
}

// $2D BMS rel
void Hc08Bms() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kI) != 0);
}

// $90 BGE rel
void Hc08Bge() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>(!LessThan(ccr));
}

// $91 BLT rel
void Hc08Blt() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>(LessThan(ccr));
}

// $92 BGT rel
void Hc08Bgt() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kZ) == 0 && !LessThan(ccr));
}

// $93 BLE rel
void Hc08Ble() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc08Core>((ccr & alu08::kZ) != 0 || LessThan(ccr));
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
void Hc08JmpDir() { Jump<Hc08Core>(JumpMode::kDir); }

// $BD JSR dir
void Hc08JsrDir() { JumpToSubroutine<Hc08Core>(JumpMode::kDir); }

// $CC JMP ext
void Hc08JmpExt() { Jump<Hc08Core>(JumpMode::kExt); }

// $CD JSR ext
void Hc08JsrExt() { JumpToSubroutine<Hc08Core>(JumpMode::kExt); }

// $DC JMP ix2
void Hc08JmpIx2() { Jump<Hc08Core>(JumpMode::kIx2); }

// $DD JSR ix2
void Hc08JsrIx2() { JumpToSubroutine<Hc08Core>(JumpMode::kIx2); }

// $EC JMP ix1
void Hc08JmpIx1() { Jump<Hc08Core>(JumpMode::kIx1); }

// $ED JSR ix1
void Hc08JsrIx1() { JumpToSubroutine<Hc08Core>(JumpMode::kIx1); }

// $FC JMP ix
void Hc08JmpIx() { Jump<Hc08Core>(JumpMode::kIx); }

// $FD JSR ix
void Hc08JsrIx() { JumpToSubroutine<Hc08Core>(JumpMode::kIx); }

#include "hc05/hc05_exec_bit_branch.h"

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/registers.h"
#include "hc05/hc05_addressing.h"
#include "hc05/hc05_exec_steps.h"

// $00 BRSET0 dir  C
void Hc05Brset0() { hc05::BranchIfBitSet(0); }

// $02 BRSET1 dir  C
void Hc05Brset1() { hc05::BranchIfBitSet(1); }

// $04 BRSET2 dir  C
void Hc05Brset2() { hc05::BranchIfBitSet(2); }

// $06 BRSET3 dir  C
void Hc05Brset3() { hc05::BranchIfBitSet(3); }

// $08 BRSET4 dir  C
void Hc05Brset4() { hc05::BranchIfBitSet(4); }

// $0A BRSET5 dir  C
void Hc05Brset5() { hc05::BranchIfBitSet(5); }

// $0C BRSET6 dir  C
void Hc05Brset6() { hc05::BranchIfBitSet(6); }

// $0E BRSET7 dir  C
void Hc05Brset7() { hc05::BranchIfBitSet(7); }

// $01 BRCLR0 dir  C
void Hc05Brclr0() { hc05::BranchIfBitClear(0); }

// $03 BRCLR1 dir  C
void Hc05Brclr1() { hc05::BranchIfBitClear(1); }

// $05 BRCLR2 dir  C
void Hc05Brclr2() { hc05::BranchIfBitClear(2); }

// $07 BRCLR3 dir  C
void Hc05Brclr3() { hc05::BranchIfBitClear(3); }

// $09 BRCLR4 dir  C
void Hc05Brclr4() { hc05::BranchIfBitClear(4); }

// $0B BRCLR5 dir  C
void Hc05Brclr5() { hc05::BranchIfBitClear(5); }

// $0D BRCLR6 dir  C
void Hc05Brclr6() { hc05::BranchIfBitClear(6); }

// $0F BRCLR7 dir  C
void Hc05Brclr7() { hc05::BranchIfBitClear(7); }

// $10 BSET0 dir  no flags
void Hc05Bset0() { hc05::SetBit(0); }

// $12 BSET1 dir  no flags
void Hc05Bset1() { hc05::SetBit(1); }

// $14 BSET2 dir  no flags
void Hc05Bset2() { hc05::SetBit(2); }

// $16 BSET3 dir  no flags
void Hc05Bset3() { hc05::SetBit(3); }

// $18 BSET4 dir  no flags
void Hc05Bset4() { hc05::SetBit(4); }

// $1A BSET5 dir  no flags
void Hc05Bset5() { hc05::SetBit(5); }

// $1C BSET6 dir  no flags
void Hc05Bset6() { hc05::SetBit(6); }

// $1E BSET7 dir  no flags
void Hc05Bset7() { hc05::SetBit(7); }

// $11 BCLR0 dir  no flags
void Hc05Bclr0() { hc05::ClearBit(0); }

// $13 BCLR1 dir  no flags
void Hc05Bclr1() { hc05::ClearBit(1); }

// $15 BCLR2 dir  no flags
void Hc05Bclr2() { hc05::ClearBit(2); }

// $17 BCLR3 dir  no flags
void Hc05Bclr3() { hc05::ClearBit(3); }

// $19 BCLR4 dir  no flags
void Hc05Bclr4() { hc05::ClearBit(4); }

// $1B BCLR5 dir  no flags
void Hc05Bclr5() { hc05::ClearBit(5); }

// $1D BCLR6 dir  no flags
void Hc05Bclr6() { hc05::ClearBit(6); }

// $1F BCLR7 dir  no flags
void Hc05Bclr7() { hc05::ClearBit(7); }

// $20 BRA (and BIH) rel
void Hc05Bra() { Hc05Branch(true); }

// $21 BRN (and BIL, the IRQ pin always reads high) rel
void Hc05Brn() { Hc05Branch(false); }

// $22 BHI rel
void Hc05Bhi() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & (alu08::kC | alu08::kZ)) == 0);
}

// $23 BLS rel
void Hc05Bls() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & (alu08::kC | alu08::kZ)) != 0);
}

// $24 BCC rel
void Hc05Bcc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kC) == 0);
}

// $25 BCS rel
void Hc05Bcs() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kC) != 0);
}

// $26 BNE rel
void Hc05Bne() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kZ) == 0);
}

// $27 BEQ rel
void Hc05Beq() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kZ) != 0);
}

// $28 BHCC rel
void Hc05Bhcc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kH) == 0);
}

// $29 BHCS rel
void Hc05Bhcs() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kH) != 0);
}

// $2A BPL rel
void Hc05Bpl() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kN) == 0);
}

// $2B BMI rel
void Hc05Bmi() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kN) != 0);
}

// $2C BMC rel
void Hc05Bmc() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kI) == 0);
}

// $2D BMS rel
void Hc05Bms() {
  const std::uint8_t ccr = GetRegCCR();
  Hc05Branch((ccr & alu08::kI) != 0);
}

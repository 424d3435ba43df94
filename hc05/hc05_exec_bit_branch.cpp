#include "hc05/hc05_exec_bit_branch.h"

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/registers.h"

using hc05_hc08::Branch;
using hc05_hc08::BranchIfBit;
using hc05_hc08::ChangeBit;
using hc05_hc08::Hc05Core;

// $00 BRSET0 dir  C
void Hc05Brset0() { BranchIfBit<Hc05Core>(0, true); }

// $02 BRSET1 dir  C
void Hc05Brset1() { BranchIfBit<Hc05Core>(1, true); }

// $04 BRSET2 dir  C
void Hc05Brset2() { BranchIfBit<Hc05Core>(2, true); }

// $06 BRSET3 dir  C
void Hc05Brset3() { BranchIfBit<Hc05Core>(3, true); }

// $08 BRSET4 dir  C
void Hc05Brset4() { BranchIfBit<Hc05Core>(4, true); }

// $0A BRSET5 dir  C
void Hc05Brset5() { BranchIfBit<Hc05Core>(5, true); }

// $0C BRSET6 dir  C
void Hc05Brset6() { BranchIfBit<Hc05Core>(6, true); }

// $0E BRSET7 dir  C
void Hc05Brset7() { BranchIfBit<Hc05Core>(7, true); }

// $01 BRCLR0 dir  C
void Hc05Brclr0() { BranchIfBit<Hc05Core>(0, false); }

// $03 BRCLR1 dir  C
void Hc05Brclr1() { BranchIfBit<Hc05Core>(1, false); }

// $05 BRCLR2 dir  C
void Hc05Brclr2() { BranchIfBit<Hc05Core>(2, false); }

// $07 BRCLR3 dir  C
void Hc05Brclr3() { BranchIfBit<Hc05Core>(3, false); }

// $09 BRCLR4 dir  C
void Hc05Brclr4() { BranchIfBit<Hc05Core>(4, false); }

// $0B BRCLR5 dir  C
void Hc05Brclr5() { BranchIfBit<Hc05Core>(5, false); }

// $0D BRCLR6 dir  C
void Hc05Brclr6() { BranchIfBit<Hc05Core>(6, false); }

// $0F BRCLR7 dir  C
void Hc05Brclr7() { BranchIfBit<Hc05Core>(7, false); }

// $10 BSET0 dir  no flags
void Hc05Bset0() { ChangeBit<Hc05Core>(0, true); }

// $12 BSET1 dir  no flags
void Hc05Bset1() { ChangeBit<Hc05Core>(1, true); }

// $14 BSET2 dir  no flags
void Hc05Bset2() { ChangeBit<Hc05Core>(2, true); }

// $16 BSET3 dir  no flags
void Hc05Bset3() { ChangeBit<Hc05Core>(3, true); }

// $18 BSET4 dir  no flags
void Hc05Bset4() { ChangeBit<Hc05Core>(4, true); }

// $1A BSET5 dir  no flags
void Hc05Bset5() { ChangeBit<Hc05Core>(5, true); }

// $1C BSET6 dir  no flags
void Hc05Bset6() { ChangeBit<Hc05Core>(6, true); }

// $1E BSET7 dir  no flags
void Hc05Bset7() { ChangeBit<Hc05Core>(7, true); }

// $11 BCLR0 dir  no flags
void Hc05Bclr0() { ChangeBit<Hc05Core>(0, false); }

// $13 BCLR1 dir  no flags
void Hc05Bclr1() { ChangeBit<Hc05Core>(1, false); }

// $15 BCLR2 dir  no flags
void Hc05Bclr2() { ChangeBit<Hc05Core>(2, false); }

// $17 BCLR3 dir  no flags
void Hc05Bclr3() { ChangeBit<Hc05Core>(3, false); }

// $19 BCLR4 dir  no flags
void Hc05Bclr4() { ChangeBit<Hc05Core>(4, false); }

// $1B BCLR5 dir  no flags
void Hc05Bclr5() { ChangeBit<Hc05Core>(5, false); }

// $1D BCLR6 dir  no flags
void Hc05Bclr6() { ChangeBit<Hc05Core>(6, false); }

// $1F BCLR7 dir  no flags
void Hc05Bclr7() { ChangeBit<Hc05Core>(7, false); }

// $20 BRA (and BIH) rel
void Hc05Bra() { Branch<Hc05Core>(true); }

// $21 BRN (and BIL, the IRQ pin always reads high) rel
void Hc05Brn() { Branch<Hc05Core>(false); }

// $22 BHI rel
void Hc05Bhi() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & (alu08::kC | alu08::kZ)) == 0);
}

// $23 BLS rel
void Hc05Bls() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & (alu08::kC | alu08::kZ)) != 0);
}

// $24 BCC rel
void Hc05Bcc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kC) == 0);
}

// $25 BCS rel
void Hc05Bcs() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kC) != 0);
}

// $26 BNE rel
void Hc05Bne() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kZ) == 0);
}

// $27 BEQ rel
void Hc05Beq() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kZ) != 0);
}

// $28 BHCC rel
void Hc05Bhcc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kH) == 0);
}

// $29 BHCS rel
void Hc05Bhcs() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kH) != 0);
}

// $2A BPL rel
void Hc05Bpl() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kN) == 0);
}

// $2B BMI rel
void Hc05Bmi() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kN) != 0);
}

// $2C BMC rel
void Hc05Bmc() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kI) == 0);
}

// $2D BMS rel
void Hc05Bms() {
  const std::uint8_t ccr = GetRegCCR();
  Branch<Hc05Core>((ccr & alu08::kI) != 0);
}

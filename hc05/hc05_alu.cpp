/*
 * Runs the 6808's ALU functions for the 6805, whose condition codes have no V flag. Each function
 * passes its operands and the current CCR to alu08, then Apply stores the new flags and returns
 * the result, which the caller must put in its register or memory.
 */
#include "hc05/hc05_alu.h"

#include "engine/alu_hc05_hc08.h"
#include "engine/registers.h"

namespace {

// Takes every flag from the result except V, whose bit keeps its earlier state: if it was set and
// the operation clears it, it stays set. The CCR argument of each alu08 call is read before this
// body runs, so a carry in comes from the old flags.
std::uint8_t Apply(alu::Result r) {
  const std::uint8_t before = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>((r.ccr & ~alu08::kV) | (before & alu08::kV)));
  return static_cast<std::uint8_t>(r.value);
}

}  // namespace

std::uint8_t Hc05AluAdd8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Add8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluAdc8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Adc8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluSub8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Sub8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluSbc8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Sbc8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluAnd8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::And8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluOr8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Or8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluEor8(std::uint8_t a, std::uint8_t m) {
  return Apply(alu08::Eor8(a, m, GetRegCCR()));
}
std::uint8_t Hc05AluInc8(std::uint8_t m) { return Apply(alu08::Inc8(m, GetRegCCR())); }
std::uint8_t Hc05AluDec8(std::uint8_t m) { return Apply(alu08::Dec8(m, GetRegCCR())); }
std::uint8_t Hc05AluCom8(std::uint8_t m) { return Apply(alu08::Com8(m, GetRegCCR())); }
std::uint8_t Hc05AluNeg8(std::uint8_t m) { return Apply(alu08::Neg8(m, GetRegCCR())); }
std::uint8_t Hc05AluAsr8(std::uint8_t m) { return Apply(alu08::Asr8(m, GetRegCCR())); }
std::uint8_t Hc05AluRor8(std::uint8_t m) { return Apply(alu08::Ror8(m, GetRegCCR())); }
std::uint8_t Hc05AluLsr8(std::uint8_t m) { return Apply(alu08::Lsr8(m, GetRegCCR())); }
std::uint8_t Hc05AluLsl8(std::uint8_t m) { return Apply(alu08::Lsl8(m, GetRegCCR())); }
std::uint8_t Hc05AluRol8(std::uint8_t m) { return Apply(alu08::Rol8(m, GetRegCCR())); }
// Testing sets the same flags as loading, and the returned value may be ignored.
std::uint8_t Hc05FlagsTest8(std::uint8_t m) { return Apply(alu08::Load8(m, GetRegCCR())); }
std::uint8_t Hc05FlagsLoad8(std::uint8_t m) { return Apply(alu08::Load8(m, GetRegCCR())); }

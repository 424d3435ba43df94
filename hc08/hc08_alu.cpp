/*
 * Runs the 6808's arithmetic against the live CCR. Each routine passes its operands and the
 * current CCR to an alu08 function, and Apply writes the new CCR back and returns the value. CCR
 * is the one register written directly here; storing the result is up to the caller.
 */
#include "hc08/hc08_alu.h"

#include "engine/alu_hc05_hc08.h"
#include "engine/registers.h"

namespace {

// Flags are committed before the value is returned, so a caller that drops the value, such as a
// compare, still gets them.
std::uint32_t Apply(alu::Result r) {
  SetRegCCR(r.ccr);
  return r.value;
}

// Keeps the low eight bits of the value: 0x100 would come back as 0x00.
std::uint8_t Apply8(alu::Result r) { return static_cast<std::uint8_t>(Apply(r)); }

}  // namespace

std::uint8_t Hc08AluAdd8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Add8(a, m, GetRegCCR()));
}
// The carry in comes from CCR, so in a multi-byte addition C must survive from one byte to the
// next.
std::uint8_t Hc08AluAdc8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Adc8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluSub8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Sub8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluSbc8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Sbc8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluAnd8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::And8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluOr8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Or8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluEor8(std::uint8_t a, std::uint8_t m) {
  return Apply8(alu08::Eor8(a, m, GetRegCCR()));
}
std::uint8_t Hc08AluInc8(std::uint8_t d) { return Apply8(alu08::Inc8(d, GetRegCCR())); }
std::uint8_t Hc08AluDec8(std::uint8_t d) { return Apply8(alu08::Dec8(d, GetRegCCR())); }
std::uint8_t Hc08AluCom8(std::uint8_t d) { return Apply8(alu08::Com8(d, GetRegCCR())); }
std::uint8_t Hc08AluNeg8(std::uint8_t d) { return Apply8(alu08::Neg8(d, GetRegCCR())); }
std::uint8_t Hc08AluAsr8(std::uint8_t d) { return Apply8(alu08::Asr8(d, GetRegCCR())); }
std::uint8_t Hc08AluRor8(std::uint8_t d) { return Apply8(alu08::Ror8(d, GetRegCCR())); }
std::uint8_t Hc08AluLsr8(std::uint8_t d) { return Apply8(alu08::Lsr8(d, GetRegCCR())); }
std::uint8_t Hc08AluLsl8(std::uint8_t d) { return Apply8(alu08::Lsl8(d, GetRegCCR())); }
std::uint8_t Hc08AluRol8(std::uint8_t d) { return Apply8(alu08::Rol8(d, GetRegCCR())); }
// Uses Apply rather than Apply8, which would cut off the high byte of the difference.
std::uint32_t Hc08AluSub16(std::uint32_t hx, std::uint32_t m) {
  return Apply(alu08::Sub16(hx, m, GetRegCCR()));
}
// Test and load share Load8, and the value is dropped because only the flags matter.
void Hc08FlagsTest8(std::uint8_t d) { Apply(alu08::Load8(d, GetRegCCR())); }
void Hc08FlagsLoad8(std::uint8_t d) { Apply(alu08::Load8(d, GetRegCCR())); }
void Hc08FlagsLoad16(std::uint32_t d) { Apply(alu08::Load16(d, GetRegCCR())); }

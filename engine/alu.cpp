/*
 * Binds the pure flag routines of namespace alu to the simulated CCR. Each function reads CCR,
 * passes it with the operands to its pure routine, and lets Apply store the new flags and hand
 * back the result. Operands and results stay with the caller; CCR is the only register touched.
 */
#include "engine/alu.h"

#include "engine/registers.h"

namespace {

// Applies a pure routine to CCR: one read, one write.
inline std::uint32_t Apply(alu::Result result) {
  SetRegCCR(result.ccr);
  return result.value;
}

}  // namespace

// $7F + $01 gives $80 with N, V and H set, Z and C clear.
std::uint8_t AluAdd8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Add8(a, b, GetRegCCR())));
}
// The carry in is the C bit of CCR before the call, so bytes must be added from the lowest up.
std::uint8_t AluAdc8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Adc8(a, b, GetRegCCR())));
}
// $00 - $01 gives $FF with N and C set, C being the borrow; H is kept.
std::uint8_t AluSub8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Sub8(a, b, GetRegCCR())));
}
std::uint8_t AluSbc8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Sbc8(a, b, GetRegCCR())));
}
std::uint8_t AluAnd8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::And8(a, b, GetRegCCR())));
}
std::uint8_t AluOr8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Or8(a, b, GetRegCCR())));
}
std::uint8_t AluEor8(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(Apply(alu::Eor8(a, b, GetRegCCR())));
}
// C is kept, as in AluDec8, so a loop counter does not disturb a multi-byte carry.
std::uint8_t AluInc8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Inc8(a, GetRegCCR())));
}
std::uint8_t AluDec8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Dec8(a, GetRegCCR())));
}
std::uint8_t AluCom8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Com8(a, GetRegCCR())));
}
// $80 negates to itself and sets V; C is clear only for 0.
std::uint8_t AluNeg8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Neg8(a, GetRegCCR())));
}
std::uint8_t AluLsl8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Lsl8(a, GetRegCCR())));
}
std::uint8_t AluRol8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Rol8(a, GetRegCCR())));
}
// The sign bit is kept: $81 becomes $C0 with C set.
std::uint8_t AluAsr8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Asr8(a, GetRegCCR())));
}
std::uint8_t AluRor8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Ror8(a, GetRegCCR())));
}
std::uint8_t AluLsr8(std::uint8_t a) {
  return static_cast<std::uint8_t>(Apply(alu::Lsr8(a, GetRegCCR())));
}
// Operands are cut to 16 bits first; H is kept.
std::uint32_t AluAdd16(std::uint32_t a, std::uint32_t b) {
  return Apply(alu::Add16(a, b, GetRegCCR()));
}
std::uint32_t AluSub16(std::uint32_t a, std::uint32_t b) {
  return Apply(alu::Sub16(a, b, GetRegCCR()));
}
// The value is discarded; only N, Z and V change.
void FlagsLoad8(std::uint32_t d) { Apply(alu::Load8(d, GetRegCCR())); }
void FlagsLoad16(std::uint32_t d) { Apply(alu::Load16(d, GetRegCCR())); }

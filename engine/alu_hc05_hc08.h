// The flag rules of the 6805 and 6808 in their own CCR layout (V H I N Z C at bits 7, 4, 3, 2,
// 1, 0; the 6805 has no V), the ALU routines of both cores on the register file, and the
// addressing steps that the two cores call across.
//
// The rules are those of engine/alu.h: only the bit positions differ, so each routine moves the
// CCR into the 6811 layout, applies the shared rule and moves it back. Bits 6 and 5 (always 1 on
// these chips) travel as S and X, which no shared rule touches.
#pragma once

#include <cstdint>

#include "engine/alu.h"
#include "engine/registers.h"

namespace alu08 {

inline constexpr std::uint8_t kC = 0x01;
inline constexpr std::uint8_t kZ = 0x02;
inline constexpr std::uint8_t kN = 0x04;
inline constexpr std::uint8_t kI = 0x08;
inline constexpr std::uint8_t kH = 0x10;
inline constexpr std::uint8_t kV = 0x80;

// 6808 bit -> 6811 bit: C 0->0, Z 1->2, N 2->3, I 3->4, H 4->5, bit 5->6, bit 6->7, V 7->1.
constexpr std::uint8_t ToCommonLayout(std::uint8_t ccr) {
  return static_cast<std::uint8_t>((ccr & 0x01) | ((ccr & 0x7E) << 1) | ((ccr & 0x80) >> 6));
}
constexpr std::uint8_t FromCommonLayout(std::uint8_t ccr) {
  return static_cast<std::uint8_t>((ccr & 0x01) | ((ccr & 0xFC) >> 1) | ((ccr & 0x02) << 6));
}
constexpr alu::Result FromCommon(alu::Result r) { return {r.value, FromCommonLayout(r.ccr)}; }

// Any shared rule in this layout: InLayout<alu::Add8>(ccr, a, m).
template <auto Rule, typename... Operands>
constexpr alu::Result InLayout(std::uint8_t ccr, Operands... operands) {
  return FromCommon(Rule(operands..., ToCommonLayout(ccr)));
}

constexpr alu::Result DecimalAdjust(std::uint8_t a, std::uint8_t ccr) {
  return InLayout<alu::DecimalAdjust>(ccr, a);
}

// The ALU routines of a core on the register file: each applies the shared rule to CCR and writes
// CCR back once through SetRegCCR (so the interrupt flag follows I); the bits of kKept keep their
// value (bit 7 on the 6805, which has no V). The result is returned for the caller to store.
template <std::uint8_t kKept>
struct RegisterAlu {
  static std::uint8_t Add8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Add8>(a, m); }
  static std::uint8_t Adc8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Adc8>(a, m); }
  static std::uint8_t Sub8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Sub8>(a, m); }
  static std::uint8_t Sbc8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Sbc8>(a, m); }
  static std::uint8_t And8(std::uint8_t a, std::uint8_t m) { return Byte<alu::And8>(a, m); }
  static std::uint8_t Or8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Or8>(a, m); }
  static std::uint8_t Eor8(std::uint8_t a, std::uint8_t m) { return Byte<alu::Eor8>(a, m); }
  static std::uint8_t Inc8(std::uint8_t m) { return Byte<alu::Inc8>(m); }
  static std::uint8_t Dec8(std::uint8_t m) { return Byte<alu::Dec8>(m); }
  static std::uint8_t Com8(std::uint8_t m) { return Byte<alu::Com8>(m); }
  static std::uint8_t Neg8(std::uint8_t m) { return Byte<alu::Neg8>(m); }
  static std::uint8_t Asr8(std::uint8_t m) { return Byte<alu::Asr8>(m); }
  static std::uint8_t Ror8(std::uint8_t m) { return Byte<alu::Ror8>(m); }
  static std::uint8_t Lsr8(std::uint8_t m) { return Byte<alu::Lsr8>(m); }
  static std::uint8_t Lsl8(std::uint8_t m) { return Byte<alu::Lsl8>(m); }
  static std::uint8_t Rol8(std::uint8_t m) { return Byte<alu::Rol8>(m); }
  static std::uint32_t Sub16(std::uint32_t a, std::uint32_t m) { return Apply<alu::Sub16>(a, m); }
  // TST, the loads and the stores: N and Z of the value, V cleared; the value returned.
  static std::uint8_t Load8(std::uint8_t m) { return Byte<alu::Load8>(std::uint32_t{m}); }
  static std::uint32_t Load16(std::uint32_t m) { return Apply<alu::Load16>(m); }

 private:
  template <auto Rule, typename... Operands>
  static std::uint32_t Apply(Operands... operands) {
    const std::uint8_t before = GetRegCCR();
    const alu::Result r = InLayout<Rule>(before, operands...);
    SetRegCCR(static_cast<std::uint8_t>((r.ccr & ~kKept) | (before & kKept)));
    return r.value;
  }
  template <auto Rule, typename... Operands>
  static std::uint8_t Byte(Operands... operands) {
    return static_cast<std::uint8_t>(Apply<Rule>(operands...));
  }
};

}  // namespace alu08

// --- Addressing steps shared by the 6805 and 6808 cores (base: H:X, which is X on the 6805).
// No bus cycle; EAR = base; operand text "0,X".
void Hc05AddressIndexedNoNull(std::uint32_t base);
// One operand fetch of the unsigned offset; EAR = base + offset; operand text "%d,X".
void Hc08AddressIndexed8(std::uint32_t base);
// Two operand fetches, high byte first; EAR = base + offset; operand text "%d,X" with offsets
// above 50000 shown as offset - 65536.
void Hc08AddressIndexed16(std::uint32_t base);
// One operand fetch of a direct address after the bit number: EAR = the byte; appends ",$%02X".
void Hc08AddressBitDirect();

// --- Stack moves of both cores (SP points at the next free byte). A word: SP - 1, StackStore16
// (low byte at the old SP, high byte below it), SP - 1; a byte: StackStore, SP - 1. The pulls
// mirror them: SP + 1 before each read, a word read high byte first.
void Hc05PushWord(std::uint16_t value);
void Hc05PushByte(std::uint8_t value);
std::uint16_t Hc05PullWord();
std::uint8_t Hc05PullByte();

// The signed display of a 16-bit offset that both cores use.
constexpr std::int32_t ShownOffset16(std::uint32_t offset) {
  return offset > 50000 ? static_cast<std::int32_t>(offset) - 65536
                        : static_cast<std::int32_t>(offset);
}

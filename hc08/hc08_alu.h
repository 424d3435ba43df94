// The 6808's arithmetic and flag routines on the register file: the shared routines of
// engine/alu_hc05_hc08.h, every CCR bit theirs. Each writes CCR back once through SetRegCCR, so
// the interrupt flag follows I, and returns the result for the caller to store or drop.
#pragma once

#include "engine/alu_hc05_hc08.h"

using Hc08Alu = alu08::RegisterAlu<0>;

inline constexpr auto Hc08AluAdd8 = &Hc08Alu::Add8;
inline constexpr auto Hc08AluAdc8 = &Hc08Alu::Adc8;
inline constexpr auto Hc08AluSub8 = &Hc08Alu::Sub8;
inline constexpr auto Hc08AluSbc8 = &Hc08Alu::Sbc8;
inline constexpr auto Hc08AluAnd8 = &Hc08Alu::And8;
inline constexpr auto Hc08AluOr8 = &Hc08Alu::Or8;
inline constexpr auto Hc08AluEor8 = &Hc08Alu::Eor8;
inline constexpr auto Hc08AluInc8 = &Hc08Alu::Inc8;
inline constexpr auto Hc08AluDec8 = &Hc08Alu::Dec8;
inline constexpr auto Hc08AluCom8 = &Hc08Alu::Com8;
inline constexpr auto Hc08AluNeg8 = &Hc08Alu::Neg8;
inline constexpr auto Hc08AluAsr8 = &Hc08Alu::Asr8;
inline constexpr auto Hc08AluRor8 = &Hc08Alu::Ror8;
inline constexpr auto Hc08AluLsr8 = &Hc08Alu::Lsr8;
inline constexpr auto Hc08AluLsl8 = &Hc08Alu::Lsl8;
inline constexpr auto Hc08AluRol8 = &Hc08Alu::Rol8;
inline constexpr auto Hc08AluSub16 = &Hc08Alu::Sub16;
// N and Z of d, V cleared (the value is returned too).
inline constexpr auto Hc08FlagsTest8 = &Hc08Alu::Load8;
inline constexpr auto Hc08FlagsLoad8 = &Hc08Alu::Load8;
inline constexpr auto Hc08FlagsLoad16 = &Hc08Alu::Load16;

// The 6805's arithmetic and flag routines on the register file: the shared routines of
// engine/alu_hc05_hc08.h with bit 7 kept, since the 6805 has no V flag there. Each writes CCR
// back once through SetRegCCR and returns the result for the caller to store.
#pragma once

#include "engine/alu_hc05_hc08.h"

using Hc05Alu = alu08::RegisterAlu<alu08::kV>;

inline constexpr auto Hc05AluAdd8 = &Hc05Alu::Add8;
inline constexpr auto Hc05AluAdc8 = &Hc05Alu::Adc8;
inline constexpr auto Hc05AluSub8 = &Hc05Alu::Sub8;
inline constexpr auto Hc05AluSbc8 = &Hc05Alu::Sbc8;
inline constexpr auto Hc05AluAnd8 = &Hc05Alu::And8;
inline constexpr auto Hc05AluOr8 = &Hc05Alu::Or8;
inline constexpr auto Hc05AluEor8 = &Hc05Alu::Eor8;
inline constexpr auto Hc05AluInc8 = &Hc05Alu::Inc8;
inline constexpr auto Hc05AluDec8 = &Hc05Alu::Dec8;
inline constexpr auto Hc05AluCom8 = &Hc05Alu::Com8;
inline constexpr auto Hc05AluNeg8 = &Hc05Alu::Neg8;
inline constexpr auto Hc05AluAsr8 = &Hc05Alu::Asr8;
inline constexpr auto Hc05AluRor8 = &Hc05Alu::Ror8;
inline constexpr auto Hc05AluLsr8 = &Hc05Alu::Lsr8;
inline constexpr auto Hc05AluLsl8 = &Hc05Alu::Lsl8;
inline constexpr auto Hc05AluRol8 = &Hc05Alu::Rol8;
// N and Z of m; m returned.
inline constexpr auto Hc05FlagsTest8 = &Hc05Alu::Load8;
inline constexpr auto Hc05FlagsLoad8 = &Hc05Alu::Load8;

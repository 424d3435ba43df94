// The 6805's arithmetic and flag routines on the register file. Each reads CCR, applies the
// shared rule (engine/alu_hc05_hc08.h) and writes CCR back once through SetRegCCR; bit 7, which
// the 6805 has no V flag in, keeps its value. The result is returned for the caller to store.
#pragma once

#include <cstdint>

std::uint8_t Hc05AluAdd8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluAdc8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluSub8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluSbc8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluAnd8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluOr8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluEor8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc05AluInc8(std::uint8_t m);
std::uint8_t Hc05AluDec8(std::uint8_t m);
std::uint8_t Hc05AluCom8(std::uint8_t m);
std::uint8_t Hc05AluNeg8(std::uint8_t m);
std::uint8_t Hc05AluAsr8(std::uint8_t m);
std::uint8_t Hc05AluRor8(std::uint8_t m);
std::uint8_t Hc05AluLsr8(std::uint8_t m);
std::uint8_t Hc05AluLsl8(std::uint8_t m);
std::uint8_t Hc05AluRol8(std::uint8_t m);
// N and Z of m; m returned.
std::uint8_t Hc05FlagsTest8(std::uint8_t m);
std::uint8_t Hc05FlagsLoad8(std::uint8_t m);

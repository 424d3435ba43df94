// The 6808's arithmetic and flag routines on the register file. Each reads CCR, applies the
// shared rule (engine/alu_hc05_hc08.h) and writes CCR back once through SetRegCCR, so the
// interrupt flag follows I. The result is returned for the caller to store or drop.
#pragma once

#include <cstdint>

std::uint8_t Hc08AluAdd8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluAdc8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluSub8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluSbc8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluAnd8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluOr8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluEor8(std::uint8_t a, std::uint8_t m);
std::uint8_t Hc08AluInc8(std::uint8_t d);
std::uint8_t Hc08AluDec8(std::uint8_t d);
std::uint8_t Hc08AluCom8(std::uint8_t d);
std::uint8_t Hc08AluNeg8(std::uint8_t d);
std::uint8_t Hc08AluAsr8(std::uint8_t d);
std::uint8_t Hc08AluRor8(std::uint8_t d);
std::uint8_t Hc08AluLsr8(std::uint8_t d);
std::uint8_t Hc08AluLsl8(std::uint8_t d);
std::uint8_t Hc08AluRol8(std::uint8_t d);
std::uint32_t Hc08AluSub16(std::uint32_t hx, std::uint32_t m);
// N and Z of d, V cleared.
void Hc08FlagsTest8(std::uint8_t d);
void Hc08FlagsLoad8(std::uint8_t d);
void Hc08FlagsLoad16(std::uint32_t d);

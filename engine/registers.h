// The register file shared by the CPU families, the E-clock periods and a few single values
// that other parts publish here. Setters keep only the bits the register has, so PC, SP, X and
// Y wrap from $FFFF to $0000 (and back) without tests in the callers.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/registers_state.h"

// The plain registers' get/set functions are defined here, so that every executor inlines them
// whatever the link-time optimiser decides (they are the step's most frequent calls).
namespace detail {
inline RegisterFile& Regs() { return Engine().registers.regs; }
}  // namespace detail

inline void SetRegA(std::uint8_t value) { detail::Regs().A = value; }
inline std::uint8_t GetRegA() { return detail::Regs().A; }
inline void SetRegB(std::uint8_t value) { detail::Regs().B = value; }
inline std::uint8_t GetRegB() { return detail::Regs().B; }

inline void SetRegD(std::uint32_t value) {
  detail::Regs().A = static_cast<std::uint8_t>(value >> 8);
  detail::Regs().B = static_cast<std::uint8_t>(value);
}
inline std::uint32_t GetRegD() { return (std::uint32_t{detail::Regs().A} << 8) | detail::Regs().B; }

inline void SetRegH(std::uint8_t value) { detail::Regs().H = value; }
inline std::uint8_t GetRegH() { return detail::Regs().H; }
inline void SetRegX(std::uint32_t value) { detail::Regs().X = value & 0xFFFF; }
inline std::uint32_t GetRegX() { return detail::Regs().X; }

inline void SetRegHX(std::uint32_t value) {
  detail::Regs().H = static_cast<std::uint8_t>(value >> 8);
  detail::Regs().X = value & 0xFF;
}
inline std::uint32_t GetRegHX() {
  return (std::uint32_t{detail::Regs().H} << 8) | (detail::Regs().X & 0xFF);
}

inline void SetRegY(std::uint32_t value) { detail::Regs().Y = value & 0xFFFF; }
inline std::uint32_t GetRegY() { return detail::Regs().Y; }
inline void SetRegPC(std::uint32_t value) { detail::Regs().PC = value & 0xFFFF; }
inline std::uint32_t GetRegPC() { return detail::Regs().PC; }
inline void SetRegSP(std::uint32_t value) { detail::Regs().SP = value & 0xFFFF; }
inline std::uint32_t GetRegSP() { return detail::Regs().SP; }

inline void SetRegIR(std::uint32_t value) { detail::Regs().IR = value; }
inline std::uint32_t GetRegIR() { return detail::Regs().IR; }
inline void SetRegEAR(std::uint32_t value) { detail::Regs().EAR = value; }
inline std::uint32_t GetRegEAR() { return detail::Regs().EAR; }

// Also recomputes the interrupts-enabled flag from the I bit of the selected family.
void SetRegCCR(std::uint8_t value);
inline std::uint8_t GetRegCCR() { return detail::Regs().CCR; }

// 1 while the I bit of the last CCR written is clear.
std::uint32_t GetInterruptsEnabled();

// The whole register file, for the board link and the microcomputer file. Setting it goes
// through the setters, so the values are held to their widths and CCR decides the I flag.
RegisterFile GetRegisterFile();
void SetRegisterFile(const RegisterFile& registers);

void SetStackBottom(std::uint32_t value);
std::uint32_t GetStackBottom();
void SetStackBottomAutomatic(std::uint32_t value);
std::uint32_t GetStackBottomAutomatic();

// The derivative's E-clock period; also the current one. A period of 0 is refused.
void SetBaseCycleTime(std::uint32_t ns);
std::uint32_t GetBaseCycleTime();
// A new current period (9S12 PLL); rescales the real-time-interrupt period so that its length
// in time is kept. A period of 0 is refused.
void SetCycleTime(std::uint32_t ns);
std::uint32_t GetCycleTime();

void SetTimerModulo(std::uint32_t value);
std::uint32_t GetTimerModulo();
void SetFileFilterIndex(std::uint32_t value);
std::uint32_t GetFileFilterIndex();
void SetLocationCounter(std::uint32_t value);
std::uint32_t GetLocationCounter();

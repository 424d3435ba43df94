// The register file shared by the CPU families, the E-clock periods and a few single values
// that other parts publish here. Setters keep only the bits the register has, so PC, SP, X and
// Y wrap from $FFFF to $0000 (and back) without tests in the callers.
#pragma once

#include <cstdint>

#include "engine/registers_state.h"

void SetRegA(std::uint8_t value);
std::uint8_t GetRegA();
void SetRegB(std::uint8_t value);
std::uint8_t GetRegB();
void SetRegD(std::uint32_t value);  // A = bits 15..8, B = bits 7..0
std::uint32_t GetRegD();
void SetRegH(std::uint8_t value);
std::uint8_t GetRegH();
void SetRegX(std::uint32_t value);
std::uint32_t GetRegX();
void SetRegHX(std::uint32_t value);  // H = bits 15..8, X = bits 7..0 (its high byte 0)
std::uint32_t GetRegHX();
void SetRegY(std::uint32_t value);
std::uint32_t GetRegY();
void SetRegPC(std::uint32_t value);
std::uint32_t GetRegPC();
void SetRegSP(std::uint32_t value);
std::uint32_t GetRegSP();
// Also recomputes the interrupts-enabled flag from the I bit of the selected family.
void SetRegCCR(std::uint8_t value);
std::uint8_t GetRegCCR();
void SetRegIR(std::uint32_t value);
std::uint32_t GetRegIR();
void SetRegEAR(std::uint32_t value);
std::uint32_t GetRegEAR();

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

// 6811 SCI (BAUD, SCCR2, SCSR), A/D (ADCTL, ADR1-ADR4) and OPTION write handlers. The serial
// line and the converter are engine models; these handlers set them up from the program's
// writes and refuse the modes that are not simulated (some only while HaltOnUnimplementedIo is
// on, read at every write).
#pragma once

#include <cstdint>

std::uint32_t Hc11WriteBaud(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteSccr2(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteScsr(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteAdctl(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteAdctlPage0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteAdr(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteOption(std::uint32_t address, std::uint8_t value);

// The SCI bit time in E cycles of a BAUD value: 16 x P x 2^R, P = 1, 3, 4, 13 by SCP1:SCP0.
std::uint32_t Hc11SciBitCycles(std::uint8_t baud);

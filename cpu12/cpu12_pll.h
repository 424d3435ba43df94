// The 9S12 clock generator's PLL. Writing PLLCTL with the PLL on (bit 6) sets the bus period
// from SYNR and REFDV, and the models timed in microseconds follow the new clock. The HC12
// derivatives have no PLL.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kPllSynrRegister = 0x0034;
inline constexpr std::uint32_t kPllRefdvRegister = 0x0035;
inline constexpr std::uint32_t kPllControlRegister = 0x003A;

inline constexpr const char* kPllTooFastMessage = "Maximum MC9S12 PLL frequency is 25MHz";
inline constexpr const char* kPllTooSlowMessage = "Minimum MC9S12 PLL frequency is 500kHz";

// Oscillator constants, the oscillator period in nanoseconds.
inline constexpr double kOscillatorMC9S12C32 = 125.0;   // 8 MHz
inline constexpr double kOscillatorMC9S12DP512 = 62.5;  // 16 MHz

// Bus period in nanoseconds for the given oscillator and SYNR, REFDV bytes, rounded to the
// nearest nanosecond with halves up.
std::uint32_t PllCyclePeriod(double oscillatorNs, std::uint8_t synr, std::uint8_t refdv);

// PLLCTL write handlers ($003A) of the MC9S12C32 and the MC9S12DP512. With bit 6 set: refuses
// a period below 40 ns or above 2000 ns (the register keeps its old value), else re-times the
// machine. Stores the value without bit 3.
std::uint32_t WritePllControlMC9S12C32(std::uint32_t address, std::uint8_t value);
std::uint32_t WritePllControlMC9S12DP512(std::uint32_t address, std::uint8_t value);
// The shared body, for an oscillator constant.
std::uint32_t WritePllControl(std::uint32_t address, std::uint8_t value, double oscillatorNs);

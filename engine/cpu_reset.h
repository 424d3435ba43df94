// The CPU's part of a reset, the same sequence in every family: the registers to their reset
// values, PC from the reset vector, the SCI's bit time, the timer prescaler and the A/D
// resolution. The families give their values and add what only they have (port latches,
// register bytes a part sets at reset).
#pragma once

#include <cstdint>

struct CpuResetValues {
  std::uint8_t ccr;
  bool hasAccumulatorB;        // the 6811 and CPU12; the 6805 and 6808 keep B as it is
  std::uint32_t sp;
  std::uint32_t stackBottom;   // where the stack window starts while it follows SP
  std::uint32_t resetVector;   // address of the vector's high byte
  std::uint32_t timerPrescaler;
  std::uint32_t atdResolution;  // bits
};

void ResetCpu(const CpuResetValues& values);

// The 16-bit vector at address (high byte first); a byte that no region holds reads as erased.
std::uint32_t ReadResetVector(std::uint32_t address);

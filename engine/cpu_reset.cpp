/*
 * Puts the CPU registers and the settings tied to a reset into their starting state from the
 * family's values. Memory must be laid out and loaded first, because PC comes from the vector
 * bytes found there at that moment.
 */
#include "engine/cpu_reset.h"

#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"

namespace {

constexpr std::uint32_t kResetSciBitCycles = 64;

std::uint8_t VectorByte(std::uint32_t address) {
  std::uint8_t value = 0xFF;
  PeekByte(address, value);
  return value;
}

}  // namespace

std::uint32_t ReadResetVector(std::uint32_t address) {
  // Bytes 0xF0 and 0x00 give 0xF000; with no region there, 0xFFFF.
  return VectorByte(address) * 256u + VectorByte(address + 1);
}

void ResetCpu(const CpuResetValues& values) {
  SetRegCCR(values.ccr);
  SetRegX(0);
  SetRegA(0);
  if (values.hasAccumulatorB) SetRegB(0);
  SetRegY(0);
  SetRegH(0);
  SetRegEAR(0);
  SetRegIR(0);
  // A bottom the user fixed stays where it is.
  if (GetStackBottomAutomatic()) SetStackBottom(values.stackBottom);
  SetRegSP(values.sp);
  SetSciBitCycles(kResetSciBitCycles);
  SetRegPC(ReadResetVector(values.resetVector));
  SetTimerPrescaler(values.timerPrescaler);
  SetAtdResolution(values.atdResolution);
}

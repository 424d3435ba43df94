#include "hc11/hc11_reset.h"

#include <cstdint>

#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc11/hc11_state.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x50;  // X and I set: interrupts off
constexpr std::uint32_t kResetStackBottom = 0x00FF;
constexpr std::uint32_t kResetSciBitCycles = 64;

// A vector byte that no region holds reads as erased.
std::uint8_t VectorByte(std::uint32_t address) {
  std::uint8_t value = 0xFF;
  PeekByte(address, value);
  return value;
}

}  // namespace

void Hc11ResetPortShadows() { Hc11().portLatch = {}; }

void Hc11Reset() {
  SetRegCCR(kResetCcr);
  SetRegX(0);
  SetRegA(0);
  SetRegB(0);
  SetRegY(0);
  SetRegH(0);
  SetRegEAR(0);
  SetRegIR(0);
  if (GetStackBottomAutomatic()) SetStackBottom(kResetStackBottom);
  SetRegSP(0);
  SetSciBitCycles(kResetSciBitCycles);
  SetRegPC(VectorByte(0xFFFE) * 256u + VectorByte(0xFFFF));
  Hc11ResetPortShadows();
  SetTimerPrescaler(0);
  SetAtdResolution(8);
}

#include "cpu12/cpu12_reset.h"

#include <cstdint>

#include "cpu12/cpu12_ports.h"
#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x50;  // X and I set: interrupts off
constexpr std::uint32_t kResetStackBottom = 0x0BFF;
constexpr std::uint32_t kResetSciBitCycles = 64;
constexpr std::uint32_t kCrgflg = 0x0037;
constexpr std::uint8_t kCrgflgAtReset = 0x1C;  // the PLL shows locked and tracking
constexpr std::uint32_t kAtd0ctl4 = 0x0084;
constexpr std::uint8_t kAtd0ctl4AtReset = 0x05;

// A vector byte that no region holds reads as erased.
std::uint8_t VectorByte(std::uint32_t address) {
  std::uint8_t value = 0xFF;
  PeekByte(address, value);
  return value;
}

}  // namespace

void Cpu12Reset() {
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
  ClearPortLatches();
  SetTimerPrescaler(0);
  const std::uint32_t code = GetMicrocomputer();
  if (code == kMc9s12c32 || code == kMc9s12dp512) {
    WriteIO(kCrgflg, kCrgflgAtReset);
    WriteIO(kAtd0ctl4, kAtd0ctl4AtReset);
    SetAtdResolution(10);
  } else {
    SetAtdResolution(8);
  }
  SetAtdResultFormat(0, 0);
  SetAtdSequenceLength(4);
}

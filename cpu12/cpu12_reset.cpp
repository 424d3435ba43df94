#include "cpu12/cpu12_reset.h"

#include <cstdint>

#include "cpu12/cpu12_ports.h"
#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/memory.h"
#include "engine/settings.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x50;  // X and I set: interrupts off
constexpr std::uint32_t kResetStackBottom = 0x0BFF;
constexpr std::uint32_t kCrgflg = 0x0037;
constexpr std::uint8_t kCrgflgAtReset = 0x1C;  // the PLL shows locked and tracking
constexpr std::uint32_t kAtd0ctl4 = 0x0084;
constexpr std::uint8_t kAtd0ctl4AtReset = 0x05;

}  // namespace

void Cpu12Reset() {
  const std::uint32_t code = GetMicrocomputer();
  const bool s12 = code == kMc9s12c32 || code == kMc9s12dp512;
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = true, .sp = 0, .stackBottom = kResetStackBottom,
            .resetVector = 0xFFFE, .timerPrescaler = 0, .atdResolution = s12 ? 10u : 8u});
  ClearPortLatches();
  if (s12) {
    WriteIO(kCrgflg, kCrgflgAtReset);
    WriteIO(kAtd0ctl4, kAtd0ctl4AtReset);
  }
  SetAtdResultFormat(0, 0);
  SetAtdSequenceLength(4);
}

/*
 * The family's fixed start values go through the shared CPU reset, and the port latch is cleared
 * after it.
 */
#include "hc11/hc11_reset.h"

#include <cstdint>

#include "engine/cpu_reset.h"
#include "hc11/hc11_state.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x50;  // X and I set: interrupts off
constexpr std::uint32_t kResetStackBottom = 0x00FF;

}  // namespace

// Only the three port bytes return to zero; stafSeen and counterLatch keep their values.
void Hc11ResetPortShadows() { Hc11().portLatch = {}; }

void Hc11Reset() {
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = true, .sp = 0, .stackBottom = kResetStackBottom,
            .resetVector = 0xFFFE, .timerPrescaler = 0, .atdResolution = 8});
  Hc11ResetPortShadows();
}

/*
 * Puts a CPU12 part into its reset state: core registers first, then the port latches, the
 * register values from the part's record and the A/D settings.
 */
#include "cpu12/cpu12_reset.h"

#include <cstdint>

#include "cpu12/cpu12_ports.h"
#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/derivative_record.h"
#include "engine/memory.h"
#include "engine/settings.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x50;  // X and I set: interrupts off
constexpr std::uint32_t kResetStackBottom = 0x0BFF;

}  // namespace

void Cpu12Reset() {
  const DerivativeReset& reset = DerivativeRecordOrDefault(GetMicrocomputer()).reset;
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = true, .sp = 0, .stackBottom = kResetStackBottom,
            .resetVector = 0xFFFE, .timerPrescaler = 0, .atdResolution = reset.atdResolutionBits});
  ClearPortLatches();
  // WriteIO stores without going through the map's write handlers, which use it themselves.
  for (const RegisterValue& value : reset.registerValues) WriteIO(value.address, value.value);
  SetAtdResultFormat(0, 0);
  SetAtdSequenceLength(4);
}

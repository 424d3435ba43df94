/*
 * A control write with bit 6 set derives the bus period from the SYNR and REFDV bytes held at that
 * moment, so both must be in place first. A period outside the limits returns 0 before anything is
 * retimed or stored. Otherwise the models are retimed and then the control byte is stored.
 */
#include "cpu12/cpu12_pll.h"

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/plant.h"
#include "engine/registers.h"
#include "engine/scope_slots.h"

namespace {

constexpr std::uint8_t kPllOn = 0x40;
constexpr std::uint8_t kUnstoredBits = 0x08;
constexpr std::uint32_t kShortestPeriod = 40;   // 25 MHz
constexpr std::uint32_t kLongestPeriod = 2000;  // 500 kHz

// Every model whose settings are in microseconds takes its cycles from the new period.
void Retime(std::uint32_t period) {
  SetCycleTime(period);  // also the real-time interrupt
  // Setting the bounce time to its own value converts it again with the period just set, so
  // SetCycleTime has to run first.
  SetBounceTime(GetBounceTime());
  UpdatePlantTiming();
  UpdateScopeTiming();
  UpdateAnalogSourceTiming();
}

}  // namespace

std::uint32_t PllCyclePeriod(double oscillatorNs, std::uint8_t synr, std::uint8_t refdv) {
  // Adding 0.5 before the truncating cast rounds: 125 ns with SYNR 2 and REFDV 0 gives 41.67, then
  // 42.17, so 42.
  return static_cast<std::uint32_t>(oscillatorNs * (refdv + 1) / (synr + 1) + 0.5);
}

std::uint32_t WritePllControl(std::uint32_t address, std::uint8_t value, double oscillatorNs) {
  if ((value & kPllOn) != 0) {
    const std::uint32_t period =
        PllCyclePeriod(oscillatorNs, ReadIO(kPllSynrRegister), ReadIO(kPllRefdvRegister));
    if (period < kShortestPeriod) {
      SetSimError(kPllTooFastMessage);
      return 0;
    }
    if (period > kLongestPeriod) {
      SetSimError(kPllTooSlowMessage);
      return 0;
    }
    Retime(period);
  }
  WriteIO(address, static_cast<std::uint8_t>(value & ~kUnstoredBits));
  return 1;
}

std::uint32_t WritePllControlMC9S12C32(std::uint32_t address, std::uint8_t value) {
  return WritePllControl(address, value, kOscillatorMC9S12C32);
}

std::uint32_t WritePllControlMC9S12DP512(std::uint32_t address, std::uint8_t value) {
  return WritePllControl(address, value, kOscillatorMC9S12DP512);
}

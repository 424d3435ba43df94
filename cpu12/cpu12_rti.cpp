/*
 * Turns writes to the RTI and clock flag registers into calls on the engine's RTI and keeps the
 * register bytes up to date. A control write derives the period and passes it to SetupRti with the
 * enable and flag locations, which differ between the two families. Handlers return 1 on success
 * and 0 after reporting an unsupported bit.
 */
#include "cpu12/cpu12_rti.h"

#include "cpu12/cpu12_vectors.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/timer_channels.h"

namespace {

constexpr std::uint8_t kRtiBit = 0x80;  // RTIE in the enable register, RTIF in the flags
constexpr std::uint32_t kHc12Rtictl = 0x0014;
constexpr std::uint32_t kHc12Rtiflg = 0x0015;
constexpr std::uint32_t kCrgflg = 0x0037;
constexpr std::uint32_t kCrgint = 0x0038;

}  // namespace

std::uint32_t RtiPeriodHc12(std::uint8_t rtictl) {
  const std::uint32_t rate = rtictl & 0x07;
  // Rate 1 gives 1 << 12 = 4096 cycles, rate 7 gives 262144.
  return rate == 0 ? 0 : 1u << (rate + 11);
}

std::uint32_t RtiPeriodS12(std::uint8_t rtictl) {
  const std::uint32_t code = (rtictl >> 4) & 0x07;
  const std::uint32_t modulus = rtictl & 0x0F;
  // Code 0 disables whatever the modulus; 0x10 gives 1 * 1024 / 2 = 512.
  if (code == 0) return 0;
  // Oscillator cycles; the bus runs at half the oscillator.
  return (modulus + 1) * (1u << (code + 9)) / 2;
}

std::uint32_t WriteRtiControl(std::uint32_t address, std::uint8_t value) {
  const std::uint32_t period = RtiPeriodHc12(value);
  SetupRti(period != 0, period, kHc12Rtictl, kRtiBit, kHc12Rtiflg, kRtiBit, kCpu12RtiVector);
  WriteIO(address, value);
  // The period and the byte are already in effect when a bit is refused.
  if (value & 0x40) {
    SetSimError("MC68HC12 RSWAI not implemented");
    return 0;
  }
  if (value & 0x20) {
    SetSimError("MC68HC12 RSBCK not implemented");
    return 0;
  }
  if (value & 0x08) {
    SetSimError("MC68HC12 RTBYP not implemented");
    return 0;
  }
  return 1;
}

std::uint32_t WriteRtiflg(std::uint32_t address, std::uint8_t value) {
  ClearRtiRequest(value);
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value & 0x80));
  return 1;
}

std::uint32_t WriteRtiControlS12(std::uint32_t address, std::uint8_t value) {
  value &= 0x7F;
  const std::uint32_t period = RtiPeriodS12(value);
  SetupRti(period != 0, period, kCrgint, kRtiBit, kCrgflg, kRtiBit, kCpu12RtiVector);
  WriteIO(address, value);
  return 1;
}

std::uint32_t WriteCrgflg(std::uint32_t address, std::uint8_t value) {
  ClearRtiRequest(value);
  // Stored 0xCC with 0x80 written leaves 0x4C.
  WriteIO(address, static_cast<std::uint8_t>(((ReadIO(address) & ~value) & 0xCC) | 0x0C));
  return 1;
}

std::uint32_t WriteCrgint(std::uint32_t address, std::uint8_t value) {
  value &= 0x92;
  WriteIO(address, value);
  if (value & 0x10) {
    SetSimError("9S12 LOCKIE not implemented");
    return 0;
  }
  if (value & 0x02) {
    SetSimError("9S12 SCMIE not implemented");
    return 0;
  }
  return 1;
}

#include "hc08/hc08_setup.h"

#include <cstdint>

#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc08/hc08_derivative_state.h"
#include "hc08/hc08_registers.h"
#include "hc08/hc08_tables.h"

namespace {

constexpr std::uint8_t kResetCcr = 0x68;  // bits 6, 5 and I set
constexpr std::uint32_t kResetSp = 0xFF;
constexpr std::uint32_t kCycleTimeNs = 125;

void Reset(bool clearLatches) {
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = false, .sp = kResetSp, .stackBottom = kResetSp,
            .resetVector = 0xFFFE, .timerPrescaler = 0, .atdResolution = 8});
  if (clearLatches) Hc08ClearPortLatches();
}

void Setup(std::uint32_t code, std::uint32_t romStart, std::uint32_t romEnd,
           std::uint32_t eepromStart, std::uint32_t eepromEnd, void (*mapRegisters)(),
           void (*reset)()) {
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x004F);
  SetRamRange(0x0050, 0x044F);
  SetRomRange(romStart, romEnd);
  SetEepromRange(eepromStart, eepromEnd);
  SetMicrocomputer(code);
  SetBaseCycleTime(kCycleTimeNs);
  Hc08BuildTables();
  mapRegisters();
  reset();
}

}  // namespace

void Hc08SetupMC68HC708XL36() {
  Setup(kMc68hc708xl36, 0x6E00, 0xFDFF, 0xFFE0, 0xFFFF, Hc08MapRegistersXL36,
        Hc08ResetMC68HC708XL36);
}

void Hc08SetupMC68HC08AB32() {
  Setup(kMc68hc08ab32, 0x8000, 0xFFFF, 0x1000, 0x11FF, Hc08MapRegistersAB32,
        Hc08ResetMC68HC08AB32);
}

void Hc08ResetMC68HC708XL36() { Reset(false); }

void Hc08ResetMC68HC08AB32() { Reset(true); }

#include "hc05/hc05_setup.h"

#include <cstdint>

#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc05/hc05_c8_registers.h"
#include "hc05/hc05_j1a_registers.h"
#include "hc05/hc05_tables.h"

namespace {

constexpr std::uint8_t kResetCcr = 0xE8;  // bits 7..5 and I set
constexpr std::uint32_t kResetSp = 0xFF;
constexpr std::uint32_t kResetPrescaler = 2;
constexpr std::uint32_t kCycleTimeNs = 500;

void Reset(std::uint32_t resetVector) {
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = false, .sp = kResetSp, .stackBottom = kResetSp,
            .resetVector = resetVector, .timerPrescaler = kResetPrescaler, .atdResolution = 8});
}

}  // namespace

void Hc05SetupMC68HC705J1A() {
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x001F);
  SetRamRange(0x00C0, 0x00FF);
  SetRomRange(0x0300, 0x07CF);
  SetEepromRange(0x07F0, 0x07FF);
  SetMicrocomputer(kMc68hc705j1a);
  SetBaseCycleTime(kCycleTimeNs);
  Hc05BuildTables();
  Hc05MapRegistersJ1A();
  Hc05ResetMC68HC705J1A();
}

void Hc05ResetMC68HC705J1A() { Reset(0x07FE); }

void Hc05SetupMC68HC05C8A() {
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x001F);
  SetRamRange(0x0050, 0x00FF);
  SetRomRange(0x0100, 0x1EFF);
  SetEepromRange(0x1FDF, 0x1FFF);
  SetMicrocomputer(kMc68hc05c8);
  SetBaseCycleTime(kCycleTimeNs);
  Hc05BuildTables();
  Hc05MapRegistersC8();
  Hc05ResetMC68HC05C8A();
}

void Hc05ResetMC68HC05C8A() { Reset(0x1FFE); }

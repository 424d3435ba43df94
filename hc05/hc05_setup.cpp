/*
 * Brings up a 6805 part from its derivative record: memory map, tables, register map, then CPU
 * reset. Set-up and reset each look the code up among the 6805 records and do nothing when it has
 * none, so a reset alone leaves tables and handlers in place.
 */
#include "hc05/hc05_setup.h"

#include <cstdint>

#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/derivative_record.h"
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

void Reset(std::uint32_t resetVector) {
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = false, .sp = kResetSp, .stackBottom = kResetSp,
            .resetVector = resetVector, .timerPrescaler = kResetPrescaler, .atdResolution = 8});
}

// The register map a 6805 record names.
void MapRegisters(RegisterMapId id) {
  if (id == RegisterMapId::kMc68hc705j1a) {
    Hc05MapRegistersJ1A();
  } else {
    Hc05MapRegistersC8();
  }
}

}  // namespace

void Hc05SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6805);
  if (!record) return;
  ApplyDerivativeRecord(*record);
  Hc05BuildTables();
  MapRegisters(record->registerMap);
  // Comes last, since the reset vector is read through the memory map applied above.
  Hc05ResetDerivative(code);
}

void Hc05ResetDerivative(std::uint32_t code) {
  if (const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6805))
    Reset(record->reset.vector);
}

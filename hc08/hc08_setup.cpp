/*
 * Brings the simulator to a chosen 6808 part and resets it. The derivative code leads to a record,
 * which supplies the general settings, the register map and the reset details. Set-up ends by
 * calling the reset, which looks the record up again and so also works alone, without rebuilding
 * tables.
 */
#include "hc08/hc08_setup.h"

#include <cstdint>

#include "engine/atd.h"
#include "engine/cpu_reset.h"
#include "engine/derivative_record.h"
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

void Reset(const DerivativeReset& reset) {
  ResetCpu({.ccr = kResetCcr, .hasAccumulatorB = false, .sp = kResetSp, .stackBottom = kResetSp,
            .resetVector = reset.vector, .timerPrescaler = 0, .atdResolution = 8});
  if (reset.clearsPortLatches) Hc08ClearPortLatches();
}

// The register map a 6808 record names.
void MapRegisters(RegisterMapId id) {
  // An id other than the XL36's gets the AB32 map.
  if (id == RegisterMapId::kMc68hc708xl36) {
    Hc08MapRegistersXL36();
  } else {
    Hc08MapRegistersAB32();
  }
}

}  // namespace

void Hc08SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6808);
  // An unknown code leaves the current set-up untouched.
  if (!record) return;
  ApplyDerivativeRecord(*record);
  Hc08BuildTables();
  MapRegisters(record->registerMap);
  Hc08ResetDerivative(code);
}

void Hc08ResetDerivative(std::uint32_t code) {
  if (const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6808))
    Reset(record->reset);
}

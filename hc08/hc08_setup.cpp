#include "hc08/hc08_setup.h"

#include <cstdint>

#include "engine/atd.h"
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
constexpr std::uint32_t kResetSciBitCycles = 64;

std::uint8_t VectorByte(std::uint32_t address) {
  std::uint8_t value = 0xFF;
  PeekByte(address, value);
  return value;
}

void Reset(const DerivativeReset& reset) {
  SetRegCCR(kResetCcr);
  SetRegX(0);
  SetRegH(0);
  SetRegA(0);
  SetRegY(0);
  SetRegEAR(0);
  SetRegIR(0);
  // A bottom the user fixed stays where it is.
  if (GetStackBottomAutomatic()) SetStackBottom(kResetSp);
  SetRegSP(kResetSp);
  SetSciBitCycles(kResetSciBitCycles);
  SetRegPC(VectorByte(reset.vector) * 256u + VectorByte(reset.vector + 1));
  if (reset.clearsPortLatches) Hc08ClearPortLatches();
  SetTimerPrescaler(0);
  SetAtdResolution(8);
}

// The register map a 6808 record names.
void MapRegisters(RegisterMapId id) {
  if (id == RegisterMapId::kMc68hc708xl36) {
    Hc08MapRegistersXL36();
  } else {
    Hc08MapRegistersAB32();
  }
}

}  // namespace

void Hc08SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6808);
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

void Hc08SetupMC68HC708XL36() { Hc08SetupDerivative(kMc68hc708xl36); }
void Hc08SetupMC68HC08AB32() { Hc08SetupDerivative(kMc68hc08ab32); }
void Hc08ResetMC68HC708XL36() { Hc08ResetDerivative(kMc68hc708xl36); }
void Hc08ResetMC68HC08AB32() { Hc08ResetDerivative(kMc68hc08ab32); }

#include "cpu12/cpu12_setup.h"

#include <vector>

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_keywords.h"
#include "cpu12/cpu12_register_maps.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_tables.h"
#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/settings.h"

namespace {

std::vector<Cpu12DerivativeLayout> Layouts() {
  std::vector<Cpu12DerivativeLayout> layouts;
  for (const DerivativeRecord& record : Cpu12Derivatives()) {
    const DerivativeMemory& m = record.memory;
    layouts.push_back({record.documentName,
                       record.code,
                       m.io,
                       m.ram,
                       m.rom,
                       m.eeprom,
                       record.cycleTimeNs,
                       Cpu12InstallIo(record.registerMap),
                       {record.code}});
  }
  return layouts;
}

}  // namespace

void Cpu12SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamilyCpu12);
  if (!record) return;
  // Nothing of the previous derivative's core or port latches carries over.
  ResetCpu12State();
  ResetCpu12DerivativeState();
  ApplyDerivativeRecord(*record);
  Cpu12BuildTables();
  Cpu12InstallIo(record->registerMap)();
  Cpu12BuildKeywords();
  Cpu12Reset();
}

const Cpu12DerivativeLayout* FindCpu12Derivative(std::uint32_t code) {
  static const std::vector<Cpu12DerivativeLayout> layouts = Layouts();
  for (const Cpu12DerivativeLayout& layout : layouts) {
    if (layout.code == code) return &layout;
  }
  return nullptr;
}

void Cpu12SetupMC68HC812A4() { Cpu12SetupDerivative(kMc68hc812a4); }
void Cpu12SetupMC68HC912B32() { Cpu12SetupDerivative(kMc68hc912b32); }
void Cpu12SetupMC68HC912D60() { Cpu12SetupDerivative(kMc68hc912d60); }
void Cpu12SetupMC9S12C32() { Cpu12SetupDerivative(kMc9s12c32); }
void Cpu12SetupMC9S12DP512() { Cpu12SetupDerivative(kMc9s12dp512); }

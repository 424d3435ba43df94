#include "hc11/hc11_setup.h"

#include <vector>

#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc11/hc11_register_maps.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_tables.h"

namespace {

std::vector<Hc11DerivativeLayout> Layouts() {
  std::vector<Hc11DerivativeLayout> layouts;
  for (const DerivativeRecord& record : Hc11Derivatives()) {
    const DerivativeMemory& m = record.memory;
    layouts.push_back({record.documentName,
                       record.code,
                       m.extRam,
                       m.ram,
                       m.io,
                       m.eeprom,
                       m.rom,
                       Hc11RegisterMap(record.registerMap),
                       {record.code}});
  }
  return layouts;
}

}  // namespace

void Hc11SetupDerivative(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeOfFamily(code, kFamily6811);
  if (!record) return;
  ApplyDerivativeRecord(*record);
  Hc11BuildTables();
  Hc11RegisterMap(record->registerMap)();
  Hc11Reset();
}

const Hc11DerivativeLayout* FindHc11Derivative(std::uint32_t code) {
  static const std::vector<Hc11DerivativeLayout> layouts = Layouts();
  for (const Hc11DerivativeLayout& layout : layouts) {
    if (layout.code == code) return &layout;
  }
  return nullptr;
}

void Hc11SetupMC68HC711E9() { Hc11SetupDerivative(711); }
void Hc11SetupMC68HC711E9Axiom() { Hc11SetupDerivative(511); }
void Hc11SetupMC68HC811E2() { Hc11SetupDerivative(811); }
void Hc11SetupMC68HC11A1() { Hc11SetupDerivative(11); }
void Hc11SetupMC68HC711D3() { Hc11SetupDerivative(611); }
void Hc11SetupMC68HC711D3Pelm() { Hc11SetupDerivative(411); }
void Hc11SetupMC68HC711E0Pelm() { Hc11SetupDerivative(311); }
void Hc11SetupMC68HC11E0() { Hc11SetupDerivative(211); }

#include "app/derivative_setup.h"

#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_setup.h"
#include "engine/settings.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_setup.h"

namespace {

struct DerivativeSetup {
  std::uint32_t code;
  bool available;
  // The family's set-up routine. The 6805 (Hc05Setup...) and 6808 (Hc08Setup...) families join
  // when they are built.
  void (*setup)();
};

constexpr DerivativeSetup kSetups[] = {
    {812, true, Cpu12SetupMC68HC812A4},  {912, true, Cpu12SetupMC68HC912B32},
    {512, true, Cpu12SetupMC68HC912D60}, {612, true, Cpu12SetupMC9S12C32},
    {712, true, Cpu12SetupMC9S12DP512},
    {711, true, Hc11SetupMC68HC711E9},   {511, true, Hc11SetupMC68HC711E9Axiom},
    {811, true, Hc11SetupMC68HC811E2},   {11, true, Hc11SetupMC68HC11A1},
    {611, true, Hc11SetupMC68HC711D3},   {411, true, Hc11SetupMC68HC711D3Pelm},
    {311, true, Hc11SetupMC68HC711E0Pelm}, {211, true, Hc11SetupMC68HC11E0},
};

const DerivativeSetup* Find(std::uint32_t code) {
  for (const DerivativeSetup& row : kSetups)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace

bool IsDerivativeAvailable(std::uint32_t code) {
  const DerivativeSetup* row = Find(code);
  return row && row->available;
}

void RunDerivativeSetup(std::uint32_t code) {
  const DerivativeSetup* row = Find(code);
  if (row && row->setup) row->setup();
}

std::string AvailableDerivativeCodes() {
  std::string codes;
  for (const DerivativeSetup& row : kSetups) {
    if (!row.available) continue;
    if (!codes.empty()) codes += ", ";
    codes += std::to_string(row.code);
  }
  return codes;
}

// The CPU resets by family; the 6805 and 6808 resets join as their families are built (until
// then their parts are never selected: the selection falls back to the MC68HC812A4).
void RunCpuReset() {
  switch (GetCpuFamily()) {
    case kFamilyCpu12:
      Cpu12Reset();
      break;
    case kFamily6811:
      Hc11Reset();
      break;
    default:
      break;
  }
}

#include "app/derivative_setup.h"

#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_setup.h"
#include "engine/settings.h"
#include "hc05/hc05_setup.h"
#include "hc08/hc08_setup.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_setup.h"

namespace {

struct DerivativeSetup {
  std::uint32_t code;
  bool available;
  // The derivative's set-up and the CPU reset that the microcomputer document's Reset runs (the
  // 6805 and 6808 parts by their code, the others by family).
  void (*setup)();
  void (*reset)();
};

constexpr DerivativeSetup kSetups[] = {
    {705, true, Hc05SetupMC68HC705J1A, Hc05ResetMC68HC705J1A},
    {5, true, Hc05SetupMC68HC05C8A, Hc05ResetMC68HC05C8A},
    {708, true, Hc08SetupMC68HC708XL36, Hc08ResetMC68HC708XL36},
    {8, true, Hc08SetupMC68HC08AB32, Hc08ResetMC68HC08AB32},
    {812, true, Cpu12SetupMC68HC812A4, Cpu12Reset},
    {912, true, Cpu12SetupMC68HC912B32, Cpu12Reset},
    {512, true, Cpu12SetupMC68HC912D60, Cpu12Reset},
    {612, true, Cpu12SetupMC9S12C32, Cpu12Reset},
    {712, true, Cpu12SetupMC9S12DP512, Cpu12Reset},
    {711, true, Hc11SetupMC68HC711E9, Hc11Reset},
    {511, true, Hc11SetupMC68HC711E9Axiom, Hc11Reset},
    {811, true, Hc11SetupMC68HC811E2, Hc11Reset},
    {11, true, Hc11SetupMC68HC11A1, Hc11Reset},
    {611, true, Hc11SetupMC68HC711D3, Hc11Reset},
    {411, true, Hc11SetupMC68HC711D3Pelm, Hc11Reset},
    {311, true, Hc11SetupMC68HC711E0Pelm, Hc11Reset},
    {211, true, Hc11SetupMC68HC11E0, Hc11Reset},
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

void RunCpuReset() {
  const DerivativeSetup* row = Find(GetMicrocomputer());
  if (row && row->available && row->reset) row->reset();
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

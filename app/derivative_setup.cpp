#include "app/derivative_setup.h"

#include "cpu12/cpu12_setup.h"

namespace {

struct DerivativeSetup {
  std::uint32_t code;
  bool available;
  // The family's set-up routine. The 6811 (Hc11Setup...), 6805 (Hc05Setup...) and 6808
  // (Hc08Setup...) families join when they are built.
  void (*setup)();
};

constexpr DerivativeSetup kSetups[] = {
    {812, true, Cpu12SetupMC68HC812A4},  {912, true, Cpu12SetupMC68HC912B32},
    {512, true, Cpu12SetupMC68HC912D60}, {612, true, Cpu12SetupMC9S12C32},
    {712, true, Cpu12SetupMC9S12DP512},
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

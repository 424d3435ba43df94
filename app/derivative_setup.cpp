#include "app/derivative_setup.h"

namespace {

struct DerivativeSetup {
  std::uint32_t code;
  bool available;
  // The family's set-up routine; null while the CPU12 set-ups (Cpu12SetupMC68HC812A4,
  // Cpu12SetupMC68HC912B32, Cpu12SetupMC68HC912D60, Cpu12SetupMC9S12C32, Cpu12SetupMC9S12DP512)
  // are not yet in the build. The 6811 (Hc11Setup...), 6805 (Hc05Setup...) and 6808
  // (Hc08Setup...) families come after them.
  void (*setup)();
};

constexpr DerivativeSetup kSetups[] = {
    {812, true, nullptr}, {912, true, nullptr}, {512, true, nullptr},
    {612, true, nullptr}, {712, true, nullptr},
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

#include "app/derivative_setup.h"

#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_setup.h"
#include "engine/derivative_record.h"
#include "engine/settings.h"
#include "hc05/hc05_setup.h"
#include "hc08/hc08_setup.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_setup.h"

namespace {

// Each family's set-up of a code and the CPU reset that the microcomputer document's Reset runs
// (the 6805 and 6808 parts read theirs from the record, the others reset by family).
struct FamilySetup {
  std::uint32_t family;
  void (*setup)(std::uint32_t code);
  void (*reset)(std::uint32_t code);
};

constexpr FamilySetup kFamilies[] = {
    {kFamily6805, Hc05SetupDerivative, Hc05ResetDerivative},
    {kFamily6808, Hc08SetupDerivative, Hc08ResetDerivative},
    {kFamilyCpu12, Cpu12SetupDerivative, [](std::uint32_t) { Cpu12Reset(); }},
    {kFamily6811, Hc11SetupDerivative, [](std::uint32_t) { Hc11Reset(); }},
};

// The family of a code that has a record and whose family this build simulates.
const FamilySetup* Find(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  if (!record) return nullptr;
  for (const FamilySetup& family : kFamilies)
    if (family.family == record->family) return &family;
  return nullptr;
}

}  // namespace

bool IsDerivativeAvailable(std::uint32_t code) { return Find(code) != nullptr; }

void RunDerivativeSetup(std::uint32_t code) {
  if (const FamilySetup* family = Find(code)) family->setup(code);
}

void RunCpuReset() {
  const std::uint32_t code = GetMicrocomputer();
  if (const FamilySetup* family = Find(code)) family->reset(code);
}

std::string AvailableDerivativeCodes() {
  std::string codes;
  for (const DerivativeRecord& record : DerivativeRecords()) {
    if (!IsDerivativeAvailable(record.code)) continue;
    if (!codes.empty()) codes += ", ";
    codes += std::to_string(record.code);
  }
  return codes;
}

#include <array>
#include <vector>

#include "engine/derivative_record.h"
#include "engine/settings.h"

namespace {

std::vector<DerivativeRecord> AllRecords() {
  std::vector<DerivativeRecord> records;
  for (const std::span<const DerivativeRecord> family :
       {Hc05Derivatives(), Hc08Derivatives(), Cpu12Derivatives(), Hc11Derivatives()}) {
    records.insert(records.end(), family.begin(), family.end());
  }
  return records;
}

constexpr DerivativeRecord kNoDerivative = {};

}  // namespace

std::span<const DerivativeRecord> DerivativeRecords() {
  static const std::vector<DerivativeRecord> records = AllRecords();
  return records;
}

const DerivativeRecord* FindDerivativeRecord(std::uint32_t code) {
  for (const DerivativeRecord& record : DerivativeRecords()) {
    if (record.code == code) return &record;
  }
  return nullptr;
}

const DerivativeRecord& DerivativeRecordOrDefault(std::uint32_t code) {
  if (const DerivativeRecord* record = FindDerivativeRecord(code)) return *record;
  if (code % 100 == kFamily6811) return Hc11DefaultDerivative();
  return kNoDerivative;
}

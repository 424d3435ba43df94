/*
 * Joins the four families' records into one table on first use and answers lookups by part code
 * from it. The table does not change afterwards, so pointers into it stay valid. Setting up a part
 * starts from such a record, whose regions, code and cycle time ApplyDerivativeRecord passes on to
 * the engine's settings.
 */
#include <vector>

#include "engine/derivative_record.h"
#include "engine/family_record.h"
#include "engine/memory.h"
#include "engine/model_addresses.h"
#include "engine/registers.h"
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
  // The code's last two digits choose the family: 1211 asks for family 11. A family without an
  // otherPart function leaves the empty record.
  if (const auto otherPart = FamilyRecordOf(code % 100).otherPart) return otherPart();
  return kNoDerivative;
}

bool RunsOnRealBoard(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  return record && record->runsOnRealBoard;
}

const DerivativeRecord* FindDerivativeOfFamily(std::uint32_t code, std::uint32_t family) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  return record && record->family == family ? record : nullptr;
}

void ApplyDerivativeRecord(const DerivativeRecord& record) {
  const DerivativeMemory& memory = record.memory;
  SetIORange(memory.io.start, memory.io.end);
  SetRamRange(memory.ram.start, memory.ram.end);
  SetRomRange(memory.rom.start, memory.rom.end);
  SetEepromRange(memory.eeprom.start, memory.eeprom.end);
  SetExtRamRange(memory.extRam.start, memory.extRam.end);
  // Before the address update below, because this call installs the chip description of the new
  // part.
  SetMicrocomputer(record.code);
  // The models must not keep addresses of the previous chip's registers.
  UpdateModelRegisterAddresses();
  SetBaseCycleTime(record.cycleTimeNs);
}

/*
 * Answers help lookups from the derivative and family records, keeping no table of its own.
 */
#include "app/help_map.h"

#include "engine/family_record.h"

const HelpMapRow* FindHelpMapRow(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  return record ? &record->help : nullptr;
}

HelpItem OpcodesHelpItem(std::uint32_t family) { return FamilyRecordOf(family).opcodesHelp; }

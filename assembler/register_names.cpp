/*
 * Builds a microcomputer's register list from its derivative record: the set's names without the
 * omitted ones, shifted by its offset, then the added names. LoadRegisterNames turns that list
 * into symbols.
 */
#include "assembler/register_names.h"

#include <algorithm>

#include "assembler/symbol_table.h"
#include "engine/derivative_record.h"
#include "engine/settings.h"

std::vector<RegisterName> RegisterNamesOf(std::uint32_t code) {
  const RegisterNameSet& set = DerivativeRecordOrDefault(code).registerNames;
  std::vector<RegisterName> names;
  names.reserve(set.names.size() + set.added.size());
  for (const RegisterName& entry : set.names) {
    if (std::ranges::find(set.omitted, entry.name) != set.omitted.end()) continue;
    names.push_back({entry.name, entry.address + set.offset});
  }
  // Added entries keep their own addresses; the offset is not applied.
  names.insert(names.end(), set.added.begin(), set.added.end());
  return names;
}

void LoadRegisterNames() {
  for (const RegisterName& entry : RegisterNamesOf(GetMicrocomputer())) {
    DefineSymbol(entry.name, entry.address);
  }
}

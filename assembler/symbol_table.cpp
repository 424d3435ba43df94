/*
 * Keeps two symbol tables, each with its own enumeration, in the shared assembler state. Defining,
 * looking up and enumerating go to the pair that the colouring-pass flag selects at the moment of
 * the call, so the flag must be set before them and stay unchanged during an enumeration. The two
 * clear functions name their table and ignore the flag.
 */
#include "assembler/symbol_table.h"

#include "assembler/assembler_state.h"
#include "engine/settings.h"

namespace {

SymbolMap& CurrentTable() {
  AssemblerState& state = Assembler();
  return state.coloringPass ? state.colorSymbolTable : state.symbolTable;
}

SymbolEnumeration& CurrentEnumeration() {
  AssemblerState& state = Assembler();
  return state.coloringPass ? state.colorSymbolEnumeration : state.symbolEnumeration;
}

}  // namespace

void ClearSymbolTable() { Assembler().symbolTable.clear(); }
void ClearColorSymbolTable() { Assembler().colorSymbolTable.clear(); }
void SetColoringPass(std::uint32_t flag) { Assembler().coloringPass = flag; }
bool IsColoringPass() { return Assembler().coloringPass; }

void DefineSymbol(std::string_view name, std::uint32_t value) {
  if (name.empty()) return;
  SymbolMap& table = CurrentTable();
  const auto found = table.find(name);
  // Higher bits are dropped: $12345 is stored as $2345.
  const auto value16 = static_cast<std::uint16_t>(value & 0xFFFF);
  if (found != table.end()) {
    found->second = value16;
  } else {
    table.emplace(std::string(name), value16);
  }
}

std::uint32_t LookupSymbol(std::string_view name, std::uint32_t& value) {
  if (IsColoringPass() && GetAutoColorMode() != 1) {
    // Colouring a few lines has no pass 1 behind it: no name may show as undefined.
    value = 0;
    return 1;
  }
  const SymbolMap& table = CurrentTable();
  const auto found = table.find(name);
  // An unknown name leaves the caller's value untouched.
  if (found == table.end()) return 0;
  value = found->second;
  return 1;
}

void StartSymbolIteration() {
  SymbolEnumeration& enumeration = CurrentEnumeration();
  enumeration.names.clear();
  // The names are copied, so the table may change during the enumeration; names added later are
  // not visited.
  for (const auto& entry : CurrentTable()) enumeration.names.push_back(entry.first);
  enumeration.next = 0;
}

std::uint32_t NextSymbol(std::string& name, std::uint32_t& value) {
  SymbolEnumeration& enumeration = CurrentEnumeration();
  const SymbolMap& table = CurrentTable();
  while (enumeration.next < enumeration.names.size()) {
    // The position moves on before the lookup, so a removed name is passed over once and not tried
    // again.
    const std::string& candidate = enumeration.names[enumeration.next++];
    const auto found = table.find(candidate);
    if (found == table.end()) continue;  // removed since the enumeration started
    name = found->first;
    // Read from the table now, so a value redefined since the start is the one returned.
    value = found->second;
    return 1;
  }
  return 0;
}

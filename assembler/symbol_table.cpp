#include "assembler/symbol_table.h"

#include "assembler/assembler_state.h"
#include "assembler/hex_text.h"
#include "assembler/numbers.h"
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

// The stored text parsed back; a text that does not parse counts as 0.
std::uint32_t ValueOf(const std::string& valueText) {
  std::int32_t value = 0;
  return ParseNumber(valueText, value) ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

void ClearSymbolTable() { Assembler().symbolTable.clear(); }
void ClearColorSymbolTable() { Assembler().colorSymbolTable.clear(); }
void SetColoringPass(std::uint32_t flag) { Assembler().coloringPass = flag; }
std::uint32_t IsColoringPass() { return Assembler().coloringPass; }

void DefineSymbol(std::string_view name, std::uint32_t value) {
  if (name.empty()) return;
  CurrentTable()[std::string(name)] = FormatHex16(value);
}

std::uint32_t LookupSymbol(std::string_view name, std::uint32_t& value) {
  if (IsColoringPass() && GetAutoColorMode() != 1) {
    // Colouring a few lines has no pass 1 behind it: no name may show as undefined.
    value = 0;
    return 1;
  }
  const SymbolMap& table = CurrentTable();
  const auto found = table.find(std::string(name));
  if (found == table.end()) return 0;
  value = ValueOf(found->second);
  return 1;
}

void StartSymbolIteration() {
  SymbolEnumeration& enumeration = CurrentEnumeration();
  enumeration.names.clear();
  for (const auto& entry : CurrentTable()) enumeration.names.push_back(entry.first);
  enumeration.next = 0;
}

std::uint32_t NextSymbol(std::string& name, std::uint32_t& value) {
  SymbolEnumeration& enumeration = CurrentEnumeration();
  const SymbolMap& table = CurrentTable();
  while (enumeration.next < enumeration.names.size()) {
    const std::string& candidate = enumeration.names[enumeration.next++];
    const auto found = table.find(candidate);
    if (found == table.end()) continue;  // removed since the enumeration started
    name = found->first;
    value = ValueOf(found->second);
    return 1;
  }
  return 0;
}

/*
 * Decides which registers the View Box gets and in what format, and swaps them when the CPU family
 * changes. A typed format is normalised to a short code, and the kind of each register then
 * decides whether it takes that code or a fixed one. The family change uses both steps to refill
 * the map.
 */
#include "app/register_sets.h"

#include <cctype>
#include <vector>

#include "app/cpu_register_names.h"
#include "platform/letter_case.h"

namespace {

using R = RegisterSetEntry;

// The map's keys are case-sensitive, so a plain find for "A" would miss an entry "a"; hence the
// scan.
bool HasNameIgnoringCase(const std::map<std::string, std::string>& viewBox,
                         const std::string& name) {
  const std::string lower = platform::LowerCase(name);
  for (const auto& entry : viewBox)
    if (platform::LowerCase(entry.first) == lower) return true;
  return false;
}

std::string NormalisedCode(std::string code) {
  // One digit goes, and only when something follows it: "2s" becomes "s", then "H", and returns as
  // "h", while a lone "2" stays.
  if (code.size() > 1 && std::isdigit(static_cast<unsigned char>(code[0]))) code.erase(0, 1);
  if (code == "s" || code == "S") code = "H";
  return platform::LowerCase(code);
}

}  // namespace

std::span<const RegisterSetEntry> RegisterSet(std::uint32_t family, bool allRegisters) {
  const FamilyRecord& record = FamilyRecordOf(family);
  return allRegisters ? record.registerSet : record.indexRegisterSet;
}

bool IsBitFieldCode(const std::string& formatField) {
  const std::string code = NormalisedCode(formatField);
  return code == "b3" || code == "b4";
}

std::string RegisterSetCode(const std::string& formatField) {
  return IsBitFieldCode(formatField) ? std::string() : NormalisedCode(formatField);
}

std::string RegisterSetFormat(const RegisterSetEntry& entry, const std::string& code) {
  switch (entry.kind) {
    case R::Bits3:
      return "b3";
    case R::Bits4:
      return "b4";
    case R::Word: {
      // Upper case; "C" (character) as "H".
      const std::string upper = platform::UpperCase(code);
      return upper == "C" ? "H" : upper;
    }
    case R::Present:
      break;
  }
  return code;
}

bool FollowFamilyChange(std::map<std::string, std::string>& viewBox, std::uint32_t oldFamily,
                        std::uint32_t newFamily) {
  if (oldFamily == newFamily) return false;
  // Names are collected first, because erasing inside the range loop would invalidate its
  // iterator.
  std::vector<std::string> foreign;
  for (const auto& [name, format] : viewBox)
    if (FindCpuRegisterName(name, oldFamily) && !FindCpuRegisterName(name, newFamily))
      foreign.push_back(name);
  if (foreign.empty()) return false;
  // The new registers take the format code of the accumulator when the View Box shows it.
  std::string code;
  // This must come before the erase, since "a" may itself be a foreign name. Without such an entry
  // the code stays empty.
  for (const auto& [name, format] : viewBox)
    if (platform::LowerCase(name) == "a") code = RegisterSetCode(format);
  for (const std::string& name : foreign) viewBox.erase(name);
  for (const RegisterSetEntry& entry : RegisterSet(newFamily, true))
    if (!HasNameIgnoringCase(viewBox, entry.name))
      viewBox[entry.name] = RegisterSetFormat(entry, code);
  return true;
}

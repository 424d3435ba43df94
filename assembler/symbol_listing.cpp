/*
 * Copies the current symbol table out through its enumeration, sorts the copy and formats one line
 * per entry.
 */
#include "assembler/symbol_listing.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "assembler/symbol_table.h"
#include "assembler/utf8_text.h"

namespace {

constexpr std::size_t kNameWidth = 12;

// Values are not compared: the names come from the keys of a map, so no two are equal.
bool ByteOrder(const std::pair<std::string, std::uint32_t>& a,
               const std::pair<std::string, std::uint32_t>& b) {
  return std::lexicographical_compare(
      a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

}  // namespace

std::string FormatSymbolEntry(std::string_view name, std::uint32_t value) {
  // Cut and pad by characters, so a multibyte name is never split inside a character.
  std::string entry(name.substr(0, Utf8ByteOffset(name, kNameWidth)));
  entry.append(kNameWidth - std::min(kNameWidth, Utf8Length(entry)), ' ');
  // Four digits are a minimum: a full 32-bit value prints eight, which with the other characters
  // and the final zero takes 13 bytes.
  char valueText[16];
  std::snprintf(valueText, sizeof valueText, " $%04X \n", static_cast<unsigned>(value));
  return entry + valueText;
}

std::string SortedSymbolListing() {
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  // Restarts the table's one shared enumeration, so a caller's own unfinished one is lost.
  StartSymbolIteration();
  std::string name;
  std::uint32_t value = 0;
  while (NextSymbol(name, value)) entries.emplace_back(name, value);
  std::sort(entries.begin(), entries.end(), ByteOrder);
  std::string listing;
  for (const auto& [entryName, entryValue] : entries)
    listing += FormatSymbolEntry(entryName, entryValue);
  return listing;
}

// libFuzzer target of the map import: the first two bytes are the address and symbol columns,
// the third chooses the search strings, the rest is the map file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/open_s19.h"

namespace {

std::uint32_t Column(std::uint8_t byte) {
  if (byte >= 0xF0) return 0xFFFFFFFFu - (byte & 0x0F);
  return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  static const char* const kSearches[][2] = {
      {"PROCEDURES:", "VARIABLES:"}, {"gcc", ""}, {"", "Symbols:"}, {"a", "b"}};
  const auto& search = kSearches[data[2] % 4];
  const MapImportSettings settings{Column(data[0]), Column(data[1]), search[0], search[1]};
  std::size_t total = 0;
  for (const auto& [name, address] : MapFileSymbols(text, settings))
    total += name.size() + address.size();
  if (total > 2 * text.size() * 10) std::abort();
  return 0;
}

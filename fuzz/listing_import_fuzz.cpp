// libFuzzer target of the listing imports: the first four bytes are the tool's and the window's
// address and label columns (anything, as a profile or .UC file may hold), the rest is a C or
// an assembly listing. Nothing may crash or grow past a bound of the input's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/listing_import.h"
#include "app/open_s19.h"

namespace {

// A column from one byte: small values mostly, now and then one past every bound.
std::uint32_t Column(std::uint8_t byte) {
  if (byte >= 0xF0) return 0xFFFFFFFFu - (byte & 0x0F);
  return byte;
}

bool Lookup(const std::string& name, std::uint32_t& value) {
  value = static_cast<std::uint32_t>(name.size() * 0x1111);
  return !name.empty() && (name[0] & 1) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t limit = 400 * (text.size() + 1);  // a line of 200 may widen to 400 and more
  if (ConvertCListing(text, Lookup).size() > limit) std::abort();
  AsmListingConverter converter({Column(data[0]), Column(data[1]), Column(data[2]), Column(data[3])},
                                Lookup);
  if (converter.ConvertFile(text).size() > limit) std::abort();
  if (ExpandListingTabs(text).size() > 6 * text.size()) std::abort();
  return 0;
}

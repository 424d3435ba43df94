// libFuzzer target of the IR key-pattern expansion: any pattern text and label must expand
// into '0' and '1' only, in time linear in the text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "iodevices/ir_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte gives the label's length, taken from the front of the rest.
  if (size == 0) return 0;
  const std::size_t labelSize = std::min<std::size_t>(data[0] % 4, size - 1);
  const std::string label(reinterpret_cast<const char*>(data + 1), labelSize);
  const std::string text(reinterpret_cast<const char*>(data + 1 + labelSize),
                         size - 1 - labelSize);
  std::size_t messages = 0;
  const std::string bits = ExpandIrPatternText(text, label, [&](const std::string&) { ++messages; });
  for (char c : bits)
    if (c != '0' && c != '1') std::abort();
  return 0;
}

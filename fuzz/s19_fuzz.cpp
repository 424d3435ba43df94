// libFuzzer target of the S19 loader: any text loads or is refused with a line and a reason;
// every stored byte is one of the data bytes counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/open_s19.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int stored = 0;
  const S19LoadResult result =
      ReadS19Text(text, [&stored](std::uint16_t, std::uint8_t) { ++stored; });
  if (stored != result.dataBytes) std::abort();
  if (result.status == S19LoadResult::kDamaged &&
      (result.reason.empty() || result.lineNumber < 1 ||
       static_cast<std::size_t>(result.lineNumber) > size))
    std::abort();
  return 0;
}

// libFuzzer target of the .SCP file reader: any bytes must be either refused with a reason or
// read into contents that write back and read again to the same contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "iodevices/scope_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problem;
  const auto file = DecodeScopeFile(std::span<const std::uint8_t>(data, size), &problem);
  if (!file) {
    if (problem.empty()) std::abort();
    return 0;
  }
  for (const ScopeChannel& channel : file->channels)
    if (channel.kind >= kScopeKindCount) std::abort();
  const auto again = DecodeScopeFile(EncodeScopeFile(file->channels, file->settings));
  if (!again || !(again->channels == file->channels) || !(again->settings == file->settings))
    std::abort();
  return 0;
}

// libFuzzer target of the .PLT reader: any bytes are refused with a reason, or read into
// segments that write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "iodevices/plot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlotFileProblem problem;
  const auto lines = DecodePlotFile(std::span<const std::uint8_t>(data, size), &problem);
  if (!lines) {
    if (problem.reason.empty()) std::abort();
    return 0;
  }
  const auto again = DecodePlotFile(EncodePlotFile(*lines));
  if (!again || *again != *lines) std::abort();
  return 0;
}

// libFuzzer target of the .UC file reader: any bytes must be either refused with a reason or
// read into a file that writes back and reads again to the same fields. Build:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. fuzz/uc_file_fuzz.cpp \
//     app/uc_file.cpp platform/archive.cpp -o build/fuzz/uc_file_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/uc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UcFileProblem problem;
  const auto file = DecodeUcFile(std::span<const std::uint8_t>(data, size), &problem);
  if (!file) {
    if (problem.reason.empty() || problem.offset > size) std::abort();
    return 0;
  }
  auto again = DecodeUcFile(EncodeUcFile(*file));
  if (!again) std::abort();
  // The writer always writes the newest version; every field it holds must survive.
  again->version = file->version;
  if (!(*again == *file)) std::abort();
  return 0;
}

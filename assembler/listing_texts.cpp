/*
 * Builds the failure verdict and bounds the error limit read from the settings.
 */
#include "assembler/listing_texts.h"

#include <algorithm>
#include <cstdio>

#include "engine/settings.h"

namespace {
constexpr std::uint32_t kFewestErrors = 1;
constexpr std::uint32_t kMostErrors = 20;
}  // namespace

std::string FormatAssemblyFailed(std::uint32_t errorCount) {
  char text[64];
  std::snprintf(text, sizeof text, "##### Assembly failed, %d errors!\n",
                static_cast<int>(errorCount));
  return text;
}

std::uint32_t AssemblyErrorLimit() {
  // A stored 0 gives 1 and a stored 500 gives 20.
  return std::clamp(GetMaxErrors(), kFewestErrors, kMostErrors);
}

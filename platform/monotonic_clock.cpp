/*
 * Reads milliseconds from the replacement source if one is set, otherwise from the steady clock.
 */
#include "platform/monotonic_clock.h"

#include <chrono>

namespace platform {
namespace {
std::function<std::uint32_t()> g_clockSource;
}

std::uint32_t ClockMs() {
  if (g_clockSource) return g_clockSource();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count restarts at 0 about every 49.7 days.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetClockSource(std::function<std::uint32_t()> source) { g_clockSource = std::move(source); }

}  // namespace platform

// The millisecond clock of the run loop and the board link: monotonic, unlike the C run time's
// clock() on Linux, which counts processor time. Tests replace the source.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start; wraps at 2^32 (callers subtract unsigned).
std::uint32_t ClockMs();
// Replaces the source (null: the steady clock again).
void SetClockSource(std::function<std::uint32_t()> source);

}  // namespace platform

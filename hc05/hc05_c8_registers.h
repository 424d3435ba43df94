// The MC68HC05C8A's on-chip registers at $0000-$001F: ports A to C and input-only port D, the
// SCI, and the 16-bit timer with one input capture, one output compare and an alternate counter.
#pragma once

#include <cstdint>

// InitIoHandlers, then the handlers of the modelled registers; the rest keep the defaults.
void Hc05MapRegistersC8();

// Timer (overflow, input capture, output compare) and SCI vectors.
inline constexpr std::uint32_t kHc05C8TimerVector = 0x1FF8;
inline constexpr std::uint32_t kHc05C8SciVector = 0x1FF6;

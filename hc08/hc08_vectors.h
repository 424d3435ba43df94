// The interrupt vectors the 6808 simulation serves besides those of the part's record (reset,
// timer overflow). The executors and register handlers take them from here, and the help's
// vector pages list them.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kHc08SwiVector = 0xFFFC;
// Timer channel n (TSC0-TSC3, kHc08TimerChannels of them) has this minus 2n.
inline constexpr std::uint32_t kHc08TimerChannel0Vector = 0xFFF4;

constexpr std::uint32_t Hc08TimerChannelVector(std::uint32_t channel) {
  return kHc08TimerChannel0Vector - 2 * channel;
}

// The interrupt vectors the CPU12 simulation serves besides those of the part's record (reset,
// timer overflow, key wake-up) and the SCIs' (cpu12_sci_regs.h). The executors and register
// handlers take them from here, and the help's vector pages list them.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kCpu12TrapVector = 0xFFF8;  // unimplemented op code trap
inline constexpr std::uint32_t kCpu12SwiVector = 0xFFF6;
inline constexpr std::uint32_t kCpu12RtiVector = 0xFFF0;
// Timer channel n's vector is this minus 2n, for the eight channels.
inline constexpr std::uint32_t kCpu12TimerChannel0Vector = 0xFFEE;
inline constexpr std::uint32_t kCpu12TimerChannels = 8;

constexpr std::uint32_t Cpu12TimerChannelVector(std::uint32_t channel) {
  return kCpu12TimerChannel0Vector - 2 * channel;
}

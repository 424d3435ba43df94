// Conversions from simulated time to bus cycles for the models whose settings are in
// microseconds. Products are taken in 64 bits, so long periods do not wrap.
#pragma once

#include <cstdint>
#include <limits>

// units x unitNanoseconds / cycleTime whole cycles, at most the largest u32; 0 when cycleTime
// is 0 (no clock yet).
inline std::uint32_t CyclesOf(std::uint64_t units, std::uint64_t unitNanoseconds,
                              std::uint32_t cycleTime) {
  if (cycleTime == 0) return 0;
  const std::uint64_t cycles = units * unitNanoseconds / cycleTime;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(cycles < kMax ? cycles : kMax);
}

// A schedule interval: as CyclesOf, but never 0, so that a model whose period is shorter than
// a cycle steps every cycle instead of waiting for the counter to wrap.
inline std::uint32_t IntervalCyclesOf(std::uint64_t units, std::uint64_t unitNanoseconds,
                                      std::uint32_t cycleTime) {
  const std::uint32_t cycles = CyclesOf(units, unitNanoseconds, cycleTime);
  return cycles != 0 ? cycles : 1;
}

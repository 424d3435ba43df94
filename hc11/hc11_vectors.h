// The interrupt vectors the 6811 simulation serves besides those of the part's record (reset,
// timer overflow). The executors and register handlers take them from here, and the help's
// vector pages list them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint32_t kHc11IllegalOpcodeVector = 0xFFF8;
inline constexpr std::uint32_t kHc11SwiVector = 0xFFF6;
inline constexpr std::uint32_t kHc11RtiVector = 0xFFF0;
// Input captures 1 to 3, output compares 1 to 5.
inline constexpr std::array<std::uint32_t, 3> kHc11InputCaptureVectors = {0xFFEE, 0xFFEC, 0xFFEA};
inline constexpr std::array<std::uint32_t, 5> kHc11OutputCompareVectors = {0xFFE8, 0xFFE6, 0xFFE4,
                                                                           0xFFE2, 0xFFE0};
inline constexpr std::uint32_t kHc11SciVector = 0xFFD6;

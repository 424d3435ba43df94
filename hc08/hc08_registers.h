// The on-chip registers of the MC68HC08AB32 and MC68HC708XL36 ($0000-$004F): eight ports, the
// SCI, the timer interface module with its four channels and, on the AB32, the A/D converter.
#pragma once

#include <cstdint>

// InitIoHandlers, then the 43 modelled addresses; the two differ only at $38-$3A.
void Hc08MapRegistersAB32();
void Hc08MapRegistersXL36();

inline constexpr std::uint32_t kHc08SciReceiveVector = 0xFFE4;
inline constexpr std::uint32_t kHc08SciTransmitVector = 0xFFE2;

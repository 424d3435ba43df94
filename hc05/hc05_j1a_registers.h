// The MC68HC705J1A's on-chip registers at $0000-$001F: ports A and B with their direction and
// pull-down registers, the timer status and control register (overflow and real-time
// interrupt), the timer counter and the IRQ status and control register.
#pragma once

#include <cstdint>

// InitIoHandlers, then the handlers of the modelled registers; the rest keep the defaults.
void Hc05MapRegistersJ1A();

// The write handlers, for the tests of the map.
std::uint32_t Hc05J1aWritePortB(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc05J1aWriteDdrB(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc05J1aWriteTscr(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc05J1aWriteTcr(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc05J1aWriteIscr(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc05J1aWritePdrB(std::uint32_t address, std::uint8_t value);

// Timer overflow and real-time interrupt share this vector.
inline constexpr std::uint32_t kHc05J1aTimerVector = 0x07F8;

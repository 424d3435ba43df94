// Typed pin names (PT0, PA7, PTB3, PAD05) in simulator terms for the selected derivative: the
// port register and bit by which devices read and drive the pin, and the data-direction bit
// that tells whether the program can make it an output. Each derivative's record holds its
// table (engine/pin_table.h).
#pragma once

#include <cstdint>
#include <string>

// Direction results that are not a register: the pin has no direction bit.
inline constexpr std::uint8_t kInputOnlyMask = 0;
inline constexpr std::uint8_t kOutputOnlyMask = 255;

// Both upper-case the name in place first. On success: 1, the port (or direction register)
// address and the pin's mask; a direction of address 0 means input only (mask 0) or output
// only (mask 255). On failure: 0; an empty name clears both outputs; otherwise the address is
// left alone and the mask holds the bit of the digit found (unchanged without one), except for
// a known port that lacks the bit, where both outputs are set.
std::uint32_t ResolvePinName(std::string& name, std::uint32_t& address, std::uint8_t& mask);
std::uint32_t ResolvePinDirection(std::string& name, std::uint32_t& address, std::uint8_t& mask);

// The same for a given microcomputer code instead of the selected one.
std::uint32_t ResolvePinNameFor(std::uint32_t code, std::string& name, std::uint32_t& address,
                                std::uint8_t& mask);
std::uint32_t ResolvePinDirectionFor(std::uint32_t code, std::string& name, std::uint32_t& address,
                                     std::uint8_t& mask);

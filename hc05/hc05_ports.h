// The port rules of the 6805 parts: a data register at $00 + n keeps the program's value in its
// latch and drives only its output bits; the data-direction register at $04 + n re-applies the
// latch when bits turn into outputs.
#pragma once

#include <cstdint>

// Port data write (ports A to C at $00-$02): latch, then the pins become
// (old AND NOT DDR) OR (value AND DDR); the views hear of a change. Accepted.
std::uint32_t Hc05WritePortData(std::uint32_t address, std::uint8_t value);
// Data-direction write ($04-$06): stores the value, re-applies the port from its latch and
// notifies the port's address whether or not a pin changed. Accepted.
std::uint32_t Hc05WritePortDirection(std::uint32_t address, std::uint8_t value);
// The same for a direction register whose port has only the bits in mask: stores value & mask.
void Hc05ApplyPortDirection(std::uint32_t address, std::uint8_t value, std::uint8_t mask);

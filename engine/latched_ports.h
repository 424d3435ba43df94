// The port rule of the 6805 and 6808 parts: each bidirectional port keeps the last value the
// program wrote (its latch); on every data or direction write the pins become
// (old AND NOT direction) OR (latch AND direction).
#pragma once

#include <cstdint>

// Applies the rule to the port's register byte; when a pin changed, stores it and notifies the
// I/O views with the port's address.
void DriveLatchedPort(std::uint32_t port, std::uint8_t latch, std::uint8_t direction);

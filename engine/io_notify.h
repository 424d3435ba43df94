// Asks the I/O-device windows to redraw, at once, the devices wired to a pin that just changed.
#pragma once

#include <cstdint>

// Hints other than a port register address.
inline constexpr std::int32_t kIOHintAnalogSource = -2;
inline constexpr std::int32_t kIOHintPlant = -3;
inline constexpr std::int32_t kIOHintBouncingKey = -4;

// Reports the change to the engine's output (engine/engine_output.h): the window side updates
// every view of the registered I/O-device document (no sender, hint code 0) with a one-value hint
// object holding hint, a port register address or one of the values above. Nothing happens when
// no I/O-device document is open.
void NotifyIOViews(std::int32_t hint);

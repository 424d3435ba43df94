// What the devices' settings are made of: a pin, its direction bit, the fixed counts of the
// devices' slots and their default colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// A pin as typed, the register address of its port and its bit.
struct PinBinding {
  std::string name;
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  bool operator==(const PinBinding&) const = default;
};

// The pin's data-direction bit; address 0 marks an input-only (mask 0) or output-only
// (mask 255) pin.
struct DirectionBinding {
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  bool operator==(const DirectionBinding&) const = default;
};

inline constexpr std::size_t kSwitchCount = 8;
inline constexpr std::size_t kLedCount = 8;
inline constexpr std::size_t kKeyCount = 16;
inline constexpr std::size_t kKeypadPinCount = 9;  // rows 0-3, columns 0-3, AND-gate output
inline constexpr std::size_t kMapSide = 100;
inline constexpr std::size_t kMapCells = kMapSide * kMapSide;
inline constexpr std::uint32_t kDefaultViewExtent = 1024;

// The colour a switch or LED gets by index: red, yellow, green, cyan, blue, magenta, red, red.
inline constexpr std::array<std::uint32_t, 8> kDefaultDeviceColors = {
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF, 0x0000FF};

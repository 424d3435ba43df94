// The examples of examples/: for each part its source's base name, the part's code and the
// devices its I/O-device file wires (none, LEDs on some pins, or the terminal on the SCI pins).
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct ExampleDevices {
  // LED pin names, the most significant first (drawn left to right); null ends the list.
  std::array<const char*, 8> leds{};
  // The terminal's pins; null when the example has no terminal.
  const char* rxd = nullptr;
  const char* txd = nullptr;
};

struct Example {
  const char* base;  // examples/<base>.asm, .uc and .io
  std::uint32_t code;
  ExampleDevices devices;
  bool hasIoFile() const { return devices.leds[0] != nullptr || devices.rxd != nullptr; }
};

std::span<const Example> Examples();

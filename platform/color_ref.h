// A colour as the program's files, settings and logs encode it: COLORREF, 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace platform {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

constexpr ColorRef MakeColorRef(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned RedOf(ColorRef c) { return c & 0xFF; }
constexpr unsigned GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

}  // namespace platform

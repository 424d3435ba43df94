// The character format the output windows and the editor colours start from: 10 pt in a face.
#pragma once

#include <cstdint>

#include "platform/char_format.h"

inline constexpr const char* kLogFace = "Courier New";
inline constexpr const char* kTerminalFace = "Times New Roman";

inline platform::CharFormat TenPointFormat(std::uint32_t mask, platform::ColorRef color,
                                           const char* face) {
  constexpr std::int32_t kTenPoints = 200;  // twips
  platform::CharFormat format;
  format.cbSize = 60;
  format.dwMask = mask;
  format.dwEffects = 0;
  format.yHeight = kTenPoints;
  format.yOffset = 0;
  format.crTextColor = color;
  format.bCharSet = 1;
  format.bPitchAndFamily = 0;
  format.szFaceName = face;
  return format;
}

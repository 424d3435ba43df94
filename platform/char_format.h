// The rich-edit character format as the program's files and settings store it: the numeric
// encodings (COLORREF 0x00BBGGRR, effect bits, masks, size in twips) are kept as they are, so a
// colour written to the profile or a .UC file reads back unchanged.
#pragma once

#include <cstdint>
#include <string>

class QTextCharFormat;

namespace platform {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

constexpr ColorRef MakeColorRef(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned RedOf(ColorRef c) { return c & 0xFF; }
constexpr unsigned GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

// dwMask bits: which members of the record are valid.
constexpr std::uint32_t kMaskBold = 0x00000001;
constexpr std::uint32_t kMaskItalic = 0x00000002;
constexpr std::uint32_t kMaskUnderline = 0x00000004;
constexpr std::uint32_t kMaskStrikeout = 0x00000008;
constexpr std::uint32_t kMaskProtected = 0x00000010;
constexpr std::uint32_t kMaskSize = 0x80000000;
constexpr std::uint32_t kMaskColor = 0x40000000;
constexpr std::uint32_t kMaskFace = 0x20000000;
constexpr std::uint32_t kMaskOffset = 0x10000000;

// dwEffects bits.
constexpr std::uint32_t kEffectBold = 0x00000001;
constexpr std::uint32_t kEffectItalic = 0x00000002;
constexpr std::uint32_t kEffectUnderline = 0x00000004;
constexpr std::uint32_t kEffectStrikeout = 0x00000008;
constexpr std::uint32_t kEffectProtected = 0x00000010;
constexpr std::uint32_t kEffectAutoColor = 0x40000000;

struct CharFormat {
  std::uint32_t cbSize = 60;
  std::uint32_t dwMask = 0;
  std::uint32_t dwEffects = 0;
  std::int32_t yHeight = 200;  // twips: 20 per point
  std::int32_t yOffset = 0;
  ColorRef crTextColor = 0;
  std::uint8_t bCharSet = 1;
  std::uint8_t bPitchAndFamily = 0;
  std::string szFaceName;  // at most 31 characters are kept

  bool operator==(const CharFormat&) const = default;
};

// The Qt format that shows this record; only members named in dwMask are set. The faces
// "Courier New" and "Times New Roman" fall back to the machine's monospace and serif fonts.
QTextCharFormat ToQtFormat(const CharFormat& format);
// The record read back from a Qt format (every member valid).
CharFormat FromQtFormat(const QTextCharFormat& format);

}  // namespace platform

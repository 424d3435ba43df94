// The rich-edit character format as the program's files and settings store it: the numeric
// encodings (COLORREF 0x00BBGGRR, effect bits, masks, size in twips) are kept as they are, so a
// colour written to the profile or a .UC file reads back unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "platform/color_ref.h"

class QTextCharFormat;

namespace platform {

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
constexpr std::uint32_t kMaskCharSet = 0x08000000;
// Every member this record carries.
constexpr std::uint32_t kMaskAll = kMaskBold | kMaskItalic | kMaskUnderline | kMaskStrikeout |
                                   kMaskProtected | kMaskSize | kMaskColor | kMaskFace |
                                   kMaskOffset | kMaskCharSet;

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

// Sizes a rich-edit control accepts: 1 to 1638 points.
constexpr std::int32_t kMinHeightTwips = 20;
constexpr std::int32_t kMaxHeightTwips = 32760;

// The Qt format that shows this record; only members named in dwMask are set (a size outside
// 1..1638 pt is clamped). The faces "Courier New" and "Times New Roman" fall back to the
// machine's monospace and serif fonts when they are not installed; the face name asked for is
// kept in the format, so that FromQtFormat gives it back.
QTextCharFormat ToQtFormat(const CharFormat& format);
// The record read back from a Qt format (dwMask = kMaskAll). Members the format does not set
// read as the defaults of CharFormat; an unset colour reads as black with kEffectAutoColor.
CharFormat FromQtFormat(const QTextCharFormat& format);

// The installed font family that shows a face name.
std::string ShownFontFamily(const std::string& faceName);

// Members that both records carry (dwMask) and that hold the same value in both.
std::uint32_t AgreeingMembers(const CharFormat& a, const CharFormat& b);

}  // namespace platform

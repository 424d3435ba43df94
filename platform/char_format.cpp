/*
 * Collects the members in which two records differ as mask bits, then removes them from the
 * members both records carry.
 */
#include "platform/char_format.h"

namespace platform {

std::uint32_t AgreeingMembers(const CharFormat& a, const CharFormat& b) {
  const std::uint32_t effects = a.dwEffects ^ b.dwEffects;
  std::uint32_t differ = 0;
  // Each effect bit has the mask bit of the same value.
  differ |= effects & (kMaskBold | kMaskItalic | kMaskUnderline | kMaskStrikeout | kMaskProtected);
  if (a.yHeight != b.yHeight) differ |= kMaskSize;
  // Automatic colour in only one record counts as a difference even when both crTextColor values
  // are equal.
  if (a.crTextColor != b.crTextColor || (effects & kEffectAutoColor)) differ |= kMaskColor;
  if (a.szFaceName != b.szFaceName || a.bPitchAndFamily != b.bPitchAndFamily) differ |= kMaskFace;
  if (a.yOffset != b.yOffset) differ |= kMaskOffset;
  if (a.bCharSet != b.bCharSet) differ |= kMaskCharSet;
  return a.dwMask & b.dwMask & ~differ;
}

}  // namespace platform

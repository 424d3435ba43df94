/*
 * Converts through one table for $80..$9F, indexed by byte one way and searched the other;
 * elsewhere byte and code point are equal.
 */
#include "platform/windows1252.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<char16_t, 32> kHighHalfC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t FromWindows1252Byte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighHalfC1[byte - 0x80];
  return byte;
}

std::optional<unsigned char> ToWindows1252Byte(char16_t character) {
  // U+0080..U+009F must go through the table: U+0081 is found there, U+0080 is not and gives none.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
    return static_cast<unsigned char>(character);
  for (std::size_t i = 0; i < kHighHalfC1.size(); ++i) {
    // 0x2122 sits at index 25, giving byte 0x99.
    if (kHighHalfC1[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace platform

// How a listing line is read: its address is the four hexadecimal characters at the address
// column A, and markers go at column A + 5. Lines are in UTF-16 units, as the listing counts
// positions in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listing_rules {

inline constexpr char16_t kPcMarker = u'\u00BB';
inline constexpr char16_t kBreakpointMarker = u'\u00AB';
inline constexpr char16_t kRunToCursorMarker = u'\u00A7';

// The character at a column; a blank past the end of the line.
inline char16_t At(std::u16string_view line, std::size_t column) {
  return column < line.size() ? line[column] : u' ';
}

inline int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// The four characters at A..A+3 as a hexadecimal number (lower case a to f count as A to F);
// false when one of them is not a hexadecimal digit.
inline bool LineAddress(std::u16string_view line, std::size_t a, std::uint32_t& address) {
  if (line.size() < a + 4) return false;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int digit = HexValue(line[a + i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  address = value;
  return true;
}

// A listing line with code: its object code (or the ":" of a numbered line) stands behind the
// address; never a line whose column A + 5 holds "<".
inline bool CarriesCode(std::u16string_view line, std::size_t a) {
  if (At(line, a + 5) == u'<') return false;
  return At(line, a + 5) != u' ' || At(line, a + 6) != u' ' ||
         (At(line, a + 4) == u':' && At(line, a + 5) == u' ');
}

// The line the PC marker goes on: longer than A + 7, with the address and code.
inline bool IsPcLine(std::u16string_view line, std::size_t a, std::uint32_t address) {
  std::uint32_t lineAddress = 0;
  return line.size() > a + 7 && LineAddress(line, a, lineAddress) && lineAddress == address &&
         CarriesCode(line, a);
}

// The line a breakpoint marker goes on: longer than A + 4, with the address and something at A + 5.
inline bool IsBreakpointLine(std::u16string_view line, std::size_t a, std::uint32_t address) {
  std::uint32_t lineAddress = 0;
  return line.size() > a + 4 && LineAddress(line, a, lineAddress) && lineAddress == address &&
         At(line, a + 5) != u' ';
}

}  // namespace listing_rules

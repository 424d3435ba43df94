/*
 * Both entry points share one parser, which skips delimiters, takes a sign and a base prefix, then
 * reads either a quoted character or digits. The wide flag replaces the 65536 bound with wrapping
 * 32-bit arithmetic.
 */
#include "assembler/numbers.h"

#include "assembler/constant_list.h"
#include "engine/settings.h"

namespace {

constexpr std::uint32_t kNarrowLimit = 0x10000;  // one more than 16 bits is still accepted

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Digit value of an upper-case character, or -1 for no digit at all.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint32_t Parse(std::string_view text, std::int32_t& value, bool wide) {
  value = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsDelimiter(static_cast<unsigned char>(text[i]))) ++i;
  if (i == n) return 0;

  bool negative = false;
  bool signTaken = false;
  unsigned base = 10;
  bool characterConstant = false;
  // Repeats only after a sign, so the sign must come before the prefix: "-$10" parses, while
  // "$-10" fails at the '-'.
  for (;;) {
    if (i == n) return 0;
    const char c = Upper(text[i]);
    if ((c == '+' || c == '-') && !signTaken) {
      signTaken = true;
      negative = c == '-';
      ++i;
      continue;
    }
    if (c == '$') {
      base = 16;
      ++i;
    } else if (c == '0' && i + 2 < n && Upper(text[i + 1]) == 'X') {
      // Needs a character after the X; a bare "0x" stays decimal and fails there.
      base = 16;
      i += 2;
    } else if (c == '%') {
      base = 2;
      ++i;
    } else if (c == '@') {
      base = 8;
      ++i;
    } else if (c == '\'') {
      characterConstant = true;
      ++i;
    }
    break;
  }

  std::uint32_t magnitude = 0;
  if (i < n && characterConstant) {
    // The character keeps its case and is read as its one-byte code; the closing quote must
    // end the text.
    const StoredCharacter character = ReadStoredCharacter(text, i);
    if (!character.coded || i + character.length + 1 != n || text[n - 1] != '\'') return 0;
    // The byte is sign-extended, so code 0xE9 gives -23.
    value = static_cast<std::int8_t>(character.byte);
    return 1;
  }
  for (; i < n; ++i) {
    const int digit = DigitValue(Upper(text[i]));
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return 0;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    // Testing after each digit keeps the magnitude small enough that long input cannot wrap back
    // into range.
    if (!wide && magnitude > kNarrowLimit) return 0;
  }

  // For "-$10" the wide form gives -16 and the narrow form 65520.
  if (negative) magnitude = wide ? 0u - magnitude : kNarrowLimit - magnitude;
  value = static_cast<std::int32_t>(magnitude);
  return 1;
}

}  // namespace

std::uint32_t ParseNumber(std::string_view text, std::int32_t& value) {
  return Parse(text, value, false);
}

std::uint32_t ParseNumberWide(std::string_view text, std::int32_t& value) {
  return Parse(text, value, true);
}

/*
 * Converts between byte offsets and character indexes by counting the bytes that start a
 * character; the text is not validated.
 */
#include "assembler/utf8_text.h"

namespace {
// Continuation bytes (10xxxxxx) never start a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += StartsCharacter(c) ? 1 : 0;
  return count;
}

std::size_t Utf8ByteOffset(std::string_view text, std::size_t characterIndex) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    if (seen == characterIndex) return i;
    ++seen;
  }
  return text.size();
}

// Counts through the byte at the offset, then takes one off: in "aéb", offset 2 lies inside "é"
// and gives 2 - 1 = 1.
std::size_t Utf8CharacterIndex(std::string_view text, std::size_t byteOffset) {
  if (byteOffset > text.size()) byteOffset = text.size();
  return Utf8Length(text.substr(0, byteOffset + (byteOffset < text.size() ? 1 : 0))) -
         (byteOffset < text.size() ? 1 : 0);
}

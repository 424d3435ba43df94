#include "platform/program_character.h"

#include "platform/windows1252.h"

namespace platform {
namespace {

// Length of the valid UTF-8 sequence at text[i] and its code point; 0 when there is none.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byteAt(i);
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byteAt(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not UTF-8.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

ProgramCharacter ReadProgramCharacter(std::string_view text, std::size_t at) {
  ProgramCharacter character;
  if (at >= text.size()) return character;
  character.length = DecodeUtf8(text, at, character.codePoint);
  if (character.length == 0) {
    character.codePoint = FromWindows1252Byte(static_cast<unsigned char>(text[at]));
    character.length = 1;
  }
  return character;
}

bool IsValidUtf8(std::string_view text) {
  char32_t codePoint = 0;
  for (std::size_t at = 0; at < text.size();) {
    // ASCII, most of any source, needs no decoding.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = DecodeUtf8(text, at, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace platform

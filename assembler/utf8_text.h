// Character counting in UTF-8 text. The rich-text windows count positions in characters while
// the assembler holds lines as UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>

// Number of characters (code points) in text.
std::size_t Utf8Length(std::string_view text);
// Byte offset of the character with that index; text.size() when the index is at or past the
// end.
std::size_t Utf8ByteOffset(std::string_view text, std::size_t characterIndex);
// Character index of the byte at that offset (an offset inside a character counts that one).
std::size_t Utf8CharacterIndex(std::string_view text, std::size_t byteOffset);

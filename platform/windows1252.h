// The Windows-1252 code page, both ways: for RTF's \'hh escapes, the program files that are not
// UTF-8 and the bytes the assembler stores.
#pragma once

#include <optional>

namespace platform {

// The character of a byte; the five unassigned bytes of $80..$9F keep their C1 code point.
char16_t FromWindows1252Byte(unsigned char byte);
// The byte of a character, or none when the code page has no such character.
std::optional<unsigned char> ToWindows1252Byte(char16_t character);

}  // namespace platform

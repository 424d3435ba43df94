// One character of a program text: a valid UTF-8 sequence, or else a single byte taken as
// Windows-1252. The program's texts (platform/program_text.h) and the assembler's strings read
// characters by this one rule.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct ProgramCharacter {
  char32_t codePoint = 0;
  std::size_t length = 0;  // bytes it takes in the text; 0 only at or past the end
};

// The character that starts at byte at of text.
ProgramCharacter ReadProgramCharacter(std::string_view text, std::size_t at);

// Whether every character of text is a valid UTF-8 sequence (by the rule above, so a valid text
// reads with no Windows-1252 byte in it).
bool IsValidUtf8(std::string_view text);

}  // namespace platform

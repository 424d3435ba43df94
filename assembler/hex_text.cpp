/*
 * Keeps the low 16 bits, so 0x12345 becomes "$2345".
 */
#include "assembler/hex_text.h"

#include <cstdio>

std::string FormatHex16(std::uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "$%04X", static_cast<unsigned>(value & 0xFFFF));
  return text;
}

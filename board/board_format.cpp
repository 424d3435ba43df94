/*
 * Formats printf-style arguments into a string, cut to 511 characters.
 */
#include "board/board_format.h"

#include <cstdarg>
#include <cstdio>

std::string BoardFormat(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

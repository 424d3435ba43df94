/*
 * Converts text byte by byte; the cast to unsigned char matters because tolower and toupper do not
 * accept the negative values a plain char can have.
 */
#include "platform/letter_case.h"

#include <cctype>

namespace platform {

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace platform

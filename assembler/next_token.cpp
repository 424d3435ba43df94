/*
 * Cuts one word out of a text per call; passing the returned position back in yields the next.
 */
#include "assembler/next_token.h"

#include "engine/settings.h"

std::size_t NextToken(std::size_t position, std::string_view text, std::string& token) {
  token.clear();
  std::size_t i = position;
  while (i < text.size() && IsDelimiter(static_cast<unsigned char>(text[i]))) ++i;
  // Cannot be mistaken for an end position, because a token has at least one character.
  if (i >= text.size()) return 0;
  const std::size_t start = i++;
  while (i < text.size() && text[i] != '=' && text[i] != '~' &&
         !IsDelimiter(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  token.assign(text.substr(start, i - start));
  return i;
}

// The word splitter with which the windows read port names, pin names and addresses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Skips delimiters from position, then takes one character whatever it is and every following
// one up to the end, a '=' or '~', or a delimiter. Returns the position just after the token,
// or 0 (token empty) when no token starts at or after position.
std::size_t NextToken(std::size_t position, std::string_view text, std::string& token);

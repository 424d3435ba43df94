// Letter case of file names and typed words. Paths keep their case on a case-sensitive file
// system; only extensions (and the words compared with these helpers) ignore it. ASCII letters
// only, like the names the program deals in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

}  // namespace platform

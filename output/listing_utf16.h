// The listing's lines as the listing counts positions: in UTF-16 units, from the program's
// UTF-8 texts and back.
#pragma once

#include <string>
#include <string_view>

// UTF-8 decoded; a byte that starts no valid sequence stands for itself.
std::u16string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u16string_view text);

// Saving a file so that a failed write never loses the old one: the bytes go to a temporary
// file beside it, which is then renamed into place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the whole file was written and put in place; on failure the old file is untouched
// and the temporary file removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform

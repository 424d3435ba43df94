// Reading a whole file into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The file's bytes; false when it cannot be opened or a read fails.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace platform

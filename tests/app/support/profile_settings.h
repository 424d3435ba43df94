// The settings of a microcomputer file that come from the profile (automatic colouring and the
// listing and map import settings), as "name=value" lines, so that one comparison shows every
// field that differs.
#pragma once

#include <string>

struct UcFile;

namespace uctest {

// What a new profile gives them.
std::string NewProfileSettings();
// What the file holds.
std::string ProfileSettingsOf(const UcFile& file);

}  // namespace uctest

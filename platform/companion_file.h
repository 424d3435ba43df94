// The files of one project share a base path and differ in their extension (prog.RTF, prog.UC,
// prog.STK...). A companion is found whatever the letter case of its extension; the base path
// keeps its own case.
#pragma once

#include <string>

namespace platform {

// base + extension as it exists on disk: the exact name first, then the lower-case extension,
// then any readable regular file in base's folder whose name is the base name followed by the
// extension in any letter case. Returns base followed by the extension as found; empty when no
// readable file matches. base ends with the dot ("dir/prog.").
std::string FindCompanionFile(const std::string& base, const std::string& extension);

}  // namespace platform

/*
 * Tries two direct names before it scans the folder. Each candidate passes the same readability
 * test, so an exact name that exists but cannot be read does not end the search.
 */
#include "platform/companion_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/letter_case.h"

namespace platform {
namespace {

// Tests with the effective user id, the one an open goes by; plain access() would test the real
// one.
bool Readable(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) &&
         ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string FindCompanionFile(const std::string& base, const std::string& extension) {
  namespace fs = std::filesystem;
  for (const std::string& candidate : {base + extension, base + LowerCase(extension)}) {
    if (Readable(candidate)) return candidate;
  }
  const fs::path basePath(base);
  const fs::path folder = basePath.has_parent_path() ? basePath.parent_path() : fs::path(".");
  const std::string stem = basePath.filename().string();
  const std::string wanted = LowerCase(stem + extension);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Only the extension may differ in case: the base name is the project's own.
    if (name.size() != wanted.size() || name.compare(0, stem.size(), stem) != 0) continue;
    if (LowerCase(name) != wanted || !Readable(it->path())) continue;
    // Built from base and not from the iterator's path, so the caller's spelling stays: "prog."
    // gives "prog.Rtf", where the iterator holds "./prog.Rtf".
    return base + name.substr(stem.size());
  }
  return {};
}

}  // namespace platform

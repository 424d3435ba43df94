// Reading a whole file into memory, within a limit for its kind. Every file the program reads
// comes through here: what is not a plain file (a named pipe, a device such as /dev/zero, a
// folder) is refused before it is opened, so nothing waits for a writer that never comes, and a
// file beyond its kind's limit is refused instead of filling the memory. Links in shared folders
// are followed as the writer follows them (platform/link_walk.h), on open folders, and the last
// name is opened without following a link: the file opened must be the one checked (same device
// and inode, a plain file within the limit), so a name swapped between the check and the open
// (for a link to a file only another may read, or for a named pipe) is refused, not read. A copy
// that an unfinished save left beside the file opened is told of (platform/kept_copy.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
// The limits: far above any real file of the kind.
// Program sources (text or RTF), S19 records, listings and map files, imported text.
inline constexpr std::uint64_t kProgramFileLimit = 64 * kMegabyte;
// Microcomputer (.UC), I/O device (.IO) and oscilloscope (.SCP) files: settings only.
inline constexpr std::uint64_t kSettingsFileLimit = 4 * kMegabyte;
// Plot files (.PLT): 26 bytes a line, so some two million lines.
inline constexpr std::uint64_t kPlotFileLimit = 64 * kMegabyte;
// The profile (INI).
inline constexpr std::uint64_t kProfileFileLimit = 16 * kMegabyte;
// Robot maps (text; only their beginning is used).
inline constexpr std::uint64_t kRobotMapFileLimit = 1 * kMegabyte;

// The bytes of the plain file path when it has at most limit bytes; otherwise false with error
// "Cannot read PATH: REASON".
bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::string& bytes,
                    std::string& error);
bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                    std::string& error);

// Tests only: called with the path once the file was checked and before it is opened (an empty
// hook for none); returns the hook it replaces.
using BeforeOpenHook = std::function<void(const std::string& path)>;
BeforeOpenHook SetBeforeOpenHook(BeforeOpenHook hook);

}  // namespace platform

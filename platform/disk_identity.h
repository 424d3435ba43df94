// What a window knows of the files it read or wrote: each file's identity on disk at that moment
// (device, inode, size and modification time to the nanosecond). Before a save replaces one of
// them it checks that the file is still the one the window knows; when another window or another
// program has written it since, the user decides whether to replace it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct DiskIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t seconds = 0;      // modification time
  std::int64_t nanoseconds = 0;
  bool operator==(const DiskIdentity&) const = default;
};

// The identity of the file at path (links followed, as the reader and the writer follow them);
// none when it does not exist.
std::optional<DiskIdentity> DiskIdentityOf(const std::string& path);

// The question before a save replaces a file that changed since the window read or saved it.
std::string ChangedOnDiskQuestion(const std::string& path);

class KnownFiles {
 public:
  // Takes the file as it is now: called right after the window read it or its save committed.
  // A file that does not exist is no longer known.
  void Remember(const std::string& path);
  // True when a save may replace path: the window neither read nor wrote it, it is gone, or it
  // is unchanged since; otherwise the user is asked (Yes: true).
  bool MayReplace(const std::string& path) const;

 private:
  std::map<std::string, DiskIdentity> files_;  // by canonical path
};

}  // namespace platform

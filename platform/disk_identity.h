// What a window knows of the files it read or wrote: each file's identity on disk at that moment
// (device, inode, size and modification time to the nanosecond), and where that time cannot tell
// a later change, a digest of the content. Before a save replaces one of them it checks that the
// file is still the one the window knows; when another window or another program has written it
// since, the user decides whether to replace it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// True when a change written after the moment now could leave the file's identity as recorded:
// its time is coarse, or within the file system's resolution of now (see the definition).
bool TimeMayHideAChange(const DiskIdentity& recorded, std::chrono::system_clock::time_point now);

// The question before a save replaces a file that changed since the window read or saved it.
std::string ChangedOnDiskQuestion(const std::string& path);

class KnownFiles {
 public:
  // Takes the file as it is now: called right after the window read it or its save committed,
  // with the bytes it read or wrote where it holds them (without them the file is read again
  // when its time cannot tell a change). A file that does not exist is no longer known.
  void Remember(const std::string& path);
  void Remember(const std::string& path, std::string_view bytes);
  // True when a save may replace path: the window neither read nor wrote it, it is gone, or it
  // is unchanged since; otherwise the user is asked (Yes: true).
  bool MayReplace(const std::string& path) const;

 private:
  struct Known {
    DiskIdentity identity;
    std::string digest;  // of the content; empty where the time tells a change
  };
  void Take(const std::string& key, std::optional<std::string_view> bytes);
  bool Unchanged(const std::string& key, const Known& known) const;

  std::map<std::string, Known> files_;  // by canonical path
};

// Tests only: the clock that Remember asks for now (an empty hook for the system clock); returns
// the hook it replaces.
using ClockHook = std::function<std::chrono::system_clock::time_point()>;
ClockHook SetClockHook(ClockHook hook);

}  // namespace platform

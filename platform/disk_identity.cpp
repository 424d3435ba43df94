#include "platform/disk_identity.h"

#include <sys/stat.h>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <utility>

#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/read_file.h"

namespace platform {
namespace {

ClockHook& Clock() {
  static ClockHook hook;
  return hook;
}

std::chrono::system_clock::time_point Now() {
  return Clock() ? Clock()() : std::chrono::system_clock::now();
}

std::string Digest(std::string_view bytes) {
  return QCryptographicHash::hash(
             QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
             QCryptographicHash::Sha256)
      .toStdString();
}

}  // namespace

std::optional<DiskIdentity> DiskIdentityOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return DiskIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec),
                      static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// A time without a fraction of a second is taken for a coarse one: ext2 and ext3 keep whole
// seconds, FAT two, and so do ext4 with small inodes and many network shares (statfs cannot
// tell: ext2, ext3 and ext4 share one magic number). A finer file system gives no fraction once
// in a billion writes or for a time set in whole seconds (tar, cp -p); that costs one read.
// A finer time is trusted once it lies more than two seconds before now, as a later write gets a
// later time: two seconds is FAT's step, far above the kernel's tick for file times, and allows
// for a file server's clock a little off ours. A later time, even one after now, is never trusted.
bool TimeMayHideAChange(const DiskIdentity& recorded, std::chrono::system_clock::time_point now) {
  if (recorded.nanoseconds == 0) return true;
  const std::chrono::system_clock::time_point modified(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(recorded.seconds) +
          std::chrono::nanoseconds(recorded.nanoseconds)));
  return modified > now - std::chrono::seconds(2);
}

std::string ChangedOnDiskQuestion(const std::string& path) {
  return path +
         " has changed on disk since this window read or saved it: another window or program "
         "has written it.\n\nYes: replace it with what this window holds.\nNo: leave the file "
         "and the window as they are; nothing is saved.";
}

void KnownFiles::Remember(const std::string& path) { Take(CanonicalPath(path), std::nullopt); }

void KnownFiles::Remember(const std::string& path, std::string_view bytes) {
  Take(CanonicalPath(path), bytes);
}

void KnownFiles::Take(const std::string& key, std::optional<std::string_view> bytes) {
  std::optional<DiskIdentity> identity = DiskIdentityOf(key);
  Known known;
  if (identity && TimeMayHideAChange(*identity, Now())) {
    if (bytes) {
      known.digest = Digest(*bytes);
    } else {
      // Read before the identity is taken again: a change after the read shows in one of them.
      std::string read, error;
      if (ReadFileWithin(key, kProgramFileLimit, read, error)) known.digest = Digest(read);
      identity = DiskIdentityOf(key);
    }
  }
  if (!identity) {
    files_.erase(key);
    return;
  }
  known.identity = *identity;
  files_[key] = std::move(known);
}

bool KnownFiles::Unchanged(const std::string& key, const Known& known) const {
  const std::optional<DiskIdentity> now = DiskIdentityOf(key);
  if (!now) return true;  // gone: no content of another is replaced
  if (*now != known.identity) return false;
  if (known.digest.empty()) return true;
  // A file that cannot be read back cannot be told unchanged.
  std::string bytes, error;
  return ReadFileWithin(key, static_cast<std::uint64_t>(now->size), bytes, error) &&
         Digest(bytes) == known.digest;
}

bool KnownFiles::MayReplace(const std::string& path) const {
  const std::string key = CanonicalPath(path);
  const auto known = files_.find(key);
  if (known == files_.end() || Unchanged(key, known->second)) return true;
  return ShowMessageBox(ChangedOnDiskQuestion(path), kMbYesNo | kMbIconExclamation) == kIdYes;
}

ClockHook SetClockHook(ClockHook hook) { return std::exchange(Clock(), std::move(hook)); }

}  // namespace platform

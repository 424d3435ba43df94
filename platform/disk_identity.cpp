#include "platform/disk_identity.h"

#include <sys/stat.h>

#include "platform/file_document.h"
#include "platform/message_box.h"

namespace platform {

std::optional<DiskIdentity> DiskIdentityOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return DiskIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec),
                      static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

std::string ChangedOnDiskQuestion(const std::string& path) {
  return path +
         " has changed on disk since this window read or saved it: another window or program "
         "has written it.\n\nYes: replace it with what this window holds.\nNo: leave the file "
         "and the window as they are; nothing is saved.";
}

void KnownFiles::Remember(const std::string& path) {
  const std::string key = CanonicalPath(path);
  if (const std::optional<DiskIdentity> identity = DiskIdentityOf(key)) {
    files_[key] = *identity;
  } else {
    files_.erase(key);
  }
}

bool KnownFiles::MayReplace(const std::string& path) const {
  const std::string key = CanonicalPath(path);
  const auto known = files_.find(key);
  if (known == files_.end()) return true;
  const std::optional<DiskIdentity> now = DiskIdentityOf(key);
  if (!now || *now == known->second) return true;
  return ShowMessageBox(ChangedOnDiskQuestion(path), kMbYesNo | kMbIconExclamation) == kIdYes;
}

}  // namespace platform

/*
 * Names the copies that stand beside a file during a save, finds the ones left behind and tells
 * the user of them. LeftCopies tries each possible copy name in the folder and passes over those
 * still locked; TellLeftCopies makes a notice of each remaining one and hands it to the teller, or
 * to the message box when none is set. The teller and the record of what was told live in one
 * object shared by the whole process.
 */
#include "platform/kept_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

#include "platform/link_walk.h"
#include "platform/message_box.h"

namespace platform {
namespace {

constexpr const char* kSuffix = ".murgo-bak";
constexpr std::size_t kUsualNameMax = 255;

// FNV-1a: the same mark for the same name in every build.
std::uint64_t NameMark(const std::string& name) {
  std::uint64_t mark = 0xcbf29ce484222325ull;
  for (const char c : name) {
    mark ^= static_cast<unsigned char>(c);
    mark *= 0x100000001b3ull;
  }
  return mark;
}

struct Teller {
  LeftCopyTeller tell;
  // The copies told of: device, inode and path, so a copy made again under a told name is told.
  std::set<std::tuple<dev_t, ino_t, std::string>> told;
};

Teller& CurrentTeller() {
  static Teller teller;
  return teller;
}

// A save at work keeps its copy locked until it removes it.
bool IsHeldBySave(int folder, const std::string& copy) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has this name, and O_NOFOLLOW makes it
  // fail on a link.
  const int fd =
      ::openat(folder, copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;  // not readable here: told of all the same
  // Tries a shared lock without waiting; EWOULDBLOCK means that an exclusive one is held
  // elsewhere. A lock gained here ends with the close.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace

std::size_t LongestNameIn(int folder) {
  const long longest = ::fpathconf(folder, _PC_NAME_MAX);
  // fpathconf gives -1 for a failure and for "no limit" alike; both take the usual length.
  return longest > 0 ? static_cast<std::size_t>(longest) : kUsualNameMax;
}

std::string KeptCopyName(const std::string& name, int number, std::size_t nameMax) {
  const std::string suffix = kSuffix + (number > 1 ? std::to_string(number) : std::string());
  if (name.size() + suffix.size() <= nameMax) return name + suffix;
  char mark[18];
  std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(NameMark(name)));
  // With a limit of 255 and the 10-byte suffix of the first copy, marked is 27 and keep 228: 228 +
  // 17 + 10 = 255.
  const std::size_t marked = suffix.size() + sizeof mark - 1;
  std::size_t keep = std::min(name.size(), nameMax > marked ? nameMax - marked : 0);
  // Whole characters: a UTF-8 name keeps its letters.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + mark + suffix;
}

std::vector<std::string> LeftCopies(int folder, const std::string& name) {
  std::vector<std::string> left;
  const std::size_t nameMax = LongestNameIn(folder);
  // A free number does not end the search: the first copy may be gone while the second is still
  // there.
  for (int number = 1; number <= kKeptCopyNames; ++number) {
    const std::string copy = KeptCopyName(name, number, nameMax);
    struct stat status {};
    if (::fstatat(folder, copy.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || IsHeldBySave(folder, copy))
      continue;
    left.push_back(copy);
  }
  return left;
}

std::string UnfinishedSaveNotice(const std::string& path, const std::string& copyPath) {
  return "an earlier save of " + path + " did not finish; its old content is in " + copyPath;
}

void TellLeftCopies(const std::string& path, int folder, const std::string& name) {
  const std::vector<std::string> copies = LeftCopies(folder, name);
  if (copies.empty()) return;
  const std::string folderPath = FolderPathOf(folder, path);
  Teller& teller = CurrentTeller();
  for (const std::string& copy : copies) {
    // Looked at again because the copy may have gone since LeftCopies ran, and because its device
    // and inode are needed for the record.
    struct stat status {};
    if (::fstatat(folder, copy.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const std::string copyPath = PathInFolder(folderPath, copy);
    if (!teller.told.emplace(status.st_dev, status.st_ino, copyPath).second) continue;
    const std::string notice = UnfinishedSaveNotice(path, copyPath);
    if (teller.tell)
      teller.tell(notice);
    else
      ShowMessageBox(notice, kMbOk | kMbIconExclamation);
  }
}

LeftCopyTeller SetLeftCopyTeller(LeftCopyTeller teller) {
  Teller& current = CurrentTeller();
  // A new teller starts with an empty record, so it also hears of copies the one before it was
  // told of.
  current.told.clear();
  return std::exchange(current.tell, std::move(teller));
}

}  // namespace platform

#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/kept_copy.h"
#include "platform/link_walk.h"

namespace platform {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

// Why a file with this status is no file to read; empty for a plain file.
std::string Refusal(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (S_ISFIFO(status.st_mode)) return "it is a named pipe, not a plain file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a plain file";
  if (S_ISSOCK(status.st_mode)) return "it is a socket, not a plain file";
  if (!S_ISREG(status.st_mode)) return "it is not a plain file";
  return {};
}

std::string TooLarge(std::uint64_t limit) {
  return limit % kMegabyte == 0 ? "it is larger than " + std::to_string(limit / kMegabyte) +
                                      " MB, far more than such a file holds"
                                : "it is larger than " + std::to_string(limit) +
                                      " bytes, far more than such a file holds";
}

BeforeOpenHook& Hook() {
  static BeforeOpenHook hook;
  return hook;
}

// What a read tells when the name led to another file at the open than at the check.
constexpr const char* kReplaced = "it was replaced while it was being opened";

template <typename Bytes>
bool ReadWithin(const std::string& path, std::uint64_t limit, Bytes& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  const auto fail = [&](const std::string& reason) {
    error = "Cannot read " + path + ": " + reason;
    bytes.clear();
    return false;
  };
  // The links are followed on open folders, and the last name is looked at and opened in the
  // folder found, never followed: a link or another file put in its place after the check is
  // refused below instead of read.
  int folder = -1;
  std::string name, refused;
  if (!OpenLastFolder(path, folder, name, refused)) return fail(refused);
  // Looked at before it is opened: opening a named pipe or a device may wait or act.
  struct stat checked {};
  if (::fstatat(folder, name.c_str(), &checked, AT_SYMLINK_NOFOLLOW) != 0) {
    const int reason = errno;
    ::close(folder);
    return fail(std::strerror(reason));
  }
  refused = S_ISLNK(checked.st_mode) ? kReplaced : Refusal(checked);
  if (refused.empty() && static_cast<std::uint64_t>(checked.st_size) > limit)
    refused = TooLarge(limit);
  if (!refused.empty()) {
    ::close(folder);
    return fail(refused);
  }
  if (Hook()) Hook()(path);
  const int fd =
      ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int openError = errno;
  // A save of this file that did not finish left a copy of what it held: the user hears of it.
  if (fd >= 0) TellLeftCopies(path, folder, name);
  ::close(folder);
  if (fd < 0) return fail(openError == ELOOP ? kReplaced : std::strerror(openError));
  // The same checks on what was opened, and it must be the file checked.
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int reason = errno;
    ::close(fd);
    return fail(std::strerror(reason));
  }
  // What would be refused by name is refused as such, whether or not it is the file checked (a
  // file made in place of a removed one may take its inode number).
  refused = Refusal(status);
  if (refused.empty() && static_cast<std::uint64_t>(status.st_size) > limit)
    refused = TooLarge(limit);
  if (refused.empty() && (status.st_dev != checked.st_dev || status.st_ino != checked.st_ino))
    refused = kReplaced;
  if (!refused.empty()) {
    ::close(fd);
    return fail(refused);
  }
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char piece[kPiece];
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int reason = errno;
      ::close(fd);
      return fail(std::strerror(reason));
    }
    if (got == 0) break;
    // A file that grows while it is read stops at the limit too.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      ::close(fd);
      return fail(TooLarge(limit));
    }
    bytes.insert(bytes.end(), piece, piece + got);
  }
  ::close(fd);
  return true;
}

}  // namespace

BeforeOpenHook SetBeforeOpenHook(BeforeOpenHook hook) {
  BeforeOpenHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::string& bytes,
                    std::string& error) {
  return ReadWithin(path, limit, bytes, error);
}

bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                    std::string& error) {
  return ReadWithin(path, limit, bytes, error);
}

}  // namespace platform

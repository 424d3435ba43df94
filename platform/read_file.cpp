#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

template <typename Bytes>
bool ReadWithin(const std::string& path, std::uint64_t limit, Bytes& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  const auto fail = [&](const std::string& reason) {
    error = "Cannot read " + path + ": " + reason;
    bytes.clear();
    return false;
  };
  const std::string link = RefusedLinkOf(path);
  if (!link.empty()) return fail(link);
  // Looked at before it is opened: opening a named pipe or a device may wait or act.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return fail(std::strerror(errno));
  std::string refused = Refusal(status);
  if (!refused.empty()) return fail(refused);
  if (static_cast<std::uint64_t>(status.st_size) > limit) return fail(TooLarge(limit));
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  // The same checks on what was opened, in case the name changed in between.
  if (::fstat(fd, &status) != 0) {
    const int reason = errno;
    ::close(fd);
    return fail(std::strerror(reason));
  }
  refused = Refusal(status);
  if (refused.empty() && static_cast<std::uint64_t>(status.st_size) > limit)
    refused = TooLarge(limit);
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

bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::string& bytes,
                    std::string& error) {
  return ReadWithin(path, limit, bytes, error);
}

bool ReadFileWithin(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
                    std::string& error) {
  return ReadWithin(path, limit, bytes, error);
}

}  // namespace platform

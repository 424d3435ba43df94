#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/link_walk.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kTemporaryNameTries = 100;
constexpr const char* kAccessList = "system.posix_acl_access";

std::atomic<bool> namedTemporaryFiles{false};

// A name no other save is using: random letters after a prefix of the program's own, short
// enough for any file name the system allows.
std::string TemporaryName() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[12] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t mixed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
    for (unsigned char& byte : random) {
      mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
      byte = static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string name = ".murgo-tmp-";
  for (unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Why the running user may not replace the file with this status; empty when they may. The
// test the system applies to an open for writing, and for root (whom it lets write anything) a
// file without any write bit is read-only too.
std::string WriteRefusal(int folder, const std::string& name, const struct stat& old) {
  if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES && old.st_uid == ::geteuid() && (old.st_mode & S_IWUSR) == 0)
      return "the file is read-only";
    return std::strerror(errno);
  }
  if (::geteuid() == 0 && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return "the file is read-only";
  return "";
}

std::vector<char> AttributeBytes(const std::string& path, const char* name) {
  for (;;) {
    const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return {};
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return {};
  }
}

// Gives the new file the old one's extended attributes; false with errno when its access list
// cannot be kept (other attributes the user may not set, such as trusted ones for anyone but
// root, are left out).
bool CopyAttributes(const std::string& from, int to) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size < 0) return true;  // no attributes here (or none the system lets us see)
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::llistxattr(from.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return true;
  }
  bool accessList = false;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    const bool isAccessList = std::strcmp(name, kAccessList) == 0;
    accessList = accessList || isAccessList;
    const std::vector<char> value = AttributeBytes(from, name);
    if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0 && isAccessList) return false;
  }
  // A folder's default list gives a new file one the old file did not have.
  if (!accessList) ::fremovexattr(to, kAccessList);
  return true;
}

bool CanLinkUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void SafeFile::UseNamedTemporaryFiles(bool named) { namedTemporaryFiles = named; }

SafeFile::~SafeFile() { Cancel(); }

bool SafeFile::Fail(const std::string& reason) {
  if (error_.empty()) error_ = "Cannot write " + path_ + ": " + reason;
  Cancel();
  return false;
}

bool SafeFile::FailWithErrno() { return Fail(std::strerror(errno)); }

void SafeFile::CloseFolder() {
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

bool SafeFile::CreateTemporary() {
  if (!namedTemporaryFiles && CanLinkUnnamedFiles()) {
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    // File systems without unnamed files say so in several ways; a named file is tried then,
    // and its failure is the one reported.
  }
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary_ = TemporaryName();
    fd_ = ::openat(folder_, temporary_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    temporary_.clear();
    if (errno != EEXIST) return false;
  }
  return false;
}

// An unnamed temporary file gets its name in the folder just before the rename.
bool SafeFile::NameTemporary() {
  if (!temporary_.empty()) return true;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::string name = TemporaryName();
    if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool SafeFile::Open(const std::string& path) {
  Cancel();
  path_ = path;
  error_.clear();
  buffer_.clear();
  if (path.empty()) return Fail("the file has no name");
  std::string target, refusal;
  if (!FollowLinks(path, target, refusal)) return Fail(refusal);
  const std::size_t slash = target.find_last_of('/');
  name_ = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name_.empty() || name_ == "..") return Fail("it is a folder");
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  folder_ = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return FailWithErrno();
  struct stat old {};
  const bool replacing = ::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return Fail("it is a folder");
    if (!S_ISREG(old.st_mode)) return Fail("it is not a plain file");
    const std::string refused = WriteRefusal(folder_, name_, old);
    if (!refused.empty()) return Fail(refused);
  }
  if (!CreateTemporary()) return FailWithErrno();
  if (replacing) {
    // Only root may give a file away; others keep at least the group where they belong to it.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
      }
    }
    // After the owner: a change of owner clears some attributes and bits.
    if (!CopyAttributes(target, fd_))
      return Fail("its access list cannot be kept: " + std::string(std::strerror(errno)));
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return FailWithErrno();
  }
  buffer_.reserve(kBufferSize);
  return true;
}

bool SafeFile::Flush() {
  if (buffer_.empty()) return true;
  const bool written = WriteAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return written || FailWithErrno();
}

bool SafeFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return false;
  if (buffer_.size() + size <= kBufferSize) {
    buffer_.append(data, size);
    return true;
  }
  if (!Flush()) return false;
  if (size < kBufferSize) {
    buffer_.append(data, size);
    return true;
  }
  return WriteAll(fd_, data, size) || FailWithErrno();
}

bool SafeFile::Commit() {
  if (fd_ < 0) return Failed() ? false : Fail("the file is not open");
  if (!Flush()) return false;
  if (::fsync(fd_) != 0 || !NameTemporary()) return FailWithErrno();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 || ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
    const int reason = errno;
    ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
    errno = reason;
    return FailWithErrno();
  }
  temporary_.clear();
  // The folder keeps the new name after a crash; a folder that cannot be synced (some file
  // systems) changes nothing.
  ::fsync(folder_);
  CloseFolder();
  return true;
}

void SafeFile::Cancel() {
  buffer_.clear();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  CloseFolder();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  SafeFile file;
  const bool written = file.Open(path) && file.Write(bytes) && file.Commit();
  if (!written && error != nullptr) *error = file.Error();
  return written;
}

}  // namespace platform

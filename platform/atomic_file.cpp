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
// The names tried for the copy of a file kept while it is rewritten in place: NAME.bak, then
// NAME.bak2 and on, so that no file already there is touched.
constexpr int kCopyNameTries = 100;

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

std::string SharedFolderReason(const std::string& file) {
  return "the file " + file +
         " is in a folder shared by all users and belongs to another user; it is left alone";
}

bool IsInGroup(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// True when a new file of the user's can be given the old file's owner and group: root gives
// files to anyone, others keep their own files in a group they belong to.
bool CanKeepOwnerAndGroup(const struct stat& old) {
  if (::geteuid() == 0) return true;
  return old.st_uid == ::geteuid() && IsInGroup(old.st_gid);
}

// The bits of the copy kept while a file is rewritten in place: no one reads it who could not
// read the file (its group's bit only where the copy is in the file's group).
mode_t CopyMode(mode_t old, bool sameGroup) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if ((old & S_IROTH) != 0 || (sameGroup && (old & S_IRGRP) != 0)) mode |= S_IRGRP;
  if ((old & S_IROTH) != 0) mode |= S_IROTH;
  return mode;
}

bool CanLinkUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

std::string SharedFolderRefusal(const std::string& path) {
  std::string target, refusal;
  if (!FollowLinks(path, target, refusal)) return "";
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  struct stat file {};
  struct stat shared {};
  if (::lstat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
      ::stat(folder.empty() ? "/" : folder.c_str(), &shared) != 0 ||
      !IsForeignInSharedFolder(file, shared))
    return "";
  return SharedFolderReason(target);
}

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
  std::string refusal;
  if (!FollowLinks(path, target_, refusal)) return Fail(refusal);
  const std::size_t slash = target_.find_last_of('/');
  name_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (name_.empty() || name_ == "..") return Fail("it is a folder");
  folderPath_ = slash == std::string::npos ? "." : target_.substr(0, slash);
  folder_ = ::open(folderPath_.empty() ? "/" : folderPath_.c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return FailWithErrno();
  struct stat old {};
  const bool replacing = ::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return Fail("it is a folder");
    if (!S_ISREG(old.st_mode)) return Fail("it is not a plain file");
    struct stat folder {};
    if (::fstat(folder_, &folder) != 0) return FailWithErrno();
    if (IsForeignInSharedFolder(old, folder)) return Fail(SharedFolderReason(target_));
    const std::string refused = WriteRefusal(folder_, name_, old);
    if (!refused.empty()) return Fail(refused);
    // A new file that could not have the old one's owner and group would take the file from
    // its owner: the file itself is rewritten then.
    if (!CanKeepOwnerAndGroup(old)) return OpenInPlace(old);
  }
  if (!CreateTemporary()) return FailWithErrno();
  if (replacing) {
    struct stat made {};
    if (::fstat(fd_, &made) != 0) return FailWithErrno();
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // The system refuses what the user's ids allowed (as in some containers).
      DropTemporary();
      return OpenInPlace(old);
    }
    // After the owner: a change of owner clears some attributes and bits.
    if (!CopyAttributes(target_, fd_))
      return Fail("its access list cannot be kept: " + std::string(std::strerror(errno)));
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return FailWithErrno();
  }
  buffer_.reserve(kBufferSize);
  return true;
}

bool SafeFile::OpenInPlace(const struct stat& old) {
  fd_ = ::openat(folder_, name_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == EACCES)
      return Fail("it may be written but not read, so no copy of it can be kept while it is "
                  "rewritten");
    return FailWithErrno();
  }
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0) return FailWithErrno();
  if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino || !S_ISREG(opened.st_mode))
    return Fail("it was replaced while it was being opened");
  inPlace_ = true;
  oldMode_ = old.st_mode;
  oldGroup_ = old.st_gid;
  return true;
}

void SafeFile::DropTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
}

// A whole copy of the file beside it, on the disk before the file is touched; its name in the
// folder, or empty after a failure.
std::string SafeFile::KeepCopy() {
  std::string name;
  int copy = -1;
  for (int attempt = 1; attempt <= kCopyNameTries && copy < 0; ++attempt) {
    name = name_ + ".bak" + (attempt == 1 ? std::string() : std::to_string(attempt));
    copy = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
    if (copy < 0 && errno != EEXIST) break;
  }
  if (copy < 0) {
    Fail("no copy of it could be kept before rewriting it: " + std::string(std::strerror(errno)));
    return "";
  }
  // Readable by no more users than the file: no access list from the folder's default one,
  // the file's group where the user is in it.
  ::fremovexattr(copy, kAccessList);
  [[maybe_unused]] const int grouped = ::fchown(copy, static_cast<uid_t>(-1), oldGroup_);
  int reason = 0;
  const auto failed = [&reason] {
    reason = errno;
    return false;
  };
  // Under an access list the group's bits are the list's mask, not what the group may do.
  const bool listed = ::fgetxattr(fd_, kAccessList, nullptr, 0) >= 0;
  struct stat made {};
  bool copied = (::fstat(copy, &made) == 0 &&
                 ::fchmod(copy, CopyMode(oldMode_, made.st_gid == oldGroup_ && !listed)) == 0) ||
                failed();
  std::vector<char> piece(kBufferSize);
  for (off_t at = 0; copied;) {
    const ssize_t got = ::pread(fd_, piece.data(), piece.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      copied = got == 0 || failed();
      break;
    }
    copied = WriteAll(copy, piece.data(), static_cast<std::size_t>(got)) || failed();
    at += got;
  }
  copied = copied && (::fsync(copy) == 0 || failed());
  if (::close(copy) != 0 && copied) copied = failed();
  if (!copied) {
    ::unlinkat(folder_, name.c_str(), 0);
    Fail("no copy of it could be kept before rewriting it: " + std::string(std::strerror(reason)));
    return "";
  }
  ::fsync(folder_);
  return name;
}

// The file keeps its owner, group, bits and access list: its bytes are replaced where they
// are. A failure after the copy is made leaves the copy and names it.
bool SafeFile::RewriteInPlace() {
  const std::string copy = KeepCopy();
  if (copy.empty()) return false;
  bool written = ::lseek(fd_, 0, SEEK_SET) == 0 && WriteAll(fd_, buffer_.data(), buffer_.size()) &&
                 ::ftruncate(fd_, static_cast<off_t>(buffer_.size())) == 0 && ::fsync(fd_) == 0;
  int reason = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) {
    return Fail(std::string(std::strerror(reason)) + "; its old content is kept in " +
                folderPath_ + "/" + copy);
  }
  ::unlinkat(folder_, copy.c_str(), 0);
  ::fsync(folder_);
  buffer_.clear();
  inPlace_ = false;
  CloseFolder();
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
  // A file rewritten in place gets the whole save at once, at Commit.
  if (inPlace_) {
    buffer_.append(data, size);
    return true;
  }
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
  if (inPlace_) return RewriteInPlace();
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
  inPlace_ = false;
  DropTemporary();
  CloseFolder();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  SafeFile file;
  const bool written = file.Open(path) && file.Write(bytes) && file.Commit();
  if (!written && error != nullptr) *error = file.Error();
  return written;
}

}  // namespace platform

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return "";
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Makes the folder of the renamed file keep the new name after a crash; a folder that cannot
// be synced (some file systems) changes nothing.
void SyncFolderOf(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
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

}  // namespace

std::string TemporaryFileOf(const std::string& path) { return path + ".murgo-tmp"; }

std::string SaveTargetOf(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    const std::string link = ReadLink(current);
    if (link.empty()) return current;
    current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
  }
  return current;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

SafeFile::~SafeFile() { Cancel(); }

bool SafeFile::Fail(const std::string& reason) {
  if (error_.empty()) error_ = "Cannot write " + path_ + ": " + reason;
  Cancel();
  return false;
}

bool SafeFile::FailWithErrno() { return Fail(std::strerror(errno)); }

bool SafeFile::Open(const std::string& path) {
  Cancel();
  path_ = path;
  error_.clear();
  buffer_.clear();
  if (path.empty()) return Fail("the file has no name");
  target_ = SaveTargetOf(path);
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return Fail("it is a folder");
    if (!S_ISREG(old.st_mode)) return Fail("it is not a plain file");
    // The owner's bit, not access(): a read-only file stays so for root too.
    if ((old.st_mode & S_IWUSR) == 0) return Fail("the file is read-only");
  }
  temporary_ = TemporaryFileOf(target_);
  // A temporary file left by an interrupted save goes now.
  ::unlink(temporary_.c_str());
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) return FailWithErrno();
  if (replacing) {
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return FailWithErrno();
    // Only root may give a file away; for anyone else the file stays theirs.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd_, old.st_uid, old.st_gid);
    }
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
  if (::fsync(fd_) != 0) return FailWithErrno();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int reason = errno;
    ::unlink(temporary_.c_str());
    errno = reason;
    return FailWithErrno();
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary_.c_str());
    errno = reason;
    return FailWithErrno();
  }
  SyncFolderOf(target_);
  return true;
}

void SafeFile::Cancel() {
  buffer_.clear();
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  SafeFile file;
  const bool written = file.Open(path) && file.Write(bytes) && file.Commit();
  if (!written && error != nullptr) *error = file.Error();
  return written;
}

}  // namespace platform

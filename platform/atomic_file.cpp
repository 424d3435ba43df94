#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kept_copy.h"
#include "platform/link_walk.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kTemporaryNameTries = 100;
constexpr const char* kAccessList = "system.posix_acl_access";
// How often a rewrite in place tries again for a lock another save holds.
constexpr std::chrono::milliseconds kLockTry{20};

std::atomic<bool> namedTemporaryFiles{false};
std::atomic<bool> rewriteInPlaceAlways{false};
std::atomic<std::chrono::milliseconds::rep> lockWaitMs{5000};

constexpr const char* kNoAccessLists =
    "it belongs to another user, and this file system keeps no access lists, so no copy of it "
    "that its owner could read can be kept while it is rewritten";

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

// An access list in the system's stored form: a version, then entries of a tag, permission
// bits and an id.
struct AccessEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
constexpr std::uint32_t kAccessListVersion = 2;
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08,
                        kMask = 0x10, kOther = 0x20;
constexpr std::uint16_t kRead = 4;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

// The access list of the open file; one from its bits where it has none. False with errno.
bool ReadAccessList(int fd, mode_t mode, std::vector<AccessEntry>& entries) {
  entries.clear();
  std::vector<char> bytes;
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, kAccessList, nullptr, 0);
    if (size < 0) break;
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, kAccessList, bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return false;
  }
  if (bytes.empty()) {
    if (errno != ENODATA && errno != EOPNOTSUPP) return false;
    entries = {{kUserObj, static_cast<std::uint16_t>((mode >> 6) & 7), kNoId},
               {kGroupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kNoId},
               {kOther, static_cast<std::uint16_t>(mode & 7), kNoId}};
    return true;
  }
  const auto at = [&bytes](std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
  };
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || at(0, 4) != kAccessListVersion) {
    errno = EINVAL;
    return false;
  }
  for (std::size_t offset = 4; offset < bytes.size(); offset += 8)
    entries.push_back({static_cast<std::uint16_t>(at(offset, 2)),
                       static_cast<std::uint16_t>(at(offset + 2, 2)), at(offset + 4, 4)});
  return true;
}

std::string AccessListBytes(const std::vector<AccessEntry>& entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(kAccessListVersion, 4);
  for (const AccessEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.perm, 2);
    put(entry.id, 4);
  }
  return bytes;
}

// The access list of the copy of a file kept while it is rewritten in place: the copy belongs
// to the saver and is in copyGroup. It may be read by the file's owner, and by everyone else
// whom the file lets read it, but by no one the file shuts out: each user and group the file
// names keeps its entry, with read alone where it could read; the file's group keeps its entry
// under its id where the copy is in another group, and that group reads the copy only where the
// file names it. Nobody but the saver may write the copy.
std::vector<AccessEntry> CopyAccessList(const std::vector<AccessEntry>& file,
                                        const struct stat& old, uid_t saver, gid_t copyGroup) {
  bool masked = false;
  bool maskReads = true;
  for (const AccessEntry& entry : file) {
    if (entry.tag != kMask) continue;
    masked = true;
    maskReads = (entry.perm & kRead) != 0;
  }
  const auto reads = [&](const AccessEntry& entry) -> std::uint16_t {
    const bool underMask = entry.tag == kUser || entry.tag == kGroupObj || entry.tag == kGroup;
    return (entry.perm & kRead) != 0 && (!underMask || !masked || maskReads) ? kRead : 0;
  };
  std::map<std::uint32_t, std::uint16_t> users, groups;
  std::uint16_t fileGroup = 0, other = 0;
  for (const AccessEntry& entry : file) {
    if (entry.tag == kUser && entry.id != saver) users[entry.id] |= reads(entry);
    if (entry.tag == kGroup) groups[entry.id] |= reads(entry);
    if (entry.tag == kGroupObj) fileGroup = reads(entry);
    if (entry.tag == kOther) other = reads(entry);
  }
  // A member of several listed groups reads where any of them may: the file's group listed by
  // its id too counts as its own entry.
  groups[old.st_gid] |= fileGroup;
  if (old.st_uid != saver) users[old.st_uid] = kRead;
  std::uint16_t copyGroupReads = 0;
  if (const auto named = groups.find(copyGroup); named != groups.end()) {
    copyGroupReads = named->second;
    groups.erase(named);
  }
  std::vector<AccessEntry> list = {{kUserObj, 6, kNoId}};
  std::uint16_t mask = copyGroupReads;
  for (const auto& [id, perm] : users) {
    list.push_back({kUser, perm, id});
    mask |= perm;
  }
  list.push_back({kGroupObj, copyGroupReads, kNoId});
  for (const auto& [id, perm] : groups) {
    list.push_back({kGroup, perm, id});
    mask |= perm;
  }
  if (!users.empty() || !groups.empty()) list.push_back({kMask, mask, kNoId});
  list.push_back({kOther, other, kNoId});
  return list;
}

bool CanLinkUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// A new file in the folder that no other save uses: unnamed where the system has such files,
// else under a name of its own, which name gets. -1 with errno when none can be made.
int MakeTemporary(int folder, int access, mode_t mode, std::string& name) {
  name.clear();
  if (!namedTemporaryFiles && CanLinkUnnamedFiles()) {
    const int fd = ::openat(folder, ".", O_TMPFILE | access | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    // File systems without unnamed files say so in several ways; a named file is tried then,
    // and its failure is the one reported.
  }
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::string tried = TemporaryName();
    const int fd = ::openat(folder, tried.c_str(),
                            access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      name = tried;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// True when the open file's file system keeps access lists.
bool KeepsAccessLists(int fd) {
  return ::fgetxattr(fd, kAccessList, nullptr, 0) >= 0 || errno != EOPNOTSUPP;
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

void SafeFile::UseRewriteInPlace(bool always) { rewriteInPlaceAlways = always; }

void SafeFile::SetLockWait(std::chrono::milliseconds wait) { lockWaitMs = wait.count(); }

SafeFile::~SafeFile() { Cancel(); }

bool SafeFile::Fail(const std::string& reason) {
  if (error_.empty()) error_ = "Cannot write " + path_ + ": " + reason;
  Cancel();
  return false;
}

bool SafeFile::FailWithErrno() { return Fail(std::strerror(errno)); }

bool SafeFile::FailWithCopyReason(const std::string& reason) {
  return Fail("no copy of it could be kept before rewriting it: " + reason);
}

bool SafeFile::FailKeepingCopy(const std::string& reason) {
  return Fail(reason + "; its old content is kept in " + ShownPath(copy_));
}

std::string SafeFile::SystemPath(const std::string& name) const {
  if (CanLinkUnnamedFiles()) return "/proc/self/fd/" + std::to_string(folder_) + "/" + name;
  return ShownPath(name);
}

std::string SafeFile::ShownPath(const std::string& name) const {
  return PathInFolder(FolderPathOf(folder_, path_), name);
}

void SafeFile::SyncFolder() const {
  // The folder handle of the walk cannot be flushed itself; a folder that cannot be synced
  // (some file systems) changes nothing.
  const int folder = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

void SafeFile::CloseFolder() {
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void SafeFile::CloseCopy() {
  if (copyFd_ >= 0) ::close(copyFd_);
  copyFd_ = -1;
  copy_.clear();
}

void SafeFile::ReachStep(Step step) {
  if (stepHook_) stepHook_(step);
}

bool SafeFile::CreateTemporary() {
  fd_ = MakeTemporary(folder_, O_WRONLY, 0666, temporary_);
  return fd_ >= 0;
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
  written_ = 0;
  if (path.empty()) return Fail("the file has no name");
  // The save works in the folder the walk opened: a name on the way changed afterwards leads it
  // nowhere else.
  std::string refusal;
  if (!OpenLastFolder(path, folder_, name_, refusal)) return Fail(refusal);
  if (name_ == "." || name_ == "..") return Fail("it is a folder");
  struct stat old {};
  const bool replacing = ::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!replacing && errno != ENOENT) return FailWithErrno();
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return Fail("it is a folder");
    if (S_ISLNK(old.st_mode)) return Fail("it was replaced while it was being opened");
    if (!S_ISREG(old.st_mode)) return Fail("it is not a plain file");
    struct stat folder {};
    if (::fstat(folder_, &folder) != 0) return FailWithErrno();
    if (IsForeignInSharedFolder(old, folder)) return Fail(SharedFolderReason(ShownPath(name_)));
    const std::string refused = WriteRefusal(folder_, name_, old);
    if (!refused.empty()) return Fail(refused);
  }
  TellLeftCopies(path_, folder_, name_);
  // A new file that could not have the old one's owner and group would take the file from its
  // owner: the file itself is rewritten then.
  if (replacing && (rewriteInPlaceAlways || !CanKeepOwnerAndGroup(old))) return OpenInPlace(old);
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
    if (!CopyAttributes(SystemPath(name_), fd_))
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
  // Its owner reads the copy through an access list (root could give them the copy instead).
  if (old.st_uid != ::geteuid() && ::geteuid() != 0 && !KeepsAccessLists(fd_))
    return Fail(kNoAccessLists);
  inPlace_ = true;
  old_ = old;
  return true;
}

void SafeFile::DropTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
}

// Waits a few seconds at most for another save's lock on the file, never blocking on it.
bool SafeFile::LockForRewrite() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs.load());
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK)
      return Fail("it cannot be locked against another save at the same time: " +
                  std::string(std::strerror(errno)) + "; nothing was written");
    if (std::chrono::steady_clock::now() >= deadline)
      return Fail("another save or program has kept it locked for a few seconds; nothing was "
                  "written");
    ReachStep(Step::kWaitingForLock);
    std::this_thread::sleep_for(kLockTry);
  }
}

// True while the file's name in its folder still leads to the file opened.
bool SafeFile::StillNamed() const {
  struct stat named {};
  struct stat opened {};
  return ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd_, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// Lets the copy be read as CopyAccessList says; an empty string, or why it cannot be.
std::string SafeFile::GiveCopyAccess(int copy) {
  // In the file's group where the user may give it that group.
  [[maybe_unused]] const int grouped = ::fchown(copy, static_cast<uid_t>(-1), old_.st_gid);
  struct stat made {};
  std::vector<AccessEntry> file;
  if (::fstat(copy, &made) != 0 || !ReadAccessList(fd_, old_.st_mode, file))
    return std::strerror(errno);
  const std::vector<AccessEntry> list = CopyAccessList(file, old_, ::geteuid(), made.st_gid);
  if (list.size() == 3) {
    // Its bits say it all; an access list from the folder's default one goes.
    ::fremovexattr(copy, kAccessList);
    const mode_t mode = static_cast<mode_t>(S_IRUSR | S_IWUSR | list[1].perm << 3 | list[2].perm);
    return ::fchmod(copy, mode) == 0 ? "" : std::strerror(errno);
  }
  const std::string bytes = AccessListBytes(list);
  if (::fsetxattr(copy, kAccessList, bytes.data(), bytes.size(), 0) == 0) return "";
  if (errno != EOPNOTSUPP) return std::strerror(errno);
  // No access lists here, so the file has none either.
  if (old_.st_uid == ::geteuid()) {
    // The copy is in another group than the file: its group and others read it only where
    // both the file's group and others could read the file.
    const bool allRead = (old_.st_mode & S_IROTH) != 0 && (old_.st_mode & S_IRGRP) != 0;
    return ::fchmod(copy, S_IRUSR | S_IWUSR | (allRead ? S_IRGRP | S_IROTH : 0)) == 0
               ? ""
               : std::strerror(errno);
  }
  // The copy is given to the file's owner and group with the file's read bits, where the
  // system lets the user give files away.
  if (::fchmod(copy, (old_.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) | S_IWUSR) != 0 ||
      ::fchown(copy, old_.st_uid, old_.st_gid) != 0)
    return kNoAccessLists;
  return "";
}

// Names the whole, flushed copy: the first free name of kept_copy.h, never taking one in use.
bool SafeFile::PlaceCopy(int copy, const std::string& temporary) {
  const std::size_t nameMax = LongestNameIn(folder_);
  const std::string self = "/proc/self/fd/" + std::to_string(copy);
  for (int number = 1; number <= kKeptCopyNames; ++number) {
    const std::string name = KeptCopyName(name_, number, nameMax);
    int placed = -1;
    if (temporary.empty()) {
      placed = ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      placed = ::renameat2(folder_, temporary.c_str(), folder_, name.c_str(), RENAME_NOREPLACE);
      if (placed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second name, then the first
        // one goes.
        placed = ::linkat(folder_, temporary.c_str(), folder_, name.c_str(), 0);
        if (placed == 0) ::unlinkat(folder_, temporary.c_str(), 0);
      }
    }
    if (placed == 0) {
      copy_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// A whole copy of the file beside it, on the disk and named before the file is touched, and
// locked while this save works (kept_copy.h).
bool SafeFile::KeepCopy() {
  std::string temporary;
  const int copy = MakeTemporary(folder_, O_WRONLY, S_IRUSR | S_IWUSR, temporary);
  if (copy < 0) return FailWithCopyReason(std::strerror(errno));
  const auto fail = [&](const std::string& reason) {
    ::close(copy);
    if (!temporary.empty()) ::unlinkat(folder_, temporary.c_str(), 0);
    return reason == kNoAccessLists ? Fail(reason) : FailWithCopyReason(reason);
  };
  if (::flock(copy, LOCK_EX | LOCK_NB) != 0) return fail(std::strerror(errno));
  // Who may read it is settled before a byte of the file is in it.
  if (const std::string refused = GiveCopyAccess(copy); !refused.empty()) return fail(refused);
  std::vector<char> piece(kBufferSize);
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd_, piece.data(), piece.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::strerror(errno));
    if (got == 0) break;
    if (!WriteAll(copy, piece.data(), static_cast<std::size_t>(got)))
      return fail(std::strerror(errno));
    at += got;
  }
  if (::fsync(copy) != 0) return fail(std::strerror(errno));
  if (!PlaceCopy(copy, temporary)) {
    const int reason = errno;
    if (reason == EEXIST)
      return fail("the " + std::to_string(kKeptCopyNames) +
                  " names for copies beside it are taken by earlier ones");
    return fail(std::strerror(reason));
  }
  copyFd_ = copy;
  SyncFolder();
  return true;
}

// The file under its name holds exactly the bytes written.
bool SafeFile::HoldsWhatWasWritten() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || static_cast<std::uint64_t>(status.st_size) != buffer_.size())
    return false;
  std::vector<char> piece(kBufferSize);
  for (std::size_t at = 0; at < buffer_.size();) {
    const ssize_t got = ::pread(fd_, piece.data(), piece.size(), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || std::memcmp(piece.data(), buffer_.data() + at, static_cast<std::size_t>(got)) != 0)
      return false;
    at += static_cast<std::size_t>(got);
  }
  return StillNamed();
}

// The file keeps its owner, group, bits and access list: its bytes are replaced where they
// are, under a lock, after a whole copy is kept. A failure after the copy is named leaves it
// and names it.
bool SafeFile::RewriteInPlace() {
  if (!LockForRewrite()) return false;
  if (!StillNamed())
    return Fail("another program replaced it while it was being saved; nothing was written");
  if (!KeepCopy()) return false;
  ReachStep(Step::kCopyKept);
  const bool written = ::lseek(fd_, 0, SEEK_SET) == 0 &&
                       WriteAll(fd_, buffer_.data(), buffer_.size()) &&
                       ::ftruncate(fd_, static_cast<off_t>(buffer_.size())) == 0 &&
                       ::fsync(fd_) == 0;
  const int reason = errno;
  ReachStep(Step::kRewritten);
  if (!written) return FailKeepingCopy(std::strerror(reason));
  if (!HoldsWhatWasWritten())
    return FailKeepingCopy(
        "another program changed it while it was rewritten, so it does not hold what was "
        "written");
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return FailKeepingCopy(std::strerror(errno));
  // The copy's name goes only while it still names this save's copy.
  struct stat named {};
  struct stat kept {};
  if (::fstatat(folder_, copy_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      ::fstat(copyFd_, &kept) == 0 && named.st_dev == kept.st_dev && named.st_ino == kept.st_ino)
    ::unlinkat(folder_, copy_.c_str(), 0);
  CloseCopy();
  SyncFolder();
  buffer_.clear();
  inPlace_ = false;
  CloseFolder();
  return true;
}

bool SafeFile::Flush() {
  if (buffer_.empty()) return true;
  const bool written = WriteAll(fd_, buffer_.data(), buffer_.size());
  if (written) written_ += buffer_.size();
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
  if (!WriteAll(fd_, data, size)) return FailWithErrno();
  written_ += size;
  return true;
}

bool SafeFile::Commit() {
  if (fd_ < 0) return Failed() ? false : Fail("the file is not open");
  if (inPlace_) return RewriteInPlace();
  if (!Flush()) return false;
  if (::fsync(fd_) != 0) return FailWithErrno();
  struct stat made {};
  if (::fstat(fd_, &made) != 0) return FailWithErrno();
  if (static_cast<std::uint64_t>(made.st_size) != written_)
    return Fail("the disk holds " + std::to_string(made.st_size) + " bytes of it, not the " +
                std::to_string(written_) + " bytes written");
  if (!NameTemporary()) return FailWithErrno();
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
  // The folder keeps the new name after a crash.
  SyncFolder();
  CloseFolder();
  return true;
}

void SafeFile::Cancel() {
  buffer_.clear();
  inPlace_ = false;
  // A named copy stays: the file may hold part of this save.
  CloseCopy();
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

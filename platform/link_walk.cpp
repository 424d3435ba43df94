/*
 * Walks a path name by name so that symbolic links are followed under a rule of its own: a foreign
 * link in a shared folder is refused. FollowLinks works on the text of the path and gives a
 * resolved path; OpenLastFolder makes a similar walk over open descriptors and gives the last
 * folder and the name in it. Both keep the names still to visit in reverse order, so that the next
 * one is at the back and the names of a link's target can be put on top.
 */
#include "platform/link_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

// Shared means sticky and writable by all users together, as with mode 1777; a folder with mode
// 0755 gives false. What belongs to the running user or to the folder's owner is not foreign.
bool IsForeignInSharedFolder(const struct stat& entry, const struct stat& folder) {
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return false;
  return entry.st_uid != ::geteuid() && entry.st_uid != folder.st_uid;
}

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

std::string ReadLink(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return "";
    // readlink cuts a long target short without an error, so a result that fills the buffer may be
    // incomplete and is read again with twice the room.
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The names of path between its slashes, in order.
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // A missing slash counts as one at the end, which takes start past the size and ends the loop.
  // Empty names are dropped: "/a//b/" gives "a" and "b".
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The working folder without its last slash ("" for "/"); false when it cannot be told.
bool CurrentFolder(std::string& folder) {
  folder.assign(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    // ERANGE means that the buffer is too small. Any other error stays in errno, from which
    // FollowLinks makes its refusal.
    if (errno != ERANGE) return false;
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  // The walks put a "/" before each name they add, so the root has to be the empty text.
  if (folder == "/") folder.clear();
  return true;
}


bool IsForeignLinkInSharedFolder(const struct stat& link, const std::string& folder) {
  struct stat shared {};
  if (::stat(folder.empty() ? "/" : folder.c_str(), &shared) != 0) return false;
  return IsForeignInSharedFolder(link, shared);
}

std::string ForeignLinkRefusal(const std::string& link) {
  return "the link " + link +
         " is in a folder shared by all users and belongs to another user; it is not followed";
}

// The target of the link open (O_PATH) as fd; empty when it cannot be read.
std::string ReadOpenLink(int fd) {
  std::string target(256, '\0');
  for (;;) {
    // The empty name makes the call read the very link that fd is open on, whatever its name
    // stands for by now.
    const ssize_t length = ::readlinkat(fd, "", target.data(), target.size());
    if (length < 0) return "";
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// A descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(-1); }
  int Get() const { return fd_; }
  // Gives up ownership: the destructor then finds -1 and closes nothing.
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

}  // namespace

bool FollowLinks(const std::string& path, std::string& resolved, std::string& refusal) {
  std::string done;
  if ((path.empty() || path.front() != '/') && !CurrentFolder(done)) {
    refusal = std::strerror(errno);
    return false;
  }
  std::vector<std::string> todo = PartsOf(path);
  std::reverse(todo.begin(), todo.end());
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.back());
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      // At the root there is no slash to find, and min turns npos into the size, so ".." there
      // erases nothing.
      done.erase(std::min(done.size(), done.find_last_of('/')));
      continue;
    }
    const std::string next = done + "/" + part;
    struct stat status {};
    // A name that cannot be looked at is no refusal: it and the names after it are added as they
    // stand, so a file yet to be created still gets a path.
    if (::lstat(next.c_str(), &status) != 0) {
      done = next;
      while (!todo.empty()) {
        done += "/" + todo.back();
        todo.pop_back();
      }
      break;
    }
    if (!S_ISLNK(status.st_mode)) {
      done = next;
      continue;
    }
    // Counted over the whole walk, so two links that point at each other end at the 41st step
    // instead of going round for ever.
    if (++links > kMaxLinks) {
      refusal = std::strerror(ELOOP);
      return false;
    }
    if (IsForeignLinkInSharedFolder(status, done)) {
      refusal = ForeignLinkRefusal(next);
      return false;
    }
    const std::string target = ReadLink(next);
    if (target.empty()) {
      done = next;
      continue;
    }
    // An absolute target starts again at the root; a relative one goes on from done, the folder
    // that holds the link.
    if (target.front() == '/') done.clear();
    std::vector<std::string> more = PartsOf(target);
    todo.insert(todo.end(), more.rbegin(), more.rend());
  }
  resolved = done;
  return true;
}

// On success the caller owns folder, an O_PATH descriptor it has to close, and name is the last
// name in it, which may not exist yet. On failure both are left as they were and refusal says why.
bool OpenLastFolder(const std::string& path, int& folder, std::string& name,
                    std::string& refusal) {
  // With these flags a link is opened itself instead of its target, and a file needs no read
  // permission.
  constexpr int kLook = O_PATH | O_NOFOLLOW | O_CLOEXEC;
  if (path.empty()) {
    refusal = std::strerror(ENOENT);
    return false;
  }
  Fd at(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (at.Get() < 0) {
    refusal = std::strerror(errno);
    return false;
  }
  // The path as walked so far, for naming a refused link as FollowLinks does.
  std::string walked;
  if (path.front() != '/' && !CurrentFolder(walked)) walked = ".";
  std::vector<std::string> todo = PartsOf(path);
  // "name/" asks for a folder, as the system reads it.
  if (todo.empty() || path.back() == '/') todo.push_back(".");
  std::reverse(todo.begin(), todo.end());
  int links = 0;
  for (;;) {
    // There is always a name to take: a path without names gets ".", a link puts back at least one
    // name, and the last name that is no link leaves the loop.
    std::string part = std::move(todo.back());
    todo.pop_back();
    const bool last = todo.empty();
    // What the name is now, opened without following it: a link is read from this descriptor,
    // a folder walked on through it, so the name changing afterwards changes nothing.
    Fd here(::openat(at.Get(), part.c_str(), kLook));
    if (here.Get() < 0) {
      if (last && errno == ENOENT) {  // Opening it tells the reader why.
        name = std::move(part);
        break;
      }
      refusal = std::strerror(errno);
      return false;
    }
    struct stat status {};
    if (::fstat(here.Get(), &status) != 0) {
      refusal = std::strerror(errno);
      return false;
    }
    std::string next = walked;
    if (part == "..")
      next.erase(std::min(next.size(), next.find_last_of('/')));
    else if (part != ".")
      next += "/" + part;
    if (S_ISLNK(status.st_mode)) {
      struct stat shared {};
      if (++links > kMaxLinks) {
        refusal = std::strerror(ELOOP);
        return false;
      }
      // Asks the descriptor the link was opened through, so the check is about the folder that
      // really held it.
      if (::fstat(at.Get(), &shared) != 0) {
        refusal = std::strerror(errno);
        return false;
      }
      if (IsForeignInSharedFolder(status, shared)) {
        refusal = ForeignLinkRefusal(walked + "/" + part);
        return false;
      }
      const std::string target = ReadOpenLink(here.Get());
      if (target.empty()) {
        refusal = std::strerror(errno);
        return false;
      }
      if (target.front() == '/') {
        at.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (at.Get() < 0) {
          refusal = std::strerror(errno);
          return false;
        }
        walked.clear();
      }
      std::vector<std::string> more = PartsOf(target);
      if (more.empty() || target.back() == '/') more.push_back(".");
      todo.insert(todo.end(), more.rbegin(), more.rend());
      // at stays on the link's folder, where a relative target begins.
      continue;
    }
    if (last) {
      name = std::move(part);
      break;
    }
    if (!S_ISDIR(status.st_mode)) {
      refusal = std::strerror(ENOTDIR);
      return false;
    }
    // The descriptor moves to at; otherwise it would be closed when here ends with this pass.
    at.Reset(here.Release());
    walked = next;
  }
  folder = at.Release();
  return true;
}

std::string FolderPathOf(int folder, const std::string& path) {
  // This entry is a link to the folder the descriptor is open on, which may differ from the text
  // of path when links were followed. Without it the text decides: "a/b" gives "a", "/b" gives "/"
  // and "b" gives ".".
  const std::string named = ReadLink("/proc/self/fd/" + std::to_string(folder));
  if (!named.empty() && named.front() == '/') return named;
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  // Avoids a double slash: "/" and "f" make "/f".
  return (folder.empty() || folder.back() != '/' ? folder + "/" : folder) + name;
}

}  // namespace platform

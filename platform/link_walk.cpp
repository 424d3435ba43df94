#include "platform/link_walk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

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

// The names of path between its slashes, in order.
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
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
    if (errno != ERANGE) return false;
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  if (folder == "/") folder.clear();
  return true;
}

// The system's own rule for a link in a folder that everyone may write and only owners may
// delete from: it is followed only when it belongs to the one who follows it or to the folder's
// owner. Another user's link planted there could otherwise lead a save to any file.
bool IsForeignLinkInSharedFolder(const struct stat& link, const std::string& folder) {
  struct stat shared {};
  if (::stat(folder.empty() ? "/" : folder.c_str(), &shared) != 0) return false;
  if ((shared.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return false;
  return link.st_uid != ::geteuid() && link.st_uid != shared.st_uid;
}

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
      done.erase(std::min(done.size(), done.find_last_of('/')));
      continue;
    }
    const std::string next = done + "/" + part;
    struct stat status {};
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
    if (++links > kMaxLinks) {
      refusal = std::strerror(ELOOP);
      return false;
    }
    if (IsForeignLinkInSharedFolder(status, done)) {
      refusal = "the link " + next +
                " is in a folder shared by all users and belongs to another user; it is not "
                "followed";
      return false;
    }
    const std::string target = ReadLink(next);
    if (target.empty()) {
      done = next;
      continue;
    }
    if (target.front() == '/') done.clear();
    std::vector<std::string> more = PartsOf(target);
    todo.insert(todo.end(), more.rbegin(), more.rend());
  }
  resolved = done;
  return true;
}

std::string RefusedLinkOf(const std::string& path) {
  std::string resolved, refusal;
  return FollowLinks(path, resolved, refusal) ? std::string() : refusal;
}

}  // namespace platform

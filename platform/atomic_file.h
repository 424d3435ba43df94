// The one writer of every file the program saves: the bytes go to a temporary file of their own
// in the folder of the file they replace, reach the disk, are checked for their number, and only
// then take its place by a rename. The temporary file is unnamed while it is written (or, where the file system has no
// unnamed files, has a name of its own that no other save uses), so two saves of one file at
// once never touch each other's bytes: each reports its true outcome and the file holds one
// whole save. A failed, abandoned or interrupted save leaves the old file whole (or, for a file
// rewritten in place as below, a whole copy of it); no save removes a file it did not make.
//
// Symbolic links are followed as the system follows them, on open folders (OpenLastFolder,
// platform/link_walk.h), and the save works in the folder it reached: the file a link points at
// is replaced and the link stays, but a link in a shared folder (sticky and writable by all)
// that belongs to neither the user nor the folder's owner is refused, and so is a plain file
// there that belongs to neither (someone else put it there to read what the user writes),
// whatever the system's own protection of such files is set to. A file the user may not write is refused (as root: a file
// without any write bit). The replaced file's permission bits, owner and group and its extended
// attributes (access lists among them) are kept. A file with several hard links gets a new file
// under the saved name; its other names keep the old bytes.
//
// A save never gives a file to another owner or group. Where the new file could not have the
// old one's (a user saving a file of another user's, or of a group the user is not in, that a
// group bit, an access list or a bit for all lets them write), the file itself is rewritten at
// Commit, as careful editors do then:
//  1. the file is locked (flock) against the same rewrite by another save, in this program or
//     another; a save waits a few seconds for the lock, trying without blocking, and is refused
//     when it is still held, so a lock kept by another program never hangs it;
//  2. a whole copy of it is written under a temporary name, flushed, and only then named
//     NAME.murgo-bak beside it (platform/kept_copy.h); the save keeps the copy locked while it
//     works. The copy can be read by the file's owner and by no one who could not read the
//     file: it carries the file's access list, with an entry for the owner where the saver is
//     another user. Where that cannot be (another user's file on a file system without access
//     lists) the save is refused before the file is touched;
//  3. the file is rewritten, cut to length and flushed, and read back: a save succeeds only
//     when the file under its name holds exactly what was written;
//  4. the copy goes.
// A failure after the copy is named leaves it, and the message names it; a save killed on the
// way leaves it too. The next read or save of the file tells the user of every copy left beside
// it ("an earlier save of PATH did not finish; its old content is in COPY"), and no save
// removes one. Such a save is not atomic: a reader may meet the file half rewritten, and its
// other hard links get the new bytes too.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Why path, another user's plain file in a folder shared by all users (as /tmp), is left
// alone by every save; empty when it is no such file.
std::string SharedFolderRefusal(const std::string& path);

// True when both paths name one existing file (through links and hard links too).
bool IsSameFile(const std::string& first, const std::string& second);

// One file being written. Nothing changes on disk under the file's name before Commit; a writer
// destroyed or cancelled before that leaves nothing behind.
class SafeFile {
 public:
  SafeFile() = default;
  ~SafeFile();
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Starts a save of path; false with Error() when the file may not or cannot be written.
  bool Open(const std::string& path);
  // Appends bytes (kept in a buffer and written in large pieces); false once any write failed.
  bool Write(const char* data, std::size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Writes what is left, flushes the file to disk and renames it into place (or rewrites the
  // file in place, as above).
  bool Commit();
  // Abandons the save: the temporary file goes, the old file stays.
  void Cancel();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return !error_.empty(); }
  // "Cannot write PATH: REASON" for the first failure, empty while none.
  const std::string& Error() const { return error_; }
  // The path as given to Open.
  const std::string& Path() const { return path_; }

  // For tests: every save writes a named temporary file, as on a file system without unnamed
  // files.
  static void UseNamedTemporaryFiles(bool named);
  // For tests: every save of an existing file rewrites it in place, as for another user's file.
  static void UseRewriteInPlace(bool always);
  // For tests: how long a rewrite in place waits for another save's lock (a few seconds).
  static void SetLockWait(std::chrono::milliseconds wait);
  // The points of a rewrite in place where a test may step in.
  enum class Step {
    kWaitingForLock,  // the lock is held elsewhere; the save waits a moment and tries again
    kCopyKept,        // the copy is whole and named; the file is not yet touched
    kRewritten,       // the file is rewritten and flushed, not yet read back
  };
  // For tests: called at each step of this writer's rewrites in place.
  void OnStep(std::function<void(Step)> hook) { stepHook_ = std::move(hook); }

 private:
  bool Fail(const std::string& reason);
  bool FailWithErrno();
  bool FailWithCopyReason(const std::string& reason);
  bool FailKeepingCopy(const std::string& reason);
  bool Flush();
  bool CreateTemporary();
  bool NameTemporary();
  void DropTemporary();
  bool OpenInPlace(const struct stat& old);
  bool LockForRewrite();
  bool StillNamed() const;
  bool KeepCopy();
  std::string GiveCopyAccess(int copy);
  bool PlaceCopy(int copy, const std::string& temporary);
  bool HoldsWhatWasWritten() const;
  bool RewriteInPlace();
  void ReachStep(Step step);
  void SyncFolder() const;
  void CloseFolder();
  void CloseCopy();
  // What the system's calls take for name in the folder, and what messages show.
  std::string SystemPath(const std::string& name) const;
  std::string ShownPath(const std::string& name) const;

  std::string path_;
  std::string name_;       // the file's name in its folder, links followed
  std::string temporary_;  // the temporary file's name in the folder, once it has one
  std::string copy_;       // the copy's name in the folder, once it has one
  std::string error_;
  std::string buffer_;
  std::size_t written_ = 0;  // bytes written to the temporary file
  int folder_ = -1;          // the folder the link walk ended in (O_PATH)
  int fd_ = -1;          // the temporary file, or the file itself when it is rewritten in place
  int copyFd_ = -1;      // the copy, locked while the rewrite is at work
  bool inPlace_ = false;  // the whole save is kept in buffer_ until Commit
  struct stat old_ {};    // the file rewritten in place
  std::function<void(Step)> stepHook_;
};

// A whole file written through SafeFile. On failure, error (when given) gets the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace platform

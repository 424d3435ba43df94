// The one writer of every file the program saves: the bytes go to a temporary file of their own
// in the folder of the file they replace, reach the disk, and only then take its place by a
// rename. The temporary file is unnamed while it is written (or, where the file system has no
// unnamed files, has a name of its own that no other save uses), so two saves of one file at
// once never touch each other's bytes: each reports its true outcome and the file holds one
// whole save. A failed, abandoned or interrupted save leaves the old file whole (or, for a file
// rewritten in place as below, a whole copy of it); no save removes a file it did not make.
//
// Symbolic links are followed as the system follows them: the file a link points at is replaced
// and the link stays, but a link in a shared folder (sticky and writable by all) that belongs to
// neither the user nor the folder's owner is refused, and so is a plain file there that belongs
// to neither (someone else put it there to read what the user writes), whatever the system's own
// protection of such files is set to. A file the user may not write is refused (as root: a file
// without any write bit). The replaced file's permission bits, owner and group and its extended
// attributes (access lists among them) are kept. A file with several hard links gets a new file
// under the saved name; its other names keep the old bytes.
//
// A save never gives a file to another owner or group. Where the new file could not have the
// old one's (a user saving a file of another user's, or of a group the user is not in, that a
// group bit, an access list or a bit for all lets them write), the file itself is rewritten at
// Commit, as careful editors do then: a whole copy of it is kept beside it (NAME.bak, or
// NAME.bak2 and on when that name is taken; readable by no one who could not read the file),
// the file is rewritten and flushed, and the copy goes. A failure after the copy is made leaves
// the copy, and the message names it. Such a save is not atomic: a reader, or another save at
// the same moment, may meet the file half rewritten; its other hard links get the new bytes too.
#pragma once

#include <sys/stat.h>

#include <cstddef>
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

 private:
  bool Fail(const std::string& reason);
  bool FailWithErrno();
  bool Flush();
  bool CreateTemporary();
  bool NameTemporary();
  void DropTemporary();
  bool OpenInPlace(const struct stat& old);
  std::string KeepCopy();
  bool RewriteInPlace();
  void CloseFolder();

  std::string path_;
  std::string target_;      // the path with its links followed
  std::string folderPath_;  // the target's folder
  std::string name_;        // the target's name in its folder
  std::string temporary_;  // the temporary file's name in the folder, once it has one
  std::string error_;
  std::string buffer_;
  int folder_ = -1;
  int fd_ = -1;          // the temporary file, or the file itself when it is rewritten in place
  bool inPlace_ = false;  // the whole save is kept in buffer_ until Commit
  mode_t oldMode_ = 0;
  gid_t oldGroup_ = 0;
};

// A whole file written through SafeFile. On failure, error (when given) gets the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace platform

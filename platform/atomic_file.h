// The one writer of every file the program saves: the bytes go to a temporary file of their own
// in the folder of the file they replace, reach the disk, and only then take its place by a
// rename. The temporary file is unnamed while it is written (or, where the file system has no
// unnamed files, has a name of its own that no other save uses), so two saves of one file at
// once never touch each other's bytes: each reports its true outcome and the file holds one
// whole save. A failed, abandoned or interrupted save leaves the old file whole; no save removes
// a file it did not make.
//
// Symbolic links are followed as the system follows them: the file a link points at is replaced
// and the link stays, but a link in a shared folder (sticky and writable by all) that belongs to
// neither the user nor the folder's owner is refused. A file the user may not write is refused
// (as root: a file without any write bit). The replaced file's permission bits, owner and group
// (where the system allows) and its extended attributes (access lists among them) are kept. A
// file with several hard links gets a new file under the saved name; its other names keep the
// old bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// True when both paths name one existing file (through links and hard links too).
bool IsSameFile(const std::string& first, const std::string& second);

// One file being written. Nothing changes on disk under the file's name until Commit succeeds;
// a writer destroyed or cancelled before that leaves nothing behind.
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
  // Writes what is left, flushes the file to disk and renames it into place.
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
  void CloseFolder();

  std::string path_;
  std::string name_;       // the target's name in its folder
  std::string temporary_;  // the temporary file's name in the folder, once it has one
  std::string error_;
  std::string buffer_;
  int folder_ = -1;
  int fd_ = -1;
};

// A whole file written through SafeFile. On failure, error (when given) gets the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace platform

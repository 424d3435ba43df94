// The one writer of every file the program saves: the bytes go to a temporary file beside the
// file they replace, reach the disk, and only then take its place by a rename. A failed or
// interrupted save leaves the old file whole and no temporary file behind (a temporary file left
// by a killed program is removed at the next save of that file).
//
// A symbolic link is followed: the file it points at is replaced and the link stays. The
// replaced file's permission bits (and owner, where allowed) are kept. A file whose owner has no
// write permission is not replaced, whoever runs the program. A file with several hard links
// gets a new file under the saved name; its other names keep the old bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The temporary file a save of path writes before the rename ("lab1.rtf.murgo-tmp").
std::string TemporaryFileOf(const std::string& path);
// The file a save of path replaces: path with its symbolic links followed.
std::string SaveTargetOf(const std::string& path);
// True when both paths name one existing file (through links and hard links too).
bool IsSameFile(const std::string& first, const std::string& second);

// One file being written. Nothing changes on disk under the file's name until Commit succeeds;
// a writer destroyed or cancelled before that removes its temporary file.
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
  // Abandons the save: the temporary file is removed, the old file stays.
  void Cancel();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return !error_.empty(); }
  // "Cannot write PATH: REASON" for the first failure, empty while none.
  const std::string& Error() const { return error_; }
  // The path as given to Open.
  const std::string& Path() const { return path_; }

 private:
  bool Fail(const std::string& reason);
  bool FailWithErrno();
  bool Flush();

  std::string path_;
  std::string target_;
  std::string temporary_;
  std::string error_;
  std::string buffer_;
  int fd_ = -1;
};

// A whole file written through SafeFile. On failure, error (when given) gets the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

}  // namespace platform

// The one reader of whole files: plain files within their kind's limit are read, anything else
// is refused at once with the file's name and the reason, without waiting and without filling
// the memory.
#include "platform/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test works in a scratch folder of its own that is made before it and removed after it. The
// children forked by the tests use the same folder but leave with _exit, so TearDown runs only in
// the parent.
class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time apart: process 4242 works
    // in murgo_read_file_4242.
    dir_ = fs::temp_directory_path() / ("murgo_read_file_" + std::to_string(::getpid()));
    // A run that died may have left a folder under a reused process number. Removing a folder that
    // is not there is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read on the next line. Binary mode keeps the byte counts exact.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file of size bytes that takes no room on the disk.
bool MakeSparse(const fs::path& path, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Growing an empty file this way leaves a hole that reads as zeros, so even 1 GB needs no data
  // blocks on file systems with sparse files.
  const bool sized = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ::close(fd);
  return sized;
}

// One row of the table. For a refused file only the message and the emptied buffer are checked, so
// size counts only where read is true, and reason only where it is false.
struct ReadCase {
  // A name containing "pipe" leaves the case out of the second read in the parent, so keep that
  // word to cases that could block.
  const char* name;
  std::function<std::string(const fs::path& dir)> prepare;  // gives the path to read
  std::uint64_t limit;
  bool read;
  const char* reason;  // after "Cannot read PATH: "
  std::size_t size;    // bytes read
};

TEST_F(ReadFileTest, PlainFilesWithinTheLimitAreReadAndAllElseIsRefused) {
  // The cases share one folder that is not emptied between them, so each needs file names of its
  // own, and missing.s19 and gone.asm must never be created.
  const ReadCase cases[] = {
      {"a plain file",
       [](const fs::path& d) {
         // Eight characters and the newline give the 9 bytes expected below.
         WriteAll(d / "lab.asm", "main rts\n");
         return (d / "lab.asm").string();
       },
       platform::kProgramFileLimit, true, "", 9},
      {"an empty file",
       [](const fs::path& d) {
         // An empty file counts as read, with no bytes and no error.
         WriteAll(d / "empty.asm", "");
         return (d / "empty.asm").string();
       },
       platform::kProgramFileLimit, true, "", 0},
      {"a file of exactly the limit",
       [](const fs::path& d) {
         // The limit is inclusive: 1000 bytes pass with a limit of 1000, and the next case shows
         // 1001 refused.
         WriteAll(d / "full.io", std::string(1000, 'x'));
         return (d / "full.io").string();
       },
       1000, true, "", 1000},
      {"a file one byte beyond the limit",
       [](const fs::path& d) {
         WriteAll(d / "over.io", std::string(1001, 'x'));
         return (d / "over.io").string();
       },
       1000, false, "it is larger than 1000 bytes, far more than such a file holds", 0},
      {"a sparse file beyond the limit of settings files",
       [](const fs::path& d) {
         // One byte too many is enough. The message gives this limit in MB, while the limit of
         // 1000 above is given in bytes.
         MakeSparse(d / "huge.uc", platform::kSettingsFileLimit + 1);
         return (d / "huge.uc").string();
       },
       platform::kSettingsFileLimit, false,
       "it is larger than 4 MB, far more than such a file holds", 0},
      {"a sparse source of 1 GB",
       [](const fs::path& d) {
         MakeSparse(d / "huge.asm", 1024 * platform::kMegabyte);
         return (d / "huge.asm").string();
       },
       platform::kProgramFileLimit, false,
       "it is larger than 64 MB, far more than such a file holds", 0},
      {"/dev/zero", [](const fs::path&) { return std::string("/dev/zero"); },
       platform::kProgramFileLimit, false, "it is a device, not a plain file", 0},
      {"a link to /dev/zero",
       [](const fs::path& d) {
         // The link is followed and judged by what it leads to. A device reports no useful size
         // and /dev/zero never ends, so the limit on the size alone would not stop the read.
         fs::create_symlink("/dev/zero", d / "zero.plt");
         return (d / "zero.plt").string();
       },
       platform::kPlotFileLimit, false, "it is a device, not a plain file", 0},
      {"a named pipe nobody writes to",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe.scp").c_str(), 0600);
         // Opening a pipe for reading normally blocks until somebody opens it for writing, which
         // is what the alarm in the child guards against.
         return (d / "pipe.scp").string();
       },
       platform::kSettingsFileLimit, false, "it is a named pipe, not a plain file", 0},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "folder.asm");
         return (d / "folder.asm").string();
       },
       platform::kProgramFileLimit, false, "it is a folder", 0},
      {"a missing file", [](const fs::path& d) { return (d / "missing.s19").string(); },
       platform::kProgramFileLimit, false, "No such file or directory", 0},
      {"through a link to a folder, and back out of it",
       [](const fs::path& d) {
         // The path is handed over with its link, ".." and "." unresolved: into leads to sub, ".."
         // goes back to the scratch folder, and sub/./in.asm is the file.
         fs::create_directories(d / "sub");
         WriteAll(d / "sub" / "in.asm", "nop\n");
         fs::create_symlink("sub", d / "into");
         return (d / "into" / ".." / "sub" / "." / "in.asm").string();
       },
       platform::kProgramFileLimit, true, "", 4},
      {"a link to a link to a file",
       [](const fs::path& d) {
         WriteAll(d / "end.asm", "nop\n");
         // One link holds an absolute target and the other a relative one, which counts from the
         // folder the link is in, so both ways of resolving are covered.
         fs::create_symlink(d / "end.asm", d / "middle.asm");
         fs::create_symlink("middle.asm", d / "first.asm");
         return (d / "first.asm").string();
       },
       platform::kProgramFileLimit, true, "", 4},
      {"a link to nothing",
       [](const fs::path& d) {
         fs::create_symlink("gone.asm", d / "dangling.asm");
         return (d / "dangling.asm").string();
       },
       platform::kProgramFileLimit, false, "No such file or directory", 0},
      {"a file named as a folder",
       [](const fs::path& d) {
         WriteAll(d / "plain.asm", "nop\n");
         // The slash is added as text because it asks for a folder, and the system's own reason
         // for a plain file there is expected.
         return (d / "plain.asm").string() + "/";
       },
       platform::kProgramFileLimit, false, "Not a directory", 0},
      {"a link that leads to itself",
       [](const fs::path& d) {
         fs::create_symlink("loop.asm", d / "loop.asm");
         return (d / "loop.asm").string();
       },
       platform::kProgramFileLimit, false, "Too many levels of symbolic links", 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is prepared before the fork, so the child and the later read in the parent see the
    // same one.
    const std::string path = c.prepare(dir_);
    // In a child with an alarm clock: a reader that waits is killed instead of hanging the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);
      // Both outputs start with old content to show that the reader clears them: the error on
      // success, the bytes on refusal.
      std::string bytes = "stale";
      std::string error = "stale";
      const bool read = platform::ReadFileWithin(path, c.limit, bytes, error);
      // Failed expectations in a child would not reach the parent's test result, so each kind of
      // mismatch gets an exit code and the first one found is reported.
      if (read != c.read) ::_exit(1);
      if (read && (!error.empty() || bytes.size() != c.size)) ::_exit(2);
      if (!read && (error != "Cannot read " + path + ": " + c.reason || !bytes.empty())) ::_exit(3);
      // The overload that fills a byte vector must come to the same outcome; only its return value
      // is compared.
      std::vector<std::uint8_t> raw;
      if (platform::ReadFileWithin(path, c.limit, raw, error) != c.read) ::_exit(4);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code has a meaning only if the child was not killed, so this comes before
    // WEXITSTATUS.
    ASSERT_FALSE(WIFSIGNALED(status)) << "the reader waited or died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: outcome, 2: bytes read, 3: message, 4: as bytes";
    // The message itself, seen here too.
    if (!c.read && std::string(c.name).find("pipe") == std::string::npos) {
      // An exit code of 3 would not show the wrong text, so the read is repeated here where a
      // failure prints both messages. The pipe is left out because the parent has no alarm.
      std::string bytes, error;
      EXPECT_FALSE(platform::ReadFileWithin(path, c.limit, bytes, error));
      EXPECT_EQ(error, "Cannot read " + path + ": " + c.reason);
    }
  }
}

// A link planted by another user in a folder all users share is not followed when reading
// either.
TEST_F(ReadFileTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  // The mode is set separately because the umask would cut it down on creation. The leading 1 is
  // the sticky bit, which with write access for all makes this a shared folder like /tmp.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  WriteAll(dir_ / "secret.txt", "someone's");
  fs::create_symlink("../secret.txt", shared / "TheList.RTF");
  // lchown changes the link itself, where chown would follow it and change secret.txt.
  if (::lchown((shared / "TheList.RTF").c_str(), 65534, 65534) != 0)
    GTEST_SKIP() << "giving a link to another user needs root";
  std::string bytes, error;
  EXPECT_FALSE(platform::ReadFileWithin((shared / "TheList.RTF").string(),
                                        platform::kProgramFileLimit, bytes, error));
  EXPECT_EQ(error, "Cannot read " + (shared / "TheList.RTF").string() + ": the link " +
                       (shared / "TheList.RTF").string() +
                       " is in a folder shared by all users and belongs to another user; it is "
                       "not followed");
  EXPECT_TRUE(bytes.empty());
}

// A relative name starts in the working folder; a refused link is named by its whole path.
TEST_F(ReadFileTest, ARelativeNameIsReadFromTheWorkingFolder) {
  // The working folder belongs to the whole process, so it is put back at the end. The checks made
  // after the change are EXPECTs, which do not leave the test early.
  const fs::path previous = fs::current_path();
  fs::create_directories(dir_ / "shared");
  ASSERT_EQ(::chmod((dir_ / "shared").c_str(), 01777), 0);
  WriteAll(dir_ / "rel.asm", "nop\n");
  fs::create_symlink("../rel.asm", dir_ / "shared" / "planted.asm");
  // Without root only the check of the foreign link is dropped; the relative reads still run.
  const bool foreign = ::lchown((dir_ / "shared" / "planted.asm").c_str(), 65534, 65534) == 0;
  fs::current_path(dir_);
  std::string bytes, error;
  EXPECT_TRUE(platform::ReadFileWithin("rel.asm", platform::kProgramFileLimit, bytes, error));
  EXPECT_EQ(bytes, "nop\n");
  EXPECT_TRUE(platform::ReadFileWithin("shared/../rel.asm", platform::kProgramFileLimit, bytes,
                                       error));
  if (foreign) {
    EXPECT_FALSE(platform::ReadFileWithin("shared/planted.asm", platform::kProgramFileLimit,
                                          bytes, error));
    // The system's own name for the working folder is used, since it can differ from dir_ when the
    // temporary folder is reached through a link.
    EXPECT_EQ(error, "Cannot read shared/planted.asm: the link " +
                         (fs::current_path() / "shared" / "planted.asm").string() +
                         " is in a folder shared by all users and belongs to another user; it "
                         "is not followed");
  }
  fs::current_path(previous);
}

// Another user swaps the name for something else between the check and the open (a test hook
// stands in for the other user's timing): what was opened is not what was checked, and the read
// refuses it instead of handing over its bytes.
struct SwapCase {
  // The test looks for "its folder" in the name to place the file in shared/sub instead of shared,
  // so that wording is part of the case.
  const char* name;
  std::function<void(const fs::path& shared, const fs::path& dir)> swap;
  bool read;
  const char* reason;  // after "Cannot read PATH: "; or the text read
};

// The hook set in the parent is inherited by the child, whose read triggers the swap. The altered
// files stay on disk for the parent's last read.
TEST_F(ReadFileTest, ANameSwappedBetweenTheCheckAndTheOpenIsNotRead) {
  const auto foreignLink = [](const fs::path& target, const fs::path& link) {
    fs::create_symlink(target, link);
    return ::lchown(link.c_str(), 65534, 65534) == 0;
  };
  const SwapCase cases[] = {
      {"for another user's link to a file only root may read",
       [&](const fs::path& shared, const fs::path& dir) {
         fs::remove(shared / "r.asm");
         // The test runs as root here and could read the target despite its mode 0600, so the
         // refusal has to come from the reader and not from file permissions.
         foreignLink(dir / "secret.txt", shared / "r.asm");
       },
       false, "it was replaced while it was being opened"},
      {"for a named pipe",
       [](const fs::path& shared, const fs::path&) {
         fs::remove(shared / "r.asm");
         ::mkfifo((shared / "r.asm").c_str(), 0666);
       },
       false, "it is a named pipe, not a plain file"},
      {"for a device",
       [](const fs::path& shared, const fs::path&) {
         fs::remove(shared / "r.asm");
         ::mknod((shared / "r.asm").c_str(), S_IFCHR | 0666, ::makedev(1, 5));
       },
       false, "it is a device, not a plain file"},
      {"for a folder",
       [](const fs::path& shared, const fs::path&) {
         fs::remove(shared / "r.asm");
         fs::create_directories(shared / "r.asm");
       },
       false, "it is a folder"},
      {"for another plain file",
       [](const fs::path& shared, const fs::path&) {
         WriteAll(shared / "other", "someone else's\n");
         // A rename puts a different file under the name in one step. Its kind and size are both
         // acceptable, so only its being another file can cause the refusal.
         fs::rename(shared / "other", shared / "r.asm");
       },
       false, "it was replaced while it was being opened"},
      {"for a file beyond the limit",
       [](const fs::path& shared, const fs::path&) {
         fs::remove(shared / "r.asm");
         // At 2000 bytes this is both a new file and too large; the message about the size is the
         // one expected.
         MakeSparse(shared / "r.asm", 2000);
       },
       false, "it is larger than 1000 bytes, far more than such a file holds"},
      {"with its folder moved away and another user's link put in the folder's place",
       [&](const fs::path& shared, const fs::path& dir) {
         // The original file is now shared/moved/r.asm and its text is still expected. That works
         // only if the open stays with the folder already checked instead of walking the path
         // again.
         fs::rename(shared / "sub", shared / "moved");
         fs::create_directories(dir / "private");
         WriteAll(dir / "private" / "r.asm", "root's only\n");
         foreignLink(dir / "private", shared / "sub");
       },
       true, "main rts\n"},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each swap leaves the folder changed, so every case starts from a newly built one.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "shared" / "sub");
    const fs::path shared = dir_ / "shared";
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteAll(dir_ / "secret.txt", "root's only\n");
    ASSERT_EQ(::chmod((dir_ / "secret.txt").c_str(), 0600), 0);
    // The other user's file, in the shared folder or in a folder of theirs there.
    const bool inSub = std::string(c.name).find("its folder") != std::string::npos;
    const fs::path file = inSub ? shared / "sub" / "r.asm" : shared / "r.asm";
    WriteAll(file, "main rts\n");
    if (::lchown(file.c_str(), 65534, 65534) != 0 ||
        ::lchown((shared / "sub").c_str(), 65534, 65534) != 0)
      GTEST_SKIP() << "giving a file to another user needs root";
    int swaps = 0;
    platform::SetBeforeOpenHook([&](const std::string&) {
      ++swaps;
      c.swap(shared, dir_);
    });
    // In a child with an alarm clock: a reader that waits is killed instead of hanging the test.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);
      std::string bytes = "stale";
      std::string error = "stale";
      const bool read = platform::ReadFileWithin(file.string(), 1000, bytes, error);
      // This is checked first because the other results say nothing unless the swap happened
      // exactly once. The count is the child's own copy; the parent's stays 0.
      if (swaps != 1) ::_exit(4);
      if (read != c.read) ::_exit(1);
      if (read && (!error.empty() || bytes != c.reason)) ::_exit(2);
      if (!read && (error != "Cannot read " + file.string() + ": " + c.reason || !bytes.empty()))
        ::_exit(3);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the reader waited or died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: outcome, 2: bytes read, 3: message, 4: no swap";
    // The hook refers to variables of this turn of the loop, and the read below must see the
    // swapped name without a further swap.
    platform::SetBeforeOpenHook({});
    // The name as swapped, read afresh: the link rule and the refusals by name still hold.
    std::string bytes, error;
    // Reading may succeed here, as with the other plain file, which is now an ordinary file under
    // that name. Only the text of the private files must not come back.
    EXPECT_FALSE(platform::ReadFileWithin(file.string(), 1000, bytes, error) &&
                 bytes == "root's only\n");
  }
}

}  // namespace

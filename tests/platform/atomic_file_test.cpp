#include "platform/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kept_copy.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "tests/common/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned ModeOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

bool IsTemporaryFile(const fs::path& path) {
  return path.filename().string().rfind(".murgo-tmp-", 0) == 0;
}

// The writer's temporary files left anywhere under dir.
int TemporaryFilesIn(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    count += IsTemporaryFile(entry.path()) ? 1 : 0;
  return count;
}

// Every test runs twice: with the unnamed temporary files of the system, and with the named
// ones of a file system that has none.
class SafeWriterTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::SafeFile::UseNamedTemporaryFiles(GetParam());
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir_ =
        fs::temp_directory_path() / ("murgo_safewrite_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    platform::SafeFile::UseNamedTemporaryFiles(false);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // No temporary file of any save is left in the folder.
  bool NoTemporaryLeft() const { return TemporaryFilesIn(dir_) == 0; }

  fs::path dir_;
};

INSTANTIATE_TEST_SUITE_P(Temporary, SafeWriterTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Named") : std::string("Unnamed");
                         });

// One case of the table: a set-up of the folder, the file saved, and what must hold after.
struct WriterCase {
  const char* name;
  std::function<void(const fs::path& dir)> prepare;
  const char* saved;  // the file name given to the writer
  bool written;
  const char* errorPart;  // part of the message on failure
  std::function<void(const fs::path& dir)> check;
};

TEST_P(SafeWriterTest, EachKindOfTargetIsWrittenOrRefusedAsItMustBe) {
  const std::string kNew = "new bytes\n";
  const std::string kLongName = std::string(251, 'n') + ".asm";
  ASSERT_EQ(kLongName.size(), 255u);
  const WriterCase cases[] = {
      {"a new file", [](const fs::path&) {}, "fresh.rtf", true, "",
       [&](const fs::path& d) { EXPECT_EQ(ReadAll(d / "fresh.rtf"), kNew); }},
      {"a link: its target is replaced and the link stays",
       [](const fs::path& d) {
         fs::create_directories(d / "real");
         WriteAll(d / "real" / "lab.asm", "old");
         fs::create_symlink("real/lab.asm", d / "lab.asm");
       },
       "lab.asm", true, "",
       [&](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "lab.asm"));
         EXPECT_EQ(ReadAll(d / "real" / "lab.asm"), kNew);
         EXPECT_FALSE(fs::exists(d / "real" / "lab.asm.murgo-tmp"));
       }},
      {"a link to a link to a missing file",
       [](const fs::path& d) {
         fs::create_symlink("second", d / "first");
         fs::create_symlink("target.txt", d / "second");
       },
       "first", true, "",
       [&](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "first"));
         EXPECT_TRUE(fs::is_symlink(d / "second"));
         EXPECT_EQ(ReadAll(d / "target.txt"), kNew);
       }},
      {"a 0600 file stays 0600",
       [](const fs::path& d) {
         WriteAll(d / "private.UC", "old");
         ::chmod((d / "private.UC").c_str(), 0600);
       },
       "private.UC", true, "",
       [&](const fs::path& d) {
         EXPECT_EQ(ModeOf(d / "private.UC"), 0600u);
         EXPECT_EQ(ReadAll(d / "private.UC"), kNew);
       }},
      {"a 0640 file stays 0640",
       [](const fs::path& d) {
         WriteAll(d / "group.IO", "old");
         ::chmod((d / "group.IO").c_str(), 0640);
       },
       "group.IO", true, "", [&](const fs::path& d) { EXPECT_EQ(ModeOf(d / "group.IO"), 0640u); }},
      {"a 0444 file is refused, also for root",
       [](const fs::path& d) {
         WriteAll(d / "handout.rtf", "old");
         ::chmod((d / "handout.rtf").c_str(), 0444);
       },
       "handout.rtf", false, "handout.rtf: the file is read-only",
       [&](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "handout.rtf"), "old");
         EXPECT_EQ(ModeOf(d / "handout.rtf"), 0444u);
       }},
      {"a hard link: the saved name gets the new bytes, the other name keeps the old",
       [](const fs::path& d) {
         WriteAll(d / "one.asm", "old");
         fs::create_hard_link(d / "one.asm", d / "two.asm");
       },
       "one.asm", true, "",
       [&](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "one.asm"), kNew);
         EXPECT_EQ(ReadAll(d / "two.asm"), "old");
       }},
      {"a missing folder", [](const fs::path&) {}, "no/such/folder/x.s19", false,
       "x.s19: No such file or directory",
       [&](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "no")); }},
      {"a folder in the file's place",
       [](const fs::path& d) {
         fs::create_directories(d / "busy.c");
         WriteAll(d / "busy.c" / "inside", "old");
       },
       "busy.c", false, "busy.c: it is a folder",
       [&](const fs::path& d) { EXPECT_EQ(ReadAll(d / "busy.c" / "inside"), "old"); }},
      {"a user's own file named like a temporary file is left alone",
       [](const fs::path& d) {
         WriteAll(d / "lab.rtf", "old");
         WriteAll(d / "lab.rtf.murgo-tmp", "the user's own notes");
       },
       "lab.rtf", true, "",
       [&](const fs::path& d) {
         EXPECT_EQ(ReadAll(d / "lab.rtf"), kNew);
         EXPECT_EQ(ReadAll(d / "lab.rtf.murgo-tmp"), "the user's own notes");
       }},
      {"a name of 255 bytes, the longest the system allows", [](const fs::path&) {},
       kLongName.c_str(), true, "",
       [&](const fs::path& d) { EXPECT_EQ(ReadAll(d / kLongName), kNew); }},
      {"a link on the way: the folder it names gets the file",
       [](const fs::path& d) {
         fs::create_directories(d / "real");
         fs::create_directory_symlink("real", d / "via");
         WriteAll(d / "real" / "lab.asm", "old");
       },
       "via/../via/./lab.asm", true, "",
       [&](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "via"));
         EXPECT_EQ(ReadAll(d / "real" / "lab.asm"), kNew);
       }},
      {"a link that leads to itself",
       [](const fs::path& d) { fs::create_symlink("loop", d / "loop"); }, "loop", false,
       "loop: Too many levels of symbolic links",
       [&](const fs::path& d) { EXPECT_TRUE(fs::is_symlink(d / "loop")); }},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.prepare(dir_);
    std::string error;
    EXPECT_EQ(platform::WriteFileAtomically(Path(c.saved), kNew, &error), c.written);
    if (c.written) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error.rfind("Cannot write " + Path(c.saved), 0), 0u) << error;
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    c.check(dir_);
    EXPECT_TRUE(NoTemporaryLeft());
  }
}

using testing_support::FileSizeLimit;

TEST_P(SafeWriterTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old = "S1 the old program\r\n";
  WriteAll(dir_ / "prog.s19", old);
  const std::string big(200 * 1024, 'S');
  std::string error;
  bool written = true;
  {
    FileSizeLimit limit(20 * 1024);
    written = platform::WriteFileAtomically(Path("prog.s19"), big, &error);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(Path("prog.s19") + ": File too large"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(dir_ / "prog.s19"), old);
  EXPECT_TRUE(NoTemporaryLeft());

  // Written piece by piece, the failure is seen at the write that fails and stays.
  {
    FileSizeLimit limit(20 * 1024);
    platform::SafeFile file;
    ASSERT_TRUE(file.Open(Path("prog.s19")));
    bool all = true;
    for (int i = 0; i < 100; ++i) all &= file.Write(std::string(4096, 'x'));
    EXPECT_FALSE(all);
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(ReadAll(dir_ / "prog.s19"), old);
  EXPECT_TRUE(NoTemporaryLeft());
}

// What a killed save leaves (nothing, or a temporary file of its own name) is nothing a later
// save must guess about: it neither removes nor reuses it.
TEST_P(SafeWriterTest, AProgramKilledDuringASaveLeavesTheOldFileWhole) {
  const std::string old = "{\\rtf1 the student's work}";
  WriteAll(dir_ / "lab3.rtf", old);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SafeFile file;
    if (!file.Open(Path("lab3.rtf"))) ::_exit(1);
    for (int i = 0; i < 64; ++i) file.Write(std::string(16 * 1024, 'k'));
    ::kill(::getpid(), SIGKILL);  // in the middle of the save, before its rename
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadAll(dir_ / "lab3.rtf"), old);
  const int left = TemporaryFilesIn(dir_);
  EXPECT_EQ(left, GetParam() ? 1 : 0) << "an unnamed temporary file leaves nothing";

  ASSERT_TRUE(platform::WriteFileAtomically(Path("lab3.rtf"), "saved again"));
  EXPECT_EQ(ReadAll(dir_ / "lab3.rtf"), "saved again");
  EXPECT_EQ(TemporaryFilesIn(dir_), left);
}

TEST_P(SafeWriterTest, ACancelledOrAbandonedSaveChangesNothing) {
  WriteAll(dir_ / "keep.PLT", "old");
  {
    platform::SafeFile file;
    ASSERT_TRUE(file.Open(Path("keep.PLT")));
    file.Write("new");
  }
  EXPECT_EQ(ReadAll(dir_ / "keep.PLT"), "old");
  platform::SafeFile file;
  ASSERT_TRUE(file.Open(Path("keep.PLT")));
  file.Write("new");
  file.Cancel();
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadAll(dir_ / "keep.PLT"), "old");
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_P(SafeWriterTest, LargeWritesPassTheBufferWhole) {
  std::string big;
  for (int i = 0; i < 300000; ++i) big += static_cast<char>('A' + i % 26);
  platform::SafeFile file;
  ASSERT_TRUE(file.Open(Path("big.lst")));
  EXPECT_TRUE(file.Write(big.substr(0, 10)));
  EXPECT_TRUE(file.Write(big.substr(10, 100000)));
  EXPECT_TRUE(file.Write(big.substr(100010)));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadAll(dir_ / "big.lst"), big);
}

TEST_P(SafeWriterTest, SameFileSeesThroughLinks) {
  WriteAll(dir_ / "prog.asm", "x");
  fs::create_symlink("prog.asm", dir_ / "alias.asm");
  fs::create_hard_link(dir_ / "prog.asm", dir_ / "hard.asm");
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"), Path("alias.asm")));
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"), Path("hard.asm")));
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"),
                                   Path("./../" + dir_.filename().string() + "/prog.asm")));
  EXPECT_FALSE(platform::IsSameFile(Path("prog.asm"), Path("prog.s19")));
}

// Two saves of one file at once, step by step: each reports its true outcome, the file holds
// the old bytes or one whole save at every step, and an abandoned or failed save changes nothing.
struct OverlapCase {
  const char* name;
  const char* steps;  // per step: 'a'/'b' then o(pen) w(rite) c(ommit) x (cancel) f(ail a write)
  const char* finalText;
};

TEST_P(SafeWriterTest, TwoSavesOfOneFileAtOnceEachTellTheTruth) {
  const OverlapCase cases[] = {
      {"b commits first, then a", "aoboawbwbcac", "A"},
      {"a commits first, then b", "aoboawbwacbc", "B"},
      {"b is abandoned before a commits", "aoboawbwbxac", "A"},
      {"b is abandoned after a commits", "aoboawbwacbx", "A"},
      {"a is abandoned, b commits", "aoawboaxbwbc", "B"},
      {"a fails midway, b commits", "aobobwafbc", "B"},
      {"both abandoned", "aoboawbwaxbx", "old"},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(dir_ / "out.lst", "old");
    platform::SafeFile files[2];
    std::string text[2] = {std::string(100000, 'A'), std::string(70000, 'B')};
    std::string expected = "old";
    const std::string steps = c.steps;
    for (std::size_t i = 0; i + 1 < steps.size(); i += 2) {
      const int who = steps[i] - 'a';
      platform::SafeFile& file = files[who];
      switch (steps[i + 1]) {
        case 'o':
          ASSERT_TRUE(file.Open(Path("out.lst"))) << file.Error();
          break;
        case 'w':
          ASSERT_TRUE(file.Write(text[who]));
          break;
        case 'c':
          ASSERT_TRUE(file.Commit()) << file.Error();
          expected = text[who];
          break;
        case 'x':
          file.Cancel();
          break;
        case 'f': {
          FileSizeLimit limit(1000);
          EXPECT_FALSE(file.Write(text[who]) && file.Commit());
          EXPECT_FALSE(file.Commit());
          break;
        }
      }
      EXPECT_EQ(ReadAll(dir_ / "out.lst"), expected) << "after step " << i / 2;
    }
    const std::string last = c.finalText;
    EXPECT_EQ(expected, last == "A" ? text[0] : last == "B" ? text[1] : last);
    EXPECT_TRUE(NoTemporaryLeft());
  }
}

// Two programs saving one file over and over: every save succeeds, and a reader sees the old
// bytes or one whole save, never a mix, a short file or no file.
TEST_P(SafeWriterTest, TwoProgramsSavingOneFileNeverLeaveItHalfWritten) {
  const std::string old = "old";
  WriteAll(dir_ / "out.lst", old);
  const std::string texts[2] = {std::string(64 * 1024, 'A'), std::string(48 * 1024, 'B')};
  pid_t children[2] = {};
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      for (int i = 0; i < 150; ++i)
        if (!platform::WriteFileAtomically(Path("out.lst"), texts[k])) ::_exit(1);
      ::_exit(0);
    }
  }
  int seen = 0;
  for (int done = 0; done < 2;) {
    const std::string now = ReadAll(dir_ / "out.lst");
    EXPECT_TRUE(now == old || now == texts[0] || now == texts[1]) << now.size() << " bytes";
    ++seen;
    done = 0;
    for (pid_t& child : children) {
      int status = 0;
      if (child != 0 && ::waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        child = 0;
      }
      done += child == 0 ? 1 : 0;
    }
  }
  const std::string last = ReadAll(dir_ / "out.lst");
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_GT(seen, 0);
  EXPECT_TRUE(NoTemporaryLeft());
}

constexpr uid_t kStranger = 65534;  // nobody

// Runs body in a child process that has become the user nobody; the child's exit code is
// body's result (0 when every check held). False when the test cannot switch users.
bool RunAsStranger(const std::function<int()>& body, int& result) {
  if (::geteuid() != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kStranger, kStranger, kStranger) != 0 ||
        ::setresuid(kStranger, kStranger, kStranger) != 0)
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  result = WEXITSTATUS(status);
  return result != 100;
}

// In a folder the user owns, another user's files that the user may not write are refused,
// whatever the folder allows; the user's own file there is written.
TEST_P(SafeWriterTest, AnotherUsersFileInTheUsersOwnFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "switching to a second user needs root; not run as root";
  const fs::path home = dir_ / "home";
  fs::create_directories(home);
  ASSERT_EQ(::chown(home.c_str(), kStranger, kStranger), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  for (unsigned mode : {0644u, 0600u}) {
    SCOPED_TRACE(mode);
    WriteAll(home / "root.asm", "root's");
    ASSERT_EQ(::chmod((home / "root.asm").c_str(), mode), 0);
    const std::string path = (home / "root.asm").string();
    int result = -1;
    ASSERT_TRUE(RunAsStranger(
        [&] {
          std::string error;
          if (platform::WriteFileAtomically(path, "taken over", &error)) return 1;
          if (error != "Cannot write " + path + ": Permission denied") return 2;
          if (!platform::WriteFileAtomically((home / "mine.asm").string(), "mine")) return 3;
          return 0;
        },
        result))
        << "the child could not become the user nobody";
    EXPECT_EQ(result, 0) << "1: replaced, 2: another message, 3: own file not written";
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(ReadAll(path), "root's");
    EXPECT_EQ(ReadAll(home / "mine.asm"), "mine");
    EXPECT_TRUE(NoTemporaryLeft());
  }
}

TEST_P(SafeWriterTest, TheReplacedFileKeepsItsOwnerAndGroup) {
  WriteAll(dir_ / "theirs.asm", "old");
  if (::chown((dir_ / "theirs.asm").c_str(), kStranger, kStranger) != 0)
    GTEST_SKIP() << "giving a file to another user needs root: " << std::strerror(errno);
  ::chmod((dir_ / "theirs.asm").c_str(), 0640);
  ASSERT_TRUE(platform::WriteFileAtomically(Path("theirs.asm"), "new"));
  struct stat status {};
  ASSERT_EQ(::stat(Path("theirs.asm").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kStranger);
  EXPECT_EQ(status.st_gid, kStranger);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(dir_ / "theirs.asm"), "new");
}

std::string AttributeOf(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return "(none: " + std::string(std::strerror(errno)) + ")";
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// An access list in the system's stored form: the owner rw, the user nobody r, group r, mask
// r, others nothing.
std::string AccessListBytes() {
  std::string bytes;
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    bytes += static_cast<char>(tag & 0xFF);
    bytes += static_cast<char>(tag >> 8);
    bytes += static_cast<char>(perm & 0xFF);
    bytes += static_cast<char>(perm >> 8);
    put32(id);
  };
  put32(2);
  entry(0x01, 6, 0xFFFFFFFF);
  entry(0x02, 4, kStranger);
  entry(0x04, 4, 0xFFFFFFFF);
  entry(0x10, 4, 0xFFFFFFFF);
  entry(0x20, 0, 0xFFFFFFFF);
  return bytes;
}

TEST_P(SafeWriterTest, ExtendedAttributesAndTheAccessListAreKept) {
  const std::string path = Path("lab.asm");
  WriteAll(path, "old");
  ::chmod(path.c_str(), 0640);
  if (::setxattr(path.c_str(), "user.murgo.note", "kept", 4, 0) != 0)
    GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
  const std::string list = AccessListBytes();
  const bool withList =
      ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
  if (!withList) std::cout << "(this file system keeps no access lists; only user attributes)\n";
  const unsigned mode = ModeOf(path);
  ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_EQ(AttributeOf(path, "user.murgo.note"), "kept");
  if (withList) {
    EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"), list);
  }
  EXPECT_EQ(ModeOf(path), mode);
}

// A file without an access list gets none from its folder's default list.
TEST_P(SafeWriterTest, AFileWithoutAnAccessListGetsNone) {
  const std::string path = Path("plain.asm");
  WriteAll(path, "old");
  ::chmod(path.c_str(), 0600);
  std::string list = AccessListBytes();
  if (::setxattr(dir_.c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no access lists: " << std::strerror(errno);
  ASSERT_TRUE(platform::WriteFileAtomically(path, "new"));
  EXPECT_EQ(AttributeOf(path, "system.posix_acl_access").rfind("(none", 0), 0u);
  EXPECT_EQ(ModeOf(path), 0600u);
}

// A folder every user may write in, where only owners delete (as /tmp): another user's link
// there is not followed, the folder owner's and the user's own are.
TEST_P(SafeWriterTest, AnotherUsersLinkInASharedFolderIsRefused) {
  const fs::path shared = dir_ / "shared";
  fs::create_directories(shared);
  fs::create_directories(dir_ / "real");
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  WriteAll(dir_ / "victim.rtf", "someone's work");
  fs::create_symlink("../victim.rtf", shared / "TheLog.RTF");
  fs::create_directory_symlink("../real", shared / "way");
  fs::create_symlink("../victim.rtf", shared / "mine.RTF");
  if (::lchown((shared / "TheLog.RTF").c_str(), kStranger, kStranger) != 0 ||
      ::lchown((shared / "way").c_str(), kStranger, kStranger) != 0)
    GTEST_SKIP() << "giving a link to another user needs root: " << std::strerror(errno);
  struct Case {
    const char* saved;
    const char* link;  // the refused link, or empty when the save goes through
  } const cases[] = {
      {"shared/TheLog.RTF", "shared/TheLog.RTF"},
      {"shared/way/lab.asm", "shared/way"},
      {"shared/mine.RTF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    std::string error;
    const bool written = platform::WriteFileAtomically(Path(c.saved), "", &error);
    EXPECT_EQ(written, *c.link == 0) << error;
    if (*c.link != 0) {
      EXPECT_EQ(error, "Cannot write " + Path(c.saved) + ": the link " + Path(c.link) +
                           " is in a folder shared by all users and belongs to another user; it "
                           "is not followed");
      EXPECT_EQ(ReadAll(dir_ / "victim.rtf"), "someone's work");
      EXPECT_FALSE(fs::exists(dir_ / "real" / "lab.asm"));
    }
  }
  EXPECT_EQ(ReadAll(dir_ / "victim.rtf"), "");  // through the user's own link
  EXPECT_TRUE(fs::is_symlink(shared / "TheLog.RTF"));
  EXPECT_TRUE(NoTemporaryLeft());

  // The same folder without its sticky bit is the user's to manage: the link is followed.
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  EXPECT_TRUE(platform::WriteFileAtomically(Path("shared/way/lab.asm"), "x"));
  EXPECT_EQ(ReadAll(dir_ / "real" / "lab.asm"), "x");
}


// --- Saves by a user who does not own the file, and files another user put in a shared folder.

constexpr uid_t kOwner = 1001;         // the file's owner, a user of no name
constexpr gid_t kOwnersGroup = 1001;   // the owner's own group
constexpr gid_t kProjectGroup = 1002;  // a group the saver is in
constexpr uid_t kRoot = 0;

struct Saver {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
};
const Saver kNobodyInProject{kStranger, kStranger, {kProjectGroup}};

struct SaveOutcome {
  bool ran = false;  // false when the child could not become the saver
  bool written = false;
  std::string error;
};

// Saves bytes to path as the saver (root: this process), with writes past limit bytes failing
// when limit is not 0.
SaveOutcome SaveAs(const Saver& saver, const std::string& path, const std::string& bytes,
                   rlim_t limit = 0) {
  SaveOutcome outcome;
  const auto save = [&](std::string& error) {
    std::optional<FileSizeLimit> limited;
    if (limit != 0) limited.emplace(limit);
    return platform::WriteFileAtomically(path, bytes, &error);
  };
  if (saver.uid == kRoot) {
    outcome.ran = true;
    outcome.written = save(outcome.error);
    return outcome;
  }
  int pipeEnds[2] = {-1, -1};
  if (::geteuid() != 0 || ::pipe(pipeEnds) != 0) return outcome;
  const pid_t child = ::fork();
  if (child < 0) return outcome;
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::setgroups(saver.groups.size(), saver.groups.data()) != 0 ||
        ::setresgid(saver.gid, saver.gid, saver.gid) != 0 ||
        ::setresuid(saver.uid, saver.uid, saver.uid) != 0)
      ::_exit(100);
    std::string error;
    const bool written = save(error);
    const bool told = ::write(pipeEnds[1], error.data(), error.size()) ==
                      static_cast<ssize_t>(error.size());
    ::_exit(told ? (written ? 0 : 1) : 101);
  }
  ::close(pipeEnds[1]);
  char piece[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], piece, sizeof piece)) > 0;)
    outcome.error.append(piece, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return outcome;
  outcome.ran = true;
  outcome.written = WEXITSTATUS(status) == 0;
  return outcome;
}

// The access list of AccessListBytes with the user nobody allowed to write.
std::string AccessListLettingNobodyWrite() {
  std::string bytes = AccessListBytes();
  bytes[4 + 8 + 2] = 6;   // nobody: rw
  bytes[4 + 24 + 2] = 6;  // mask: rw
  return bytes;
}

// What a save must not change: owner, group, bits and access list.
struct Keeps {
  uid_t uid;
  gid_t gid;
  unsigned mode;
  std::string accessList;
  bool operator==(const Keeps&) const = default;
};

Keeps KeepsOf(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return {status.st_uid, status.st_gid, status.st_mode & 07777,
          AttributeOf(path, "system.posix_acl_access")};
}

int CopiesIn(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    count += entry.path().filename().string().find(".murgo-bak") != std::string::npos ? 1 : 0;
  return count;
}

struct OtherUserCase {
  const char* name;
  unsigned folderMode;  // of the folder "shared", owned by root
  uid_t owner;
  gid_t group;
  unsigned mode;
  bool accessList;  // an access list lets nobody write the file
  uid_t saver;      // kStranger (in kProjectGroup) or root
  bool written;
  const char* refusal;  // after "Cannot write PATH: "; "%" stands for the file's path
};

// Whoever saves, the file keeps its owner, group, bits and access list; a user who could not
// give a new file those has the file itself rewritten, and another user's file put in a sticky
// folder shared by all is never written.
TEST_P(SafeWriterTest, ASaveNeverChangesTheOwnerOrGroupOfTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as a second user needs root; not run as root";
  const OtherUserCase cases[] = {
      {"another user's file that all may write", 0777, kOwner, kOwnersGroup, 0666, false,
       kStranger, true, ""},
      {"another user's file that the saver's group may write", 0777, kOwner, kProjectGroup, 0664,
       false, kStranger, true, ""},
      {"another user's file that an access list lets the saver write", 0777, kOwner, kOwnersGroup,
       0644, true, kStranger, true, ""},
      {"the saver's own file in a group the saver is not in", 0777, kStranger, kOwnersGroup, 0664,
       false, kStranger, true, ""},
      {"the saver's own file, by rename", 0777, kStranger, kProjectGroup, 0640, false, kStranger,
       true, ""},
      {"another user's file the saver may not write", 0777, kOwner, kOwnersGroup, 0644, false,
       kStranger, false, "Permission denied"},
      {"another user's file the saver may write but not read", 0777, kOwner, kOwnersGroup, 0642,
       false, kStranger, false,
       "it may be written but not read, so no copy of it can be kept while it is rewritten"},
      {"another user's file in a sticky folder, written in place", 01777, kOwner, kOwnersGroup,
       0666, false, kStranger, false,
       "the file % is in a folder shared by all users and belongs to another user; it is left "
       "alone"},
      {"another user's file in a sticky folder, replaced by root", 01777, kOwner, kOwnersGroup,
       0644, false, kRoot, false,
       "the file % is in a folder shared by all users and belongs to another user; it is left "
       "alone"},
      {"the sticky folder's owner's file", 01777, kRoot, kRoot, 0666, false, kStranger, true, ""},
      {"the saver's own file in a sticky folder", 01777, kStranger, kStranger, 0644, false,
       kStranger, true, ""},
  };
  const fs::path shared = dir_ / "shared";
  const fs::path file = shared / "prog.lst";
  for (const OtherUserCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(shared);
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    WriteAll(file, "the owner's listing\n");
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.accessList) {
      const std::string list = AccessListLettingNobodyWrite();
      if (::setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        std::cout << "(this file system keeps no access lists: " << c.name << " not run)\n";
        continue;
      }
    }
    const Keeps before = KeepsOf(file);
    const Saver saver = c.saver == kRoot ? Saver{kRoot, kRoot, {}} : kNobodyInProject;
    const SaveOutcome saved = SaveAs(saver, file.string(), "new listing\n");
    ASSERT_TRUE(saved.ran) << "the child could not become the user nobody";
    EXPECT_EQ(saved.written, c.written) << saved.error;
    if (c.written) {
      EXPECT_EQ(saved.error, "");
      EXPECT_EQ(ReadAll(file), "new listing\n");
    } else {
      std::string reason = c.refusal;
      if (const std::size_t at = reason.find('%'); at != std::string::npos)
        reason.replace(at, 1, file.string());
      EXPECT_EQ(saved.error, "Cannot write " + file.string() + ": " + reason);
      EXPECT_EQ(ReadAll(file), "the owner's listing\n");
    }
    EXPECT_TRUE(KeepsOf(file) == before) << "owner " << KeepsOf(file).uid << ", group "
                                         << KeepsOf(file).gid << ", bits " << std::oct
                                         << KeepsOf(file).mode;
    EXPECT_EQ(CopiesIn(shared), 0);
    EXPECT_TRUE(NoTemporaryLeft());
  }
}

// The user nobody's exit code after open(path) for reading: 0 read, 1 refused, 2 other.
bool CanRead(uid_t uid, const std::vector<gid_t>& groups, const fs::path& path) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 ||
        ::setresgid(groups.front(), groups.front(), groups.front()) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
      ::_exit(100);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ::_exit(fd >= 0 ? 0 : errno == EACCES ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "user " << uid;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An access list in the system's stored form from (tag, permission bits, id) entries.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
std::string AccessList(const std::vector<AclEntry>& entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return bytes;
}
constexpr std::uint32_t kAll = 0xFFFFFFFF;

// A rewrite in place that fails leaves a whole copy of the old bytes beside the file, named in
// the message. Its owner can read it, and of the others exactly those who could read the file:
// a user or group the file's access list shuts out stays shut out.
TEST_P(SafeWriterTest, TheCopyOfAFailedRewriteIsReadByWhoeverCouldReadTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs root; not run as root";
  constexpr uid_t kListed = 1005;  // a user the file's access list names
  struct Reader {
    const char* who;
    uid_t uid;
    std::vector<gid_t> groups;
  };
  const Reader readers[] = {{"the owner", kOwner, {kOwnersGroup}},
                            {"the saver", kStranger, {kStranger, kProjectGroup}},
                            {"a member of the owner's group", 1004, {1004, kOwnersGroup}},
                            {"a member of the project group", 1007, {1007, kProjectGroup}},
                            {"the listed user", kListed, {kListed}},
                            {"anyone else", 1006, {1006}}};
  struct Case {
    const char* name;
    gid_t group;
    unsigned mode;
    std::vector<AclEntry> list;  // none when empty
  } const cases[] = {
      {"the project group reads and writes", kProjectGroup, 0660, {}},
      {"all read and write", kOwnersGroup, 0666, {}},
      {"the owner's private file, which a list lets the saver write",
       kOwnersGroup,
       0600,
       {{0x01, 6, kAll}, {0x02, 4, kListed}, {0x02, 6, kStranger}, {0x04, 0, kAll},
        {0x10, 6, kAll}, {0x20, 0, kAll}}},
      {"the group and a listed user shut out while others read",
       kOwnersGroup,
       0604,
       {{0x01, 6, kAll}, {0x02, 0, kListed}, {0x02, 6, kStranger}, {0x04, 0, kAll},
        {0x10, 6, kAll}, {0x20, 4, kAll}}},
  };
  const fs::path file = dir_ / "prog.s19";
  const fs::path copy = dir_ / "prog.s19.murgo-bak";
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  const std::string old = "S1 the owner's program\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(copy);
    WriteAll(file, old);
    ASSERT_EQ(::chown(file.c_str(), kOwner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (!c.list.empty()) {
      const std::string list = AccessList(c.list);
      if (::setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        std::cout << "(this file system keeps no access lists: " << c.name << " not run)\n";
        continue;
      }
    }
    std::vector<bool> couldRead;
    for (const Reader& r : readers) couldRead.push_back(CanRead(r.uid, r.groups, file));
    const Keeps before = KeepsOf(file);
    const SaveOutcome failed =
        SaveAs(kNobodyInProject, file.string(), std::string(64 * 1024, 'S'), 4096);
    ASSERT_TRUE(failed.ran) << "the child could not become the user nobody";
    EXPECT_FALSE(failed.written);
    EXPECT_EQ(failed.error, "Cannot write " + file.string() +
                                ": File too large; its old content is kept in " + copy.string());
    EXPECT_EQ(ReadAll(copy), old);
    EXPECT_TRUE(KeepsOf(file) == before);
    for (std::size_t k = 0; k < std::size(readers); ++k) {
      SCOPED_TRACE(readers[k].who);
      EXPECT_EQ(CanRead(readers[k].uid, readers[k].groups, copy),
                readers[k].uid == kOwner || couldRead[k]);
    }
    EXPECT_TRUE(NoTemporaryLeft());
  }
}

// The notices of copies left beside a file, as the program's message boxes show them.
std::vector<std::string> NoticesShown(const platform::CapturedMessageBoxes& boxes) {
  std::vector<std::string> texts;
  for (const auto& shown : boxes.shown) texts.push_back(shown.text);
  return texts;
}

// A copy left by a save that failed or was killed holds the whole old file under a name of its
// own, which the failure's message names; the next read and the next save of the file tell of
// it (once each while one teller is in place), and the save leaves it. Every save of an
// existing file is a rewrite in place here, as another user's would be.
TEST_P(SafeWriterTest, ACopyLeftByAnUnfinishedSaveIsNamedThenAndAtTheNextReadAndSave) {
  platform::SafeFile::UseRewriteInPlace(true);
  const std::string old(3000, 'o');
  const std::string kLongName = std::string(250, 'n') + ".lst";
  const std::string kLongCopy = std::string(228, 'n') + "~";  // the start of its copy's name
  struct Case {
    const char* name;
    std::string file;
    rlim_t limit;   // writes past it fail (0: none)
    bool killed;    // the saver is killed after the copy is kept, the file half rewritten
    const char* failure;  // the reason the failure's message gives
    bool copyKept;
  } const cases[] = {
      {"a full disk during the rewrite", "prog.lst", 4096, false, "File too large", true},
      {"killed during the rewrite", "prog.lst", 0, true, "", true},
      {"a name too long for the copy's ending", kLongName, 4096, false, "File too large", true},
      {"a full disk before the copy is whole: the file is left as it was", "prog.lst", 1024,
       false, "no copy of it could be kept before rewriting it: File too large", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string path = Path(c.file);
    WriteAll(path, old);
    std::string error;
    if (c.killed) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::SafeFile file;
        file.OnStep([&](platform::SafeFile::Step step) {
          if (step != platform::SafeFile::Step::kCopyKept) return;
          std::ofstream(path, std::ios::binary | std::ios::in) << "half";
          ::kill(::getpid(), SIGKILL);
        });
        if (file.Open(path) && file.Write(std::string(5000, 'n'))) file.Commit();
        ::_exit(1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status));
    } else {
      FileSizeLimit limit(c.limit);
      EXPECT_FALSE(platform::WriteFileAtomically(path, std::string(5000, 'n'), &error));
    }
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().string() != path && !IsTemporaryFile(entry.path()))
        copies.push_back(entry.path().string());
    EXPECT_TRUE(NoTemporaryLeft());
    if (!c.copyKept) {
      EXPECT_EQ(error, "Cannot write " + path + ": " + c.failure);
      EXPECT_TRUE(copies.empty());
      EXPECT_EQ(ReadAll(path), old);
      continue;
    }
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = copies.front();
    const std::string copyName = fs::path(copy).filename().string();
    EXPECT_EQ(copyName, c.file == kLongName ? copyName : c.file + ".murgo-bak");
    EXPECT_EQ(copyName.rfind(c.file == kLongName ? kLongCopy : c.file, 0), 0u) << copyName;
    EXPECT_LE(copyName.size(), 255u);
    EXPECT_EQ(ReadAll(copy), old);
    if (!c.killed) {
      EXPECT_EQ(error,
                "Cannot write " + path + ": " + c.failure + "; its old content is kept in " + copy);
    } else {
      EXPECT_EQ(ReadAll(path).substr(0, 4), "half");
    }
    const std::string notice = platform::UnfinishedSaveNotice(path, copy);
    EXPECT_EQ(notice,
              "an earlier save of " + path + " did not finish; its old content is in " + copy);

    // The desktop's message box, once.
    platform::SetLeftCopyTeller({});
    {
      platform::CapturedMessageBoxes boxes;
      std::string bytes, readError;
      ASSERT_TRUE(platform::ReadFileWithin(path, 1 << 20, bytes, readError)) << readError;
      ASSERT_TRUE(platform::ReadFileWithin(path, 1 << 20, bytes, readError)) << readError;
      EXPECT_EQ(NoticesShown(boxes), std::vector<std::string>{notice});
    }
    // The next save tells of it too (here to a teller of its own), and leaves it.
    std::vector<std::string> told;
    platform::SetLeftCopyTeller([&](const std::string& text) { told.push_back(text); });
    EXPECT_TRUE(platform::WriteFileAtomically(path, "saved", &error)) << error;
    EXPECT_EQ(told, std::vector<std::string>{notice});
    EXPECT_EQ(ReadAll(path), "saved");
    EXPECT_EQ(ReadAll(copy), old);
    platform::SetLeftCopyTeller({});
  }
  platform::SafeFile::UseRewriteInPlace(false);
}

// Two rewrites in place of one file, stepped through the writer's steps: the second waits for
// the first one's lock and then writes, or is refused when the lock is not let go in time, as
// it is for a lock another program holds. Each tells the truth, the file holds one whole save,
// and no copy is left or told of.
TEST_P(SafeWriterTest, TwoRewritesInPlaceNeverInterleave) {
  platform::SafeFile::UseRewriteInPlace(true);
  using Step = platform::SafeFile::Step;
  const std::string path = Path("out.lst");
  const std::string longer(100000, 'A'), shorter(70000, 'B');
  const std::string locked =
      "Cannot write " + path +
      ": another save or program has kept it locked for a few seconds; nothing was written";
  std::vector<std::string> told;
  platform::SetLeftCopyTeller([&](const std::string& text) { told.push_back(text); });

  // The second save starts while the first has kept its copy, and gives up at once.
  {
    SCOPED_TRACE("refused while the first holds the lock");
    WriteAll(path, "old");
    platform::SafeFile::SetLockWait(std::chrono::milliseconds(0));
    platform::SafeFile first;
    bool secondWritten = true;
    std::string secondError;
    first.OnStep([&](Step step) {
      if (step != Step::kCopyKept) return;
      secondWritten = platform::WriteFileAtomically(path, shorter, &secondError);
      EXPECT_EQ(ReadAll(path), "old");
    });
    ASSERT_TRUE(first.Open(path) && first.Write(longer));
    EXPECT_TRUE(first.Commit()) << first.Error();
    EXPECT_FALSE(secondWritten);
    EXPECT_EQ(secondError, locked);
    EXPECT_EQ(ReadAll(path), longer);
  }
  // The second save finds the lock taken, the first goes on, and the second writes after it.
  {
    SCOPED_TRACE("the second waits for the first");
    WriteAll(path, "old");
    platform::SafeFile::SetLockWait(std::chrono::seconds(5));
    std::promise<void> secondWaits;
    std::promise<void> firstHasCopy;
    bool firstWritten = false;
    std::string firstError;
    std::thread firstSave([&] {
      platform::SafeFile first;
      first.OnStep([&](Step step) {
        if (step != Step::kCopyKept) return;
        firstHasCopy.set_value();
        secondWaits.get_future().wait();
      });
      firstWritten = first.Open(path) && first.Write(longer) && first.Commit();
      firstError = first.Error();
    });
    firstHasCopy.get_future().wait();
    platform::SafeFile second;
    bool waited = false;
    second.OnStep([&](Step step) {
      if (step != Step::kWaitingForLock || waited) return;
      waited = true;
      secondWaits.set_value();
    });
    ASSERT_TRUE(second.Open(path) && second.Write(shorter));
    EXPECT_TRUE(second.Commit()) << second.Error();
    firstSave.join();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(firstWritten) << firstError;
    EXPECT_EQ(ReadAll(path), shorter);
  }
  // Another program's lock: the save is refused, it does not hang.
  {
    SCOPED_TRACE("a lock another program holds");
    WriteAll(path, "old");
    platform::SafeFile::SetLockWait(std::chrono::milliseconds(0));
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(path, shorter, &error));
    EXPECT_EQ(error, locked);
    ::close(other);
    EXPECT_EQ(ReadAll(path), "old");
  }
  EXPECT_EQ(CopiesIn(dir_), 0);
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_TRUE(NoTemporaryLeft());
  platform::SafeFile::SetLockWait(std::chrono::seconds(5));
  platform::SetLeftCopyTeller({});
  platform::SafeFile::UseRewriteInPlace(false);
}

}  // namespace

#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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

class SafeWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("murgo_safewrite_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // No temporary file of any save is left in the folder.
  bool NoTemporaryLeft() const {
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().string().find(".murgo-tmp") != std::string::npos) return false;
    return true;
  }

  fs::path dir_;
};

// One case of the table: a set-up of the folder, the file saved, and what must hold after.
struct WriterCase {
  const char* name;
  std::function<void(const fs::path& dir)> prepare;
  const char* saved;  // the file name given to the writer
  bool written;
  const char* errorPart;  // part of the message on failure
  std::function<void(const fs::path& dir)> check;
};

TEST_F(SafeWriterTest, EachKindOfTargetIsWrittenOrRefusedAsItMustBe) {
  const std::string kNew = "new bytes\n";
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
       "group.IO", true, "",
       [&](const fs::path& d) { EXPECT_EQ(ModeOf(d / "group.IO"), 0640u); }},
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
      {"a stale temporary file of an interrupted save",
       [](const fs::path& d) {
         WriteAll(d / "lab.rtf", "old");
         WriteAll(d / "lab.rtf.murgo-tmp", "half of an old sa");
       },
       "lab.rtf", true, "", [&](const fs::path& d) { EXPECT_EQ(ReadAll(d / "lab.rtf"), kNew); }},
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

// The file size limit stands for a full disk: writes past it fail with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SafeWriterTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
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

TEST_F(SafeWriterTest, AProgramKilledDuringASaveLeavesTheOldFileAndTheNextSaveCleansUp) {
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
  EXPECT_TRUE(fs::exists(dir_ / "lab3.rtf.murgo-tmp"));  // what the killed save left

  ASSERT_TRUE(platform::WriteFileAtomically(Path("lab3.rtf"), "saved again"));
  EXPECT_EQ(ReadAll(dir_ / "lab3.rtf"), "saved again");
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_F(SafeWriterTest, ACancelledOrAbandonedSaveChangesNothing) {
  WriteAll(dir_ / "keep.PLT", "old");
  {
    platform::SafeFile file;
    ASSERT_TRUE(file.Open(Path("keep.PLT")));
    file.Write("new");
    EXPECT_TRUE(fs::exists(dir_ / "keep.PLT.murgo-tmp"));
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

TEST_F(SafeWriterTest, LargeWritesPassTheBufferWhole) {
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

TEST_F(SafeWriterTest, SameFileSeesThroughLinks) {
  WriteAll(dir_ / "prog.asm", "x");
  fs::create_symlink("prog.asm", dir_ / "alias.asm");
  fs::create_hard_link(dir_ / "prog.asm", dir_ / "hard.asm");
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"), Path("alias.asm")));
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"), Path("hard.asm")));
  EXPECT_TRUE(platform::IsSameFile(Path("prog.asm"), Path("./../" + dir_.filename().string() +
                                                           "/prog.asm")));
  EXPECT_FALSE(platform::IsSameFile(Path("prog.asm"), Path("prog.s19")));
  EXPECT_EQ(platform::SaveTargetOf(Path("alias.asm")), Path("prog.asm"));
}

}  // namespace

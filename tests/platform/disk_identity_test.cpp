// The changed-on-disk check where the file's time cannot tell a change: the window also compares
// the content it read or wrote. The recorded time is set on the file and the clock is the test's.
#include "platform/disk_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace {

using Clock = std::chrono::system_clock;

// Sets the file's modification time to seconds and nanoseconds since the epoch.
void SetModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Another program rewrites the file in place with as many bytes and puts its time back.
void ChangeKeepingSizeAndTime(const std::string& path, const std::string& bytes) {
  const std::optional<platform::DiskIdentity> before = platform::DiskIdentityOf(path);
  ASSERT_TRUE(before);
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  SetModified(path, before->seconds, before->nanoseconds);
  ASSERT_EQ(platform::DiskIdentityOf(path), before) << "device, inode, size and time kept";
}

class DiskIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("murgo_disk_identity_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    platform::SetClockHook({});
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// The window saved the file (or read it) at the recorded time; another program then changes it
// without moving its size or time. Content is compared only where the time may hide the change.
TEST_F(DiskIdentityTest, ASameSizeSameTimeChangeIsCaughtWhereTheTimeCannotTellIt) {
  struct Case {
    const char* name;
    std::int64_t nanoseconds;      // of the recorded time
    Clock::duration nowAfter;      // now, as the window takes the file, after the recorded time
    bool bytesHeld;                // the window holds what it wrote; otherwise the file is read
    bool caught;
  };
  using std::chrono::hours;
  using std::chrono::milliseconds;
  const Case cases[] = {
      {"whole seconds (ext3, FAT)", 0, hours(1), true, true},
      {"whole seconds, read again", 0, hours(1), false, true},
      {"fine, within two seconds of now", 250'000'000, milliseconds(1), true, true},
      {"fine, after now (a server's clock ahead)", 250'000'000, -hours(1), true, true},
      {"fine and long past: trusted, not read", 250'000'000, hours(1), true, false},
  };
  constexpr std::int64_t kRecorded = 1'700'000'000;  // seconds since the epoch
  const std::string path = (dir_ / "lab1.asm").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string saved = "        ldaa #1\n";
    ASSERT_TRUE(platform::WriteFileAtomically(path, saved));
    SetModified(path, kRecorded, c.nanoseconds);
    if (platform::DiskIdentityOf(path)->nanoseconds != c.nanoseconds)
      GTEST_SKIP() << "the temporary folder's file system keeps no fraction of a second";
    const Clock::time_point now = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::seconds(kRecorded) +
                                      std::chrono::nanoseconds(c.nanoseconds))) +
                                  c.nowAfter;
    platform::SetClockHook([now] { return now; });
    platform::KnownFiles known;
    if (c.bytesHeld) {
      known.Remember(path, saved);
    } else {
      known.Remember(path);
    }
    // The window's own save: nothing asked.
    platform::CapturedMessageBoxes boxes;
    EXPECT_TRUE(known.MayReplace(path));
    EXPECT_TRUE(boxes.shown.empty());

    ChangeKeepingSizeAndTime(path, "        ldaa #2\n");
    boxes.answers = {platform::kIdNo};
    EXPECT_EQ(known.MayReplace(path), !c.caught);
    ASSERT_EQ(boxes.shown.size(), c.caught ? 1u : 0u);
    if (c.caught) {
      EXPECT_EQ(boxes.shown[0].text, platform::ChangedOnDiskQuestion(path));
    }
  }
}

}  // namespace

// The desktop started in a folder that every user may write (as /tmp): the log and listing
// files it empties at start-up are not followed through another user's link planted there, nor
// written when another user put plain files there under their names, and the user is told
// which link was refused or which file was left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "iodevices/io_doc.h"
#include "platform/atomic_file.h"
#include "tests/app/support/app_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kStranger = 65534;  // nobody

class SharedFolderStartTest : public AppFixture {
 protected:
  // A file of the user's beside the shared folder, and another user's links to it in the folder.
  bool PlantLinks() {
    fs::create_directories(dir_ / "private");
    std::ofstream(dir_ / "private" / "work.rtf", std::ios::binary) << "the user's work";
    for (const char* name : {"TheLog.RTF", "TheList.RTF", "TheCRT.RTF"}) {
      fs::create_symlink("private/work.rtf", dir_ / name);
      if (::lchown((dir_ / name).c_str(), kStranger, kStranger) != 0) return false;
    }
    return ::chmod(dir_.c_str(), 01777) == 0;
  }
  std::string Refusal(const std::string& name) const {
    return "the link " + (dir_ / name).string() +
           " is in a folder shared by all users and belongs to another user; it is not followed";
  }
};

TEST_F(SharedFolderStartTest, AnotherUsersLinksToTheOutputFilesAreNotFollowed) {
  if (!PlantLinks()) GTEST_SKIP() << "giving a link to another user needs root; not run as root";
  Start();
  EXPECT_EQ(ReadFile(dir_ / "private" / "work.rtf"), "the user's work");
  // The windows' opens that follow the emptying say which link they refused.
  int told = 0;
  for (const auto& shown : boxes_->shown)
    for (const char* name : {"TheLog.RTF", "TheList.RTF"})
      told += shown.text.find(Refusal(name)) != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 2);
  // The terminal's file, emptied when an I/O device file opens its window.
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomically(kTerminalFileName, "", &error));
  EXPECT_EQ(error, std::string("Cannot write ") + kTerminalFileName + ": " + Refusal("TheCRT.RTF"));
  CIODoc::CreateCrtFile();
  EXPECT_EQ(ReadFile(dir_ / "private" / "work.rtf"), "the user's work");
  Exit();
  EXPECT_EQ(ReadFile(dir_ / "private" / "work.rtf"), "the user's work");
  EXPECT_TRUE(fs::is_symlink(dir_ / "TheLog.RTF"));
}

// Another user's plain files under the output files' names: none is written or replaced, the
// program starts, and it says once for each which file it left alone.
TEST_F(SharedFolderStartTest, AnotherUsersFilesUnderTheOutputFileNamesAreLeftAlone) {
  const char* const names[] = {"TheLog.RTF", "TheList.RTF", "TheCRT.RTF"};
  for (const char* name : names) {
    std::ofstream(dir_ / name, std::ios::binary) << "planted";
    if (::chown((dir_ / name).c_str(), kStranger, kStranger) != 0)
      GTEST_SKIP() << "giving a file to another user needs root; not run as root";
    ::chmod((dir_ / name).c_str(), 0666);
  }
  ASSERT_EQ(::chmod(dir_.c_str(), 01777), 0);
  Start();
  // The terminal's file, emptied each time an I/O device file opens its window.
  CIODoc::CreateCrtFile();
  CIODoc::CreateCrtFile();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string told = std::string("Cannot write ") + name + ": the file " +
                             (dir_ / name).string() +
                             " is in a folder shared by all users and belongs to another user; "
                             "it is left alone";
    int times = 0;
    for (const auto& shown : boxes_->shown) times += shown.text == told ? 1 : 0;
    EXPECT_EQ(times, 1);
    EXPECT_EQ(ReadFile(dir_ / name), "planted");
  }
  EXPECT_NE(app_->MainFrame(), nullptr);
  Exit();
  for (const char* name : names) {
    struct stat status {};
    ASSERT_EQ(::stat((dir_ / name).c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kStranger);
    EXPECT_EQ(ReadFile(dir_ / name), "planted");
  }
}

}  // namespace

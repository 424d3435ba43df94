// The documents' save: the safe writer, and on failure the one message with the file's kind.
#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/message_box.h"

namespace {

// Reads in binary mode so that zero bytes and line ends compare exactly as written. A file that
// cannot be opened gives an empty string, so its absence shows as a mismatch with the expected
// bytes.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    dir_ =
        std::filesystem::temp_directory_path() / ("murgo_save_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SaveFileTest, WritesTheBytesWithoutAWord) {
  platform::CapturedMessageBoxes boxes;
  const std::string path = (dir_ / "lab1.UC").string();
  // The explicit length 3 matters: the second byte is zero, and a length taken from the C string
  // would stop after one byte.
  EXPECT_TRUE(platform::SaveFileOrSay(path, std::string_view("\x01\x00\x02", 3), "microcomputer"));
  EXPECT_EQ(Contents(path), std::string("\x01\x00\x02", 3));
  EXPECT_TRUE(boxes.shown.empty());
}

// Each document names its own kind in the one message.
TEST_F(SaveFileTest, AFailedSaveNamesTheKindAndThePath) {
  for (const char* kind : {"microcomputer", "I/O device", "plot", "oscilloscope", "stack"}) {
    platform::CapturedMessageBoxes boxes;
    // The folder "missing" is not created, so the writer cannot put a file there.
    const std::string path = (dir_ / "missing" / "lab1.x").string();
    EXPECT_FALSE(platform::SaveFileOrSay(path, "bytes", kind));
    ASSERT_EQ(boxes.shown.size(), 1u) << kind;
    const std::string expected = std::string("Cannot save the ") + kind + " file " + path + ".\n";
    // Compares just the fixed beginning, because the reason after it comes from the system.
    EXPECT_EQ(boxes.shown[0].text.substr(0, expected.size()), expected);
    EXPECT_GT(boxes.shown[0].text.size(), expected.size()) << "the writer's reason follows";
    EXPECT_EQ(boxes.shown[0].style, platform::kMbOk | platform::kMbIconExclamation);
  }
}

}  // namespace

/*
 * Checks that FindCompanionFile finds a file by exact base name and case-insensitive extension,
 * and that the letter case helpers touch ASCII only. The file tests work in a scratch folder that
 * the fixture creates and removes.
 */
#include "platform/companion_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/letter_case.h"

namespace {

namespace fs = std::filesystem;

class CompanionFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::path(testing::TempDir()) / ("companion_file_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  // The trailing dot belongs to the base, so the extension is passed without one.
  std::string Base(const std::string& stem) const { return (dir_ / stem).string() + "."; }

  fs::path dir_;
};

// The extension matches in any letter case; the base name keeps its own.
TEST_F(CompanionFileTest, FindsTheExtensionInAnyCaseButNeverAnotherBaseName) {
  struct Case {
    const char* onDisk;
    const char* stem;
    const char* extension;
    const char* found;  // file name found, "" for none
  };
  const Case cases[] = {
      {"Lab1.UC", "Lab1", "UC", "Lab1.UC"},
      {"Lab1.uc", "Lab1", "UC", "Lab1.uc"},
      {"Lab1.Uc", "Lab1", "UC", "Lab1.Uc"},
      {"Lab1.stk", "Lab1", "STK", "Lab1.stk"},
      {"LAB1.UC", "Lab1", "UC", ""},
      {"lab1.uc", "Lab1", "UC", ""},
      {"Lab1.UCX", "Lab1", "UC", ""},
      {"Lab1.UC", "Lab1", "IO", ""},
      {"my prog.Rtf", "my prog", "RTF", "my prog.Rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onDisk);
    // Empties the folder again for each row. Otherwise Lab1.UC from the first row would still be
    // there and be found in the "LAB1.UC" row, which expects nothing.
    SetUp();
    Touch(c.onDisk);
    const std::string found = platform::FindCompanionFile(Base(c.stem), c.extension);
    EXPECT_EQ(found, *c.found ? (dir_ / c.found).string() : std::string());
  }
}

TEST_F(CompanionFileTest, AFolderOfThatNameIsNoCompanion) {
  fs::create_directories(dir_ / "prog.uc");
  EXPECT_EQ(platform::FindCompanionFile(Base("prog"), "UC"), "");
}

TEST(LetterCase, ChangesAsciiLettersOnly) {
  EXPECT_EQ(platform::LowerCase("Lab1.UC-ä"), "lab1.uc-ä");
  EXPECT_EQ(platform::UpperCase("lab1.uc_x"), "LAB1.UC_X");
}

}  // namespace

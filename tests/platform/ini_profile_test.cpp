/*
 * Checks reading, changing and saving settings in the Windows INI format. Most tests start from a
 * sample text parsed by the fixture, or parse a small text of their own, then query or write
 * values and compare the whole output text. This shows both that a change arrives and that the
 * lines around it keep their bytes. The file tests work in a temporary directory that the fixture
 * makes and removes.
 */
#include "platform/ini_profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::IniProfile;

// As Windows writes it: CRLF, comments, blank lines, spaces in section names, mixed case,
// backslashes, commas and quotes in values, blanks around "=".
const std::string kWindowsFile =
    "; Murgo settings\r\n"
    "[Editor colors and effects]\r\n"
    "Normal text color=0\r\n"
    "Comment text color=32768\r\n"
    "Comment text effects=0\r\n"
    "\r\n"
    "[Recent File List]\r\n"
    "File1=C:\\Murgo\\Examples\\Blink 9S12.asm\r\n"
    "File2=\\\\server\\share\\x.asm\r\n"
    "\r\n"
    "  [ Options ]  \r\n"
    "Path = C:\\Program Files\\Murgo\\ , more  \r\n"
    "Quoted=\"a, b\"\r\n"
    "this line has no equals sign\r\n"
    "MixedCase=Yes\r\n"
    "; kept comment\r\n";

// Binary mode keeps CRLF as it is on disk, so the comparison sees the real line ends. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the text is on file before
// the caller goes on.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class IniProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not share a directory.
    directory = std::filesystem::temp_directory_path() /
                ("murgo_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory);
    // The profile gets its text from memory and is tied to no file, so saving it needs an explicit
    // path.
    profile.Parse(kWindowsFile);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  std::filesystem::path directory;
  IniProfile profile;
};

TEST_F(IniProfileTest, UntouchedFileIsWrittenBackByteForByte) {
  EXPECT_EQ(profile.ToText(), kWindowsFile);
}

TEST_F(IniProfileTest, ReadsValuesRawWhateverTheCase) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // Section and key names match in any case and without the blanks around them. Values lose their
  // outer blanks but keep quotes, commas and backslashes. A line without "=" and a comment are not
  // keys.
  const Case cases[] = {
      {"Editor colors and effects", "Comment text color", "32768"},
      {"EDITOR COLORS AND EFFECTS", "comment TEXT color", "32768"},
      {"Recent File List", "File1", "C:\\Murgo\\Examples\\Blink 9S12.asm"},
      {"recent file list", "file2", "\\\\server\\share\\x.asm"},
      {"Options", "path", "C:\\Program Files\\Murgo\\ , more"},
      {"options", "QUOTED", "\"a, b\""},
      {"Options", "mixedcase", "Yes"},
      {"Options", "this line has no equals sign", "(default)"},
      {"Options", "; kept comment", "(default)"},
      {"Options", "Normal text color", "(default)"},  // another section's key
      {"Missing", "File1", "(default)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(profile.GetProfileString(c.section, c.key, "(default)"), c.expected)
        << c.section << "/" << c.key;
  // The default is trimmed at the end as well, just like a value from the file.
  EXPECT_EQ(profile.GetProfileString("Missing", "Key", "trailing blanks  "), "trailing blanks");
}

TEST_F(IniProfileTest, RewriteChangesOnlyWhatWasWritten) {
  // The names differ from the file's only in case, so the existing line must be changed and no
  // second one added.
  ASSERT_TRUE(profile.WriteProfileInt("editor colors and effects", "COMMENT TEXT COLOR", 255));
  ASSERT_TRUE(profile.WriteProfileString("Recent File List", "File3", "D:\\a,b\\c.asm"));
  ASSERT_TRUE(profile.WriteProfileString("Options", "Quoted", "\"a, b\""));  // same value
  // This section does not exist yet and goes to the end of the text. "New", written after it,
  // still lands in Options, behind that section's last key and before its closing comment.
  ASSERT_TRUE(profile.WriteProfileInt("Run Mode", "Number of lines dumped", 20));
  ASSERT_TRUE(profile.WriteProfileString("Options", "New", "x"));
  EXPECT_EQ(profile.ToText(),
            "; Murgo settings\r\n"
            "[Editor colors and effects]\r\n"
            "Normal text color=0\r\n"
            "Comment text color=255\r\n"  // the key keeps the file's spelling
            "Comment text effects=0\r\n"
            "\r\n"
            "[Recent File List]\r\n"
            "File1=C:\\Murgo\\Examples\\Blink 9S12.asm\r\n"
            "File2=\\\\server\\share\\x.asm\r\n"
            "File3=D:\\a,b\\c.asm\r\n"  // after the last key, before the blank line
            "\r\n"
            "  [ Options ]  \r\n"
            "Path = C:\\Program Files\\Murgo\\ , more  \r\n"
            "Quoted=\"a, b\"\r\n"
            "this line has no equals sign\r\n"
            "MixedCase=Yes\r\n"
            "New=x\r\n"
            "; kept comment\r\n"
            "[Run Mode]\r\n"
            "Number of lines dumped=20\r\n");
}

TEST_F(IniProfileTest, SaveAndLoadThroughAFile) {
  const std::filesystem::path path = directory / "Murgo.ini";
  WriteFile(path, kWindowsFile);
  IniProfile loaded(path);
  EXPECT_EQ(loaded.Path(), path);
  EXPECT_EQ(loaded.GetProfileInt("Editor colors and effects", "Comment text color", -1), 32768);
  // The new value has seven digits where the old one had five, so the rest of the file has to
  // move.
  ASSERT_TRUE(loaded.WriteProfileInt("Editor colors and effects", "Comment text color", 8421504));
  ASSERT_TRUE(loaded.Save());
  std::string expected = kWindowsFile;
  // The first "32768" in the sample is this key's value, so the search finds the right place.
  expected.replace(expected.find("32768"), 5, "8421504");
  EXPECT_EQ(ReadFile(path), expected);
  // Save must not leave a file of this name beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(directory / "Murgo.ini.new~"));
}

TEST_F(IniProfileTest, MissingFileIsAnEmptyProfileThatSaveCreates) {
  const std::filesystem::path path = directory / "new.ini";
  IniProfile fresh;
  // Load reports failure but still remembers the path, which is why Save without an argument can
  // create the file below.
  EXPECT_FALSE(fresh.Load(path));
  EXPECT_FALSE(fresh.LastError().empty());
  EXPECT_EQ(fresh.GetProfileInt("Any", "Key", 7), 7);
  ASSERT_TRUE(fresh.WriteProfileString("Settings", "Name", "value"));
  ASSERT_TRUE(fresh.Save());
  EXPECT_EQ(ReadFile(path), "[Settings]\r\nName=value\r\n");
}

TEST_F(IniProfileTest, SaveIntoAMissingDirectoryFailsAndSaysSo) {
  EXPECT_FALSE(profile.Save(directory / "no such dir" / "x.ini"));
  EXPECT_NE(profile.LastError().find("x.ini"), std::string::npos);
  // A profile that was given no path has nowhere to save to, so Save must return false.
  IniProfile unbound;
  EXPECT_FALSE(unbound.Save());
}

TEST_F(IniProfileTest, AnyLineEndIsReadAndCrlfWritten) {
  IniProfile mixed;
  // A lone LF, a lone CR and a CRLF pair each end one line. So "\r\n\n" ends y=2 and adds one
  // blank line, not two. The last line has no end and gets one when written.
  mixed.Parse("[A]\nx=1\ry=2\r\n\n[B]\rz=3");
  EXPECT_EQ(mixed.GetProfileString("A", "y"), "2");
  EXPECT_EQ(mixed.GetProfileString("B", "z"), "3");
  EXPECT_EQ(mixed.ToText(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
}

TEST_F(IniProfileTest, FirstOfTwoEqualSectionsOrKeysWins) {
  IniProfile twice;
  // Both k and K in [S], and the second [s], name the same key. Reading and writing must agree on
  // the first, or a value just written would not be read back.
  twice.Parse("[S]\r\nk=first\r\nK=second\r\n[s]\r\nk=third\r\n");
  EXPECT_EQ(twice.GetProfileString("S", "k"), "first");
  ASSERT_TRUE(twice.WriteProfileString("S", "K", "new"));
  EXPECT_EQ(twice.ToText(), "[S]\r\nk=new\r\nK=second\r\n[s]\r\nk=third\r\n");
}

TEST_F(IniProfileTest, KeysBeforeTheFirstSectionBelongToNone) {
  IniProfile preamble;
  preamble.Parse("k=loose\r\n[S]\r\n");
  EXPECT_EQ(preamble.GetProfileString("S", "k", "none"), "none");
  // An empty section name must not reach the loose key either.
  EXPECT_EQ(preamble.GetProfileString("", "k", "none"), "none");
}

TEST_F(IniProfileTest, Utf8MarkIsKept) {
  IniProfile marked;
  // The mark stands before the bracket; if it counted as part of the line, [S] would not be seen
  // as a section.
  marked.Parse("\xEF\xBB\xBF[S]\r\nk=v\r\n");
  EXPECT_EQ(marked.GetProfileString("S", "k"), "v");
  EXPECT_EQ(marked.ToText(), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

TEST_F(IniProfileTest, GetProfileIntReadsAsWindows) {
  struct Case {
    const char* value;  // nullptr: key missing
    int expected;
  };
  // Digits are taken modulo 2^32 and then read as signed. 4294967295 is 2^32 - 1 and gives -1.
  // 10^20 leaves 1661992960, so twenty nines give one less. Negating 2^31 gives 2^31 again, so
  // both signs end at INT_MIN.
  const Case cases[] = {
      {nullptr, 42},   // missing: the default
      {"", 42},        // empty: the default
      {"123", 123},    //
      {"  77  ", 77},  // blanks around the value are not part of it
      {"-5", -5},      //
      {"+7", 7},       //
      {"12abc", 12},   // leading digits only
      {"abc", 0},      // no digits: zero, not the default
      {"- 5", 0},      //
      {"--5", 0},      //
      {"0x1F", 31},    // run-time prefixes
      {"0XfF", 255},   //
      {"0o17", 15},    //
      {"0b101", 5},    //
      {"0x", 0},       //
      {"08", 8},       // a leading zero is not octal
      {"16711680", 16711680},
      {"4294967295", -1},                    // wraps as an unsigned 32-bit value
      {"2147483648", INT_MIN},               //
      {"-2147483648", INT_MIN},              //
      {"99999999999999999999", 1661992959},  // wraps, never overflows
  };
  for (const Case& c : cases) {
    IniProfile p;
    // A null value leaves the key unwritten, which differs from writing an empty one, though both
    // give the default. The profile is new for each case, so no value carries over.
    if (c.value) p.WriteProfileString("S", "k", c.value);
    EXPECT_EQ(p.GetProfileInt("S", "k", 42), c.expected) << (c.value ? c.value : "(missing)");
  }
}

TEST_F(IniProfileTest, WriteProfileIntRoundTrips) {
  // The default of 3 is not among the values, so a key that was not found would show. INT_MIN and
  // INT_MAX cover both ends of the range.
  for (int value : {0, 1, -1, 8421504, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(profile.WriteProfileInt("Numbers", "n", value));
    EXPECT_EQ(profile.GetProfileInt("Numbers", "n", 3), value);
  }
}

TEST_F(IniProfileTest, NamesThatCannotBeWrittenAreRefused) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Written out, these would read back as something else: "]" ends a section name early, "="
  // splits a key, a leading "[" or ";" makes a header or comment, and a line break starts a new
  // line, so "v\r\nx=y" would add a key x.
  const Case cases[] = {
      {"", "k", "v"},    {"  ", "k", "v"},       {"a]b", "k", "v"}, {"a\nb", "k", "v"},
      {"S", "", "v"},    {"S", "k=x", "v"},      {"S", "[k]", "v"}, {"S", ";k", "v"},
      {"S", "k\r", "v"}, {"S", "k", "v\r\nx=y"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(profile.WriteProfileString(c.section, c.key, c.value)) << c.section << c.key;
    // A refused write must change nothing, not even add the section.
    EXPECT_EQ(profile.ToText(), kWindowsFile) << c.section << c.key;
  }
}

TEST_F(IniProfileTest, DeleteSection) {
  EXPECT_TRUE(profile.DeleteSection("recent file list"));
  // The first call removed the section, so the second finds none and returns false.
  EXPECT_FALSE(profile.DeleteSection("recent file list"));
  EXPECT_EQ(profile.ToText().find("File1"), std::string::npos);
  EXPECT_NE(profile.ToText().find("[ Options ]"), std::string::npos);
}

}  // namespace

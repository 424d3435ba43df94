// The engine knows no window: no file of engine/ includes a rich-text, rich-edit, character
// format, document or widget header. It reaches the windows through engine/engine_output.h only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// MURGO_TEST_DATA is <source>/tests/engine/data.
const fs::path kEngineDir =
    fs::path(MURGO_TEST_DATA).parent_path().parent_path().parent_path() / "engine";

// An include line that names a header of the window side.
bool IsWindowInclude(const std::string& line) {
  // Group 1 captures the header name between the quotes or angle brackets. The anchor at the line
  // start keeps out comments that merely mention a header.
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  // Searched anywhere in the captured name, so QText covers both QTextDocument and QTextBlock. The
  // slash in output/ matters: engine/engine_output.h has no such part and stays allowed.
  static const std::regex kWindowHeader(
      R"(rich_text|rich_edit|char_format|platform/document|platform/doc_template|platform/widgets/|output/|app/|iodevices/|QText|QWidget|QtWidgets)");
  std::smatch match;
  // The second search may run only after the first has succeeded, because match[1] is filled by
  // it.
  return std::regex_search(line, match, kInclude) &&
         std::regex_search(match[1].str(), kWindowHeader);
}

TEST(EngineIncludeRule, TheRuleRecognisesWindowHeaders) {
  struct Case {
    const char* line;
    bool window;
  };
  const Case cases[] = {
      {"#include \"platform/rich_edit_view.h\"", true},
      {"#include \"platform/rich_text.h\"", true},
      {"#include \"platform/char_format.h\"", true},
      {"#include \"platform/document.h\"", true},
      {"#include <QTextDocument>", true},
      {"#include <QTextBlock>", true},
      {"#include \"output/window_roles.h\"", true},
      {"  #  include <QWidget>", true},
      {"#include \"platform/color_ref.h\"", false},
      {"#include \"engine/engine_output.h\"", false},
      {"#include <string_view>", false},
      {"// a comment naming platform/document.h", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWindowInclude(c.line), c.window) << c.line;
}

TEST(EngineIncludeRule, NoEngineFileIncludesAWindowHeader) {
  // Must come before the walk, since the directory iterator throws when the path does not exist.
  ASSERT_TRUE(fs::is_directory(kEngineDir)) << kEngineDir;
  std::size_t files = 0;
  std::vector<std::string> offending;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kEngineDir)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    // Counts from 1 so that an entry reads as file name, line number and text.
    for (int number = 1; std::getline(in, line); ++number) {
      if (IsWindowInclude(line))
        offending.push_back(entry.path().filename().string() + ":" + std::to_string(number) +
                            ": " + line);
    }
  }
  // A walk that read few or no files would also find no offenders, so a minimum number of files
  // guards against an empty pass.
  EXPECT_GT(files, 50u);
  // Comparing with an empty vector, instead of asking for its size, prints the offending lines
  // when the test fails.
  EXPECT_EQ(offending, std::vector<std::string>{});
}

}  // namespace

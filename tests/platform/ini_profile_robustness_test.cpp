// Random bytes through the profile reader and writer: nothing crashes, a rewrite is stable and
// what is written reads back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ini_profile.h"

namespace {

// Mostly the characters that mean something to the reader, so that the parser's paths are hit.
std::string RandomText(std::mt19937& random, std::size_t maxLength) {
  static constexpr char kChars[] = "[]=; \t\r\nabcAB01x-+\\\"\xEF\xBB\xBF\x00\xFF";
  static const std::string kAlphabet(kChars, sizeof kChars - 1);  // with the NUL
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<int> coin(0, 3);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string text(length(random), '\0');
  for (char& c : text)
    c = coin(random) == 0 ? static_cast<char>(anyByte(random)) : kAlphabet[pick(random)];
  return text;
}

TEST(IniProfileRobustness, RandomBytesNeverBreakTheProfile) {
  std::mt19937 random(20240611);
  int writes = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string input = RandomText(random, 200);
    platform::IniProfile profile;
    profile.Parse(input);
    const std::string text = profile.ToText();

    platform::IniProfile again;
    again.Parse(text);
    ASSERT_EQ(again.ToText(), text) << "round " << round;

    for (int query = 0; query < 4; ++query) {
      const std::string section = RandomText(random, 6);
      const std::string key = RandomText(random, 6);
      const std::string value = RandomText(random, 10);
      profile.GetProfileString(section, key, "d");
      profile.GetProfileInt(section, key, 1);
      if (profile.WriteProfileString(section, key, value)) {
        ++writes;
        // Blanks around a value are not part of it, as Windows reads it.
        platform::IniProfile check;
        check.Parse(profile.ToText());
        std::string trimmed = value;
        trimmed.erase(0, trimmed.find_first_not_of(" \t\v\f"));
        trimmed.erase(trimmed.find_last_not_of(" \t\v\f") + 1);
        ASSERT_EQ(check.GetProfileString(section, key, "missing"), trimmed) << "round " << round;
      }
      if (query == 3) profile.DeleteSection(section);
    }
  }
  EXPECT_GT(writes, 1000);  // the write path was exercised, not only refused
}

}  // namespace

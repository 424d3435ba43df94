#include "platform/program_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramText, DecodesUtf8AndWindows1252Bytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"ascii", "LDAA #$12", u"LDAA #$12"},
      {"markers in UTF-8", "\u00BB\u00AB\u00A7", u"\u00BB\u00AB\u00A7"},
      {"markers as single bytes", "\xBB\xAB\xA7", u"\u00BB\u00AB\u00A7"},
      {"code page high half", "\x80\x99\x81", u"\u20AC\u2122\u0081"},
      {"line ends", "a\r\nb\nc\rd", u"a\u2029b\u2029c\u2029d"},
      {"CR CR LF is two breaks", "\r\r\n", u"\u2029\u2029"},
      {"overlong slash is two bytes", "\xC0\xAF", u"\u00C0\u00AF"},
      {"cut sequence", "\xE2\x82", u"\u00E2\u201A"},
      {"surrogate is not UTF-8", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
      {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"empty", "", u""},
      {"ascii lines", "ab\ncd\n", u"ab\u2029cd\u2029"},
      {"ascii then UTF-8", "ab\n\xC3\xA9\n", u"ab\u2029\u00E9\u2029"},
  };
  for (const Case& c : cases) {
    const QString expected = QString::fromStdU16String(c.expected);
    EXPECT_EQ(platform::FromProgramText(c.bytes), expected) << c.name;
    // Appended to a text, each piece converts on its own ("\r" ending one is a break of its own).
    QString appended = QString::fromStdU16String(u"before\r");
    platform::AppendProgramText(appended, c.bytes);
    EXPECT_EQ(appended, QString::fromStdU16String(u"before\r") + expected) << c.name;
  }
}

// A file is one encoding as a whole: UTF-8 when all of it is valid UTF-8, else a byte that is no
// UTF-8 makes every byte Windows-1252.
TEST(ProgramText, ReadsAFileInOneEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"UTF-8", "da\xC3\x9F\xE2\x80\x9C\r\n", u"da\u00DF\u201C\u2029"},
      {"Windows-1252 bytes that look like UTF-8", "da\xDF\x93 \xE9", u"da\u00DF\u201C \u00E9"},
      {"byte order mark", "\xEF\xBB\xBF* a\n", u"* a\u2029"},
      {"byte order mark not at the start", "a\xEF\xBB\xBF", u"a\uFEFF"},
      {"byte order mark then Windows-1252", "\xEF\xBB\xBF\xDF\x93\xFC", u"\u00DF\u201C\u00FC"},
      // Alone, $DF $93 is valid UTF-8: it reads as U+07D3, whatever it was written as.
      {"Windows-1252 that is valid UTF-8", "\xDF\x93", u"\u07D3"},
      {"UTF-8 of longer characters Windows-1252 lacks", "\xE2\x86\x92\xF0\x9F\x98\x80",
       u"\u2192\U0001F600"},
      {"UTF-8 of a two-byte character Windows-1252 lacks", "\xCE\xB1", u"\u03B1"},
      {"ascii", "ab\ncd", u"ab\u2029cd"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FromProgramFile(c.bytes), QString::fromStdU16String(c.expected)) << c.name;
  }
}

TEST(ProgramText, WritesUtf8WithNewlines) {
  EXPECT_EQ(platform::ToProgramText(QString::fromStdU16String(u"x\u2029\u00BB")), "x\n\u00BB");
  EXPECT_EQ(platform::ToProgramText(QString::fromStdU16String(u"ab\u2029c\u2029")), "ab\nc\n");
  EXPECT_EQ(platform::ToProgramText(QString()), "");
}

}  // namespace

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

TEST(ProgramText, WritesUtf8WithNewlines) {
  EXPECT_EQ(platform::ToProgramText(QString::fromStdU16String(u"x\u2029\u00BB")), "x\n\u00BB");
  EXPECT_EQ(platform::ToProgramText(QString::fromStdU16String(u"ab\u2029c\u2029")), "ab\nc\n");
  EXPECT_EQ(platform::ToProgramText(QString()), "");
}

}  // namespace

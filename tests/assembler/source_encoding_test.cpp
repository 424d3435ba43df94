// The one rule a program file is read by, through the real assembler: UTF-8 when the whole file is
// valid UTF-8, else every byte its Windows-1252 character, a byte order mark dropped. Letters of
// any script in a comment show and list as typed and come back unchanged from a save as RTF;
// constants store each character's Windows-1252 code; a Windows-1252 file whose accented bytes
// pass for UTF-8 by chance fails with an error that says how the file was read.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <string>

#include "assembler/assembly_io.h"
#include "assembler/constant_list.h"
#include "assembler/murgo_doc.h"
#include "assembler/symbol_table.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "platform/program_text.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "support/program_fixture.h"

namespace {

using SourceEncodingTest = ProgramTest;

TEST_F(SourceEncodingTest, AFileIsReadInOneEncoding) {
  struct Case {
    const char* name;
    std::string bytes;  // "$0800 <data>\nafter nop" follows the first line
    const char* firstLine;  // as the editor shows it and the listing lists it (UTF-8)
    const char* stored;     // the data's bytes from $0800
    const char* error;      // the report's start, or nothing
  };
  const auto utf8 = [](const char* comment, const char* data) {
    return std::string(comment) + "\n        org  $0800\n" + data + "\nafter   nop\n";
  };
  const auto crlf = [](const char* comment, const char* data) {
    return std::string(comment) + "\r\n        org  $0800\r\n" + data + "\r\nafter   nop\r\n";
  };
  const Case kCases[] = {
      {"Czech", utf8("* Zkou\u0161ka \u010D", "        fcc  /f\u00FCr/"), "* Zkou\u0161ka \u010D",
       "66 FC 72", nullptr},
      {"Russian", utf8("; \u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440",
                       "        fcc  \"\u00E9\""),
       "; \u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", "E9", nullptr},
      {"Greek", utf8("* \u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", "        fcb  '\u00FC'"),
       "* \u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", "FC", nullptr},
      {"Hebrew", utf8("; \u05E9\u05DC\u05D5\u05DD", "        fcb  'a','\u20AC'"),
       "; \u05E9\u05DC\u05D5\u05DD", "61 80", nullptr},
      {"Arabic", utf8("; \u0645\u0631\u062D\u0628\u0627", "        ldaa #'\u00E9'"),
       "; \u0645\u0631\u062D\u0628\u0627", "86 E9", nullptr},
      {"Polish and Hungarian", utf8("* Za\u017C\u00F3\u0142\u0107 \u0151\u0171", "        fcc  /\u00DF\u201C/"),
       "* Za\u017C\u00F3\u0142\u0107 \u0151\u0171", "DF 93", nullptr},
      {"arrow and emoji", utf8("* \u2192 \U0001F600", "        fcc  /\u00E9/"), "* \u2192 \U0001F600",
       "E9", nullptr},
      // A byte that is no UTF-8 ($FC) makes every byte its Windows-1252 character.
      {"Windows-1252", crlf("* Gr\xFC\xDF" "e", "        fcc  /da\xDF\x93/"), "* Gr\u00FC\u00DFe",
       "64 61 DF 93", nullptr},
      {"byte order mark", "\xEF\xBB\xBF" + utf8("* Zkou\u0161ka", "        fcc  /\u00E9/"),
       "* Zkou\u0161ka", "E9", nullptr},
      {"byte order mark then Windows-1252", "\xEF\xBB\xBF" + crlf("* Gr\xFC\xDF" "e", "        fcb  '\xE9'"),
       "* Gr\u00FC\u00DFe", "E9", nullptr},
      // Alone, s-sharp and an opening quote in Windows-1252 ($DF $93) are valid UTF-8 (U+07D3).
      {"Windows-1252 that passes for UTF-8", utf8("* da\xDF\x93", "        fcc  /da\xDF\x93/"),
       "* da\u07D3", "64 61 00",
       "##### \u07D3 (U+07D3) has no Windows-1252 code; the file was read as UTF-8 because all of "
       "it is valid UTF-8 \n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string stored = c.stored;
    const std::uint32_t dataEnd = 0x0800 + static_cast<std::uint32_t>((stored.size() + 1) / 3);

    // As murgo-headless reads the file: its listing lists the line as typed.
    CMurgoDoc doc;
    TextLineSource lines(c.bytes);
    TextSink listing;
    AssemblyIo io{&lines, &listing, nullptr, nullptr, nullptr};
    EXPECT_EQ(AssembleProgram(doc, "", &io), c.error ? 0 : 1) << listing.Text();
    EXPECT_EQ(MemoryHex(0x0800, dataEnd - 1), stored) << listing.Text();
    std::uint32_t after = 0;
    EXPECT_TRUE(LookupSymbol("after", after));
    EXPECT_EQ(after, dataEnd);  // no label moves
    EXPECT_NE(listing.Text().find(std::string(c.firstLine) + "\n"), std::string::npos)
        << listing.Text();
    if (c.error) {
      EXPECT_NE(listing.Text().find(c.error), std::string::npos) << listing.Text();
    } else {
      EXPECT_EQ(listing.Text().find("Windows-1252"), std::string::npos) << listing.Text();
    }

    // As the program window opens it, assembles it, and saves it as NAME.rtf.
    QTextDocument window;
    window.setPlainText(platform::FromProgramFile(c.bytes));
    const std::string shown = platform::ToProgramText(window.toRawText());
    EXPECT_EQ(shown, EditorTextOf(c.bytes));
    EXPECT_EQ(shown.substr(0, shown.find('\n')), c.firstLine);
    EXPECT_EQ(Assemble(shown), c.error ? 0 : 1) << Listing();
    EXPECT_EQ(MemoryHex(0x0800, dataEnd - 1), stored) << Listing();
    QTextDocument reread;
    ASSERT_TRUE(platform::ReadRtf(platform::WriteRtf(window), reread));
    EXPECT_EQ(reread.toPlainText(), window.toPlainText());
  }
}

// Letters the code page lacks are saved as RTF's \uN, each character as its UTF-16 units.
TEST(SourceEncodingRtf, LettersWindows1252LacksAreSavedAsUnicodeEscapes) {
  QTextDocument window;
  window.setPlainText(QString::fromUtf8("* \u010D\u041F \u00FC \U0001F600"));
  const std::string rtf = platform::WriteRtf(window);
  EXPECT_NE(rtf.find("\\u269?\\u1055? \\'fc \\u-10179?\\u-8704?"), std::string::npos) << rtf;
}

}  // namespace

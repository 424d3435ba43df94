/*
 * Checks reading RTF into a QTextDocument and writing it back out. Input comes from fixture files,
 * short inline snippets and generated noise; results are compared as plain text and as the
 * CharFormat of single characters. The helpers find a word, take the format at its first character
 * and convert it, so a check on a word covers that one character. Round trips write a document,
 * read the result into a second one and compare the two position by position.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/char_format.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "platform/text_overlay.h"

namespace {

using platform::CharFormat;

// Binary mode keeps CR and LF as they are in the file. A file that cannot be opened gives an empty
// string and no error, which is why some tests check for that first.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(MURGO_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The format of the character at a position.
CharFormat FormatAt(const QTextDocument& doc, int position) {
  // QTextCursor wants a non-const document even for reading. Nothing is edited here, so the cast
  // leaves the document as it was.
  QTextCursor cursor(const_cast<QTextDocument*>(&doc));
  cursor.setPosition(position);
  // charFormat describes the character before the cursor, so the cursor has to end one past the
  // position asked for.
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  return platform::FromQtFormat(cursor.charFormat());
}

// The index counts UTF-16 units, as cursor positions do, so it can go straight into FormatAt. The
// word has to be present: a missing one gives -1, which is no position.
int Find(const QTextDocument& doc, const char* text) {
  return static_cast<int>(doc.toPlainText().indexOf(QString::fromUtf8(text)));
}

// The text with paragraph breaks as "\n" and nothing else changed (no-break spaces stay).
std::string Text(const QTextDocument& doc) {
  // toPlainText would turn no-break spaces into ordinary ones, and the reader's handling of "\~"
  // could not be checked. Just paragraph separators are replaced, so "\line" passes as "\n" only
  // if the reader makes a new paragraph of it.
  QString text = doc.toRawText();
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  return text.toStdString();
}

bool Has(const CharFormat& f, std::uint32_t effect) { return (f.dwEffects & effect) != 0; }

constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 128, 0);
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 255);
constexpr platform::ColorRef kPurple = platform::MakeColorRef(128, 0, 128);

TEST(RtfReader, RichEditFileGivesTextFontsColoursAndEffects) {
  QTextDocument doc;
  ASSERT_TRUE(platform::ReadRtf(ReadFixture("richedit_sample.rtf"), doc));
  EXPECT_EQ(Text(doc), "loop\tldaa\t#$10\t; comment\ncaf\u00e9 \u03a9mega\nunder gone\nnext\n");

  const CharFormat loop = FormatAt(doc, Find(doc, "loop"));
  EXPECT_EQ(loop.szFaceName, "Courier New");
  EXPECT_EQ(loop.yHeight, 200);
  EXPECT_EQ(loop.crTextColor, kPurple);
  // A set colour and the automatic one exclude each other: with the auto flag on, the colour
  // member would not count.
  EXPECT_FALSE(Has(loop, platform::kEffectAutoColor));

  const CharFormat ldaa = FormatAt(doc, Find(doc, "ldaa"));
  EXPECT_EQ(ldaa.crTextColor, kBlue);
  EXPECT_TRUE(Has(ldaa, platform::kEffectBold));
  const CharFormat operand = FormatAt(doc, Find(doc, "#$10"));
  // The operand follows the bold blue opcode, so both bold and colour must have been switched off
  // again by then.
  EXPECT_FALSE(Has(operand, platform::kEffectBold));
  EXPECT_TRUE(Has(operand, platform::kEffectAutoColor));
  EXPECT_EQ(FormatAt(doc, Find(doc, "; comment")).crTextColor, kGreen);

  const CharFormat cafe = FormatAt(doc, Find(doc, "caf"));
  EXPECT_EQ(cafe.szFaceName, "Arial");
  // Heights are in twentieths of a point, so 280 is 14 pt and the 200 above is 10 pt.
  EXPECT_EQ(cafe.yHeight, 280);
  EXPECT_TRUE(Has(cafe, platform::kEffectItalic));
  EXPECT_FALSE(Has(FormatAt(doc, Find(doc, "mega")), platform::kEffectItalic));
  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "under")), platform::kEffectUnderline));
  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "gone")), platform::kEffectStrikeout));
  EXPECT_FALSE(Has(FormatAt(doc, Find(doc, "next")), platform::kEffectStrikeout));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct TextCase {
  const char* name;
  const char* rtf;
  const char* text;
};

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheText) {
  QTextDocument doc;
  ASSERT_TRUE(platform::ReadRtf(GetParam().rtf, doc));
  EXPECT_EQ(Text(doc), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    ::testing::Values(
        TextCase{"LastParClosesTheParagraph", "{\\rtf1 a\\par b\\par}", "a\nb"},
        TextCase{"EmptyParagraphsKept", "{\\rtf1 a\\par\\par\\par b}", "a\n\n\nb"},
        TextCase{"LineAndTab", "{\\rtf1 a\\line b\\tab c}", "a\nb\tc"},
        TextCase{"EscapedSymbols", "{\\rtf1 \\\\ \\{ \\} x\\~y}", "\\ { } x\u00a0y"},
        TextCase{"CodePageEscapes", "{\\rtf1 \\'80 \\'e9\\'E9 \\'93q\\'94}",
                 "\u20ac \u00e9\u00e9 \u201cq\u201d"},
        TextCase{"UnicodeSkipsOneFallback", "{\\rtf1 \\u937?x}", "\u03a9x"},
        TextCase{"UnicodeNegative", "{\\rtf1 \\u-4064?}", "\uf020"},
        TextCase{"UcTwoSkipsEscapes", "{\\rtf1 \\uc2\\u937\\'3f\\'3fx}", "\u03a9x"},
        TextCase{"UcZeroSkipsNothing", "{\\rtf1 \\uc0\\u937 x}", "\u03a9x"},
        TextCase{"UcIsGroupScoped", "{\\rtf1 {\\uc2 \\u937??}\\u937?y}", "\u03a9\u03a9y"},
        TextCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        TextCase{"StarredGroupSkipped", "{\\rtf1 a{\\*\\unknown hidden {deep}}b}", "ab"},
        TextCase{"PictureSkipped", "{\\rtf1 a{\\pict\\wmetafile8 0a0b0c}b}", "ab"},
        TextCase{"ObjectSkipped", "{\\rtf1 a{\\object{\\objdata 0101}{\\result x}}b}", "ab"},
        TextCase{"BinDataSkipped", "{\\rtf1 a{\\pict\\bin6 }}{{\\ }b}", "ab"},
        TextCase{"StyleSheetAndInfoHidden",
                 "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}x}", "x"},
        TextCase{"FieldResultShown", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}",
                 "shown"},
        TextCase{"CrLfInSourceIgnored", "{\\rtf1 a\r\nb\\\r\nc}", "ab\nc"},
        TextCase{"TextAfterLastBraceIgnored", "{\\rtf1 a}trailing", "a"},
        TextCase{"UnterminatedFile", "{\\rtf1 a{\\b b", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, NestingBeyondTheCapIsSkipped) {
  std::string rtf = "{\\rtf1 a";
  // Read in full, this would give 1002 characters. The reader stops taking text at some depth but
  // must still count the braces it skips, or the "b" after the last of them would be lost.
  for (int i = 0; i < 1000; ++i) rtf += "{x";
  for (int i = 0; i < 1000; ++i) rtf += "}";
  rtf += "b}";
  QTextDocument doc;
  ASSERT_TRUE(platform::ReadRtf(rtf, doc));
  const std::string text = Text(doc);
  // An assertion that stops the test, because front and back need a text that is not empty.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.front(), 'a');
  EXPECT_EQ(text.back(), 'b');
  EXPECT_LT(text.size(), 1000u);  // the groups beyond the cap are not read
}

TEST(RtfReader, NotRtfIsRefused) {
  QTextDocument doc;
  // Old content shows that a refusal also empties the document and does not leave the previous
  // text standing.
  doc.setPlainText("old");
  std::string error;
  EXPECT_FALSE(platform::ReadRtf("plain text", doc, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(doc.toPlainText().isEmpty());
  // A byte order mark and spaces may come before the opening brace, but the control word itself
  // must be complete.
  EXPECT_TRUE(platform::LooksLikeRtf("\xEF\xBB\xBF  {\\rtf1}"));
  EXPECT_FALSE(platform::LooksLikeRtf("{\\rt"));
}

TEST(RtfReader, GarbageNeverBreaksTheReader) {
  // Each input opens with a valid header, so the reader has to accept it and make what it can of
  // the rest; the resulting text is not checked. The string with a zero byte is given its length,
  // 14, because it would otherwise end at that byte.
  const std::vector<std::string> inputs = {
      "{\\rtf",
      "{\\rtf1 \\",
      "{\\rtf1 \\'",
      "{\\rtf1 \\'z",
      "{\\rtf1 \\u",
      "{\\rtf1 \\u-99999999999999999999?",
      "{\\rtf1 \\fs99999999999 big\\fs-5 x}",
      "{\\rtf1 \\bin99999999999",
      "{\\rtf1 \\bin-4 x}",
      "{\\rtf1 \\uc99999999\\u65 abc}",
      "{\\rtf1 {\\colortbl\\red999;}\\cf1 x\\cf-3 y\\cf99 z}",
      "{\\rtf1 {\\fonttbl{\\f0 unterminated}\\f-1 x\\f99 y}",
      "{\\rtf1 }}}}}}}} x",
      std::string("{\\rtf1 \0\xff\xfe\x80 x}", 14),
      "{\\rtf1 \\" + std::string(5000, 'a') + " x}",
  };
  for (const std::string& input : inputs) {
    QTextDocument doc;
    EXPECT_TRUE(platform::ReadRtf(input, doc)) << input;
  }
  std::string noise = "{\\rtf1 ";
  // A fixed seed makes the noise the same on each run, so a failure can be repeated. Unsigned
  // arithmetic wraps, which keeps the overflow well defined.
  unsigned seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    // The characters favour braces, backslashes and letters of common control words, so the noise
    // often forms half-valid RTF.
    static const char kAlphabet[] = "{}\\'*ubinfscpar0123456789 -?x\r\n";
    // The upper bits are used because the low bits of such a generator repeat quickly. One is
    // taken off the size to leave out the terminating zero.
    noise += kAlphabet[(seed >> 16) % (sizeof kAlphabet - 1)];
  }
  QTextDocument doc;
  EXPECT_TRUE(platform::ReadRtf(noise, doc));
}

// A document with every attribute the program's windows hold.
void BuildSample(QTextDocument& doc) {
  QTextCursor cursor(&doc);
  auto put = [&cursor](const std::string& text, CharFormat f) {
    // With the full mask, attributes that are off are written too and replace whatever the cursor
    // carried over from the text before.
    f.dwMask = platform::kMaskAll;
    cursor.insertText(QString::fromUtf8(text.c_str()), platform::ToQtFormat(f));
  };
  CharFormat courier;
  courier.szFaceName = "Courier New";
  courier.yHeight = 200;
  courier.dwEffects = platform::kEffectAutoColor;
  CharFormat label = courier;
  // Clearing the effects also removes the automatic colour copied from courier, without which the
  // purple would not count.
  label.dwEffects = 0;
  label.crTextColor = kPurple;
  CharFormat opcode = courier;
  opcode.dwEffects = platform::kEffectBold;
  opcode.crTextColor = kBlue;
  CharFormat bad = courier;
  bad.dwEffects = platform::kEffectBold | platform::kEffectItalic | platform::kEffectStrikeout;
  bad.crTextColor = platform::MakeColorRef(255, 0, 0);
  CharFormat times = courier;
  times.szFaceName = "Times New Roman";
  times.yHeight = 280;
  times.dwEffects = platform::kEffectUnderline;
  times.crTextColor = kGreen;
  put("loop", label);
  put("\t", courier);
  put("ldaa", opcode);
  // Braces and backslashes are RTF syntax, so this text comes back intact only if the writer
  // escapes them.
  put("\t#$1G {x} \\ ", bad);
  cursor.insertBlock();
  // Two of these characters exist in code page 1252; the omega does not, and the last one needs a
  // surrogate pair.
  put("caf\u00e9 \u20ac \u03a9 \U0001F600", times);
  cursor.insertBlock();
  // The second of two breaks in a row leaves an empty paragraph, which must survive the round
  // trip.
  cursor.insertBlock();
  put("end", courier);
}

TEST(RtfWriter, RoundTripKeepsTextAndEveryFormat) {
  QTextDocument original;
  BuildSample(original);
  const std::string rtf = platform::WriteRtf(original);
  // Searching backwards from position 0 can match just at the start, so this tests how the file
  // begins.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(rtf.find("\\'e9"), std::string::npos);
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);

  QTextDocument read;
  ASSERT_TRUE(platform::ReadRtf(rtf, read));
  // Must stop the test on a difference, since the loop below compares formats at equal positions
  // and means nothing if the texts are shifted.
  ASSERT_EQ(Text(read), Text(original));
  const int length = static_cast<int>(original.toPlainText().size());
  for (int i = 0; i < length; ++i) {
    // Breaks are passed over because the format of the break itself is not part of what is
    // compared.
    if (original.toPlainText().at(i) == QChar('\n')) continue;
    const CharFormat a = FormatAt(original, i);
    const CharFormat b = FormatAt(read, i);
    EXPECT_EQ(a.szFaceName, b.szFaceName) << i;
    EXPECT_EQ(a.yHeight, b.yHeight) << i;
    EXPECT_EQ(a.dwEffects, b.dwEffects) << i;
    EXPECT_EQ(a.crTextColor, b.crTextColor) << i;
  }
  // Writing what was read gives the same file.
  EXPECT_EQ(platform::WriteRtf(read), rtf);
}

TEST(RtfWriter, EmptyDocumentAndTrailingEmptyLineSurvive) {
  // A final "\par" merely closes its paragraph when read, so a writer that put "\par" just between
  // paragraphs would turn "a\n" into "a". These texts have empty last lines, no text at all, or no
  // break.
  for (const char* text : {"", "a\n", "\n\n", "a"}) {
    QTextDocument doc;
    doc.setPlainText(text);
    QTextDocument read;
    ASSERT_TRUE(platform::ReadRtf(platform::WriteRtf(doc), read));
    EXPECT_EQ(Text(read), text);
  }
}

// Files written by a word processor (LibreOffice Writer, saved as RTF).
TEST(RtfReader, WordProcessorFileGivesTextAndFormats) {
  const std::string rtf = ReadFixture("writer_formats.rtf");
  // Tells a fixture that could not be read apart from a reader that failed on it.
  ASSERT_FALSE(rtf.empty());
  QTextDocument doc;
  ASSERT_TRUE(platform::ReadRtf(rtf, doc));
  const std::string text = Text(doc);
  // The checks look for pieces of the text and not for the whole, so other content in the fixture
  // does not matter.
  EXPECT_NE(text.find("Plain line"), std::string::npos);
  EXPECT_NE(text.find("caf\u00e9 \u20ac \u03a9"), std::string::npos);
  EXPECT_NE(text.find("a\tb"), std::string::npos);
  EXPECT_EQ(text.find("Murgo fixture title"), std::string::npos);  // document info is hidden

  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "BoldWord")), platform::kEffectBold));
  EXPECT_FALSE(Has(FormatAt(doc, Find(doc, "Plain line")), platform::kEffectBold));
  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "ItalicWord")), platform::kEffectItalic));
  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "UnderWord")), platform::kEffectUnderline));
  EXPECT_TRUE(Has(FormatAt(doc, Find(doc, "StrikeWord")), platform::kEffectStrikeout));
  EXPECT_EQ(FormatAt(doc, Find(doc, "RedWord")).crTextColor, platform::MakeColorRef(255, 0, 0));
  EXPECT_EQ(FormatAt(doc, Find(doc, "BlueWord")).crTextColor, platform::MakeColorRef(0, 0, 255));
  EXPECT_EQ(FormatAt(doc, Find(doc, "CourierWord")).szFaceName, "Courier New");
  // 400 twentieths of a point are 20 pt.
  EXPECT_EQ(FormatAt(doc, Find(doc, "BigWord")).yHeight, 400);
}

TEST(RtfReader, WordProcessorSourceFileReadsLineByLine) {
  const std::string rtf = ReadFixture("writer_source.rtf");
  ASSERT_FALSE(rtf.empty());
  QTextDocument doc;
  ASSERT_TRUE(platform::ReadRtf(rtf, doc));
  // Source code depends on its columns, so the whole text is compared, leading spaces included,
  // and no empty line may follow the last one.
  EXPECT_EQ(Text(doc),
            "; toggle PT0\n"
            "        org  $0800\n"
            "main    ldaa #$01\n"
            "        staa $0002\n"
            "loop    bra  loop");
}

}  // namespace

namespace {

TEST(RtfWriter, OverlaysAreWrittenAsTheTextShowsThem) {
  QTextDocument doc;
  doc.setPlainText("ldaa #1");
  QTextCharFormat blue;
  blue.setForeground(QColor(0, 0, 255));
  blue.setFontWeight(QFont::Bold);
  // The overlay covers "ldaa", positions 0 to 3. The checks on 3 and 4 below sit on either side of
  // its end.
  platform::AddOverlay(doc, 0, 4, blue);
  // Taken after the overlay is added, so the later comparison shows that writing leaves no undo
  // step behind in the document.
  const int steps = doc.availableUndoSteps();
  QTextDocument read;
  ASSERT_TRUE(platform::ReadRtf(platform::WriteRtf(doc), read));
  EXPECT_EQ(doc.availableUndoSteps(), steps);
  EXPECT_EQ(FormatAt(read, 0).crTextColor, kBlue);
  EXPECT_TRUE(Has(FormatAt(read, 3), platform::kEffectBold));
  EXPECT_FALSE(Has(FormatAt(read, 4), platform::kEffectBold));
  // The operand has no overlay and no colour of its own, so it must come back as automatic and not
  // as a fixed black.
  EXPECT_TRUE(Has(FormatAt(read, 5), platform::kEffectAutoColor));
  // ShownCharFormat takes overlays into account, so the blue is seen at position 2 until they are
  // cleared.
  EXPECT_EQ(platform::FromQtFormat(platform::ShownCharFormat(doc, 2)).crTextColor, kBlue);
  platform::ClearOverlays(doc, 0, 1);
  EXPECT_NE(platform::FromQtFormat(platform::ShownCharFormat(doc, 2)).crTextColor, kBlue);
}

}  // namespace

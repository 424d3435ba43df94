// Random and hostile texts through every reader of this layer: no crash, no sanitizer report,
// and results that keep their documented ranges.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "assembler/expression.h"
#include "assembler/murgo_doc.h"
#include "assembler/next_token.h"
#include "assembler/numbers.h"
#include "assembler/source_line.h"
#include "assembler/symbol_table.h"
#include "assembler/utf8_text.h"
#include "assembler/asm_errors.h"
#include "engine/settings.h"
#include "support/assembler_fixture.h"
#include "support/program_fixture.h"

namespace {

using RobustnessTest = AssemblerTest;

// Makes a text of 0 to 60 characters. The assembler alphabet reaches deep into the readers because
// its texts often look like source, while the raw bytes bring in zero bytes and broken UTF-8.
std::string RandomText(std::mt19937& random, bool assemblerAlphabet) {
  static const std::string kAlphabet = "0123456789$%@'\"\\xX+-~*/&^|()., ;:\t=#<>abAB\n";
  std::uniform_int_distribution<int> length(0, 60);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(kAlphabet.size()) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (int k = length(random); k > 0; --k) {
    text += assemblerAlphabet ? kAlphabet[static_cast<std::size_t>(pick(random))]
                              : static_cast<char>(byte(random));
  }
  return text;
}

TEST_F(RobustnessTest, RandomTextsThroughEveryReader) {
  DefineSymbol("a", 1);
  // The seed is fixed, so a failing round comes back on the next run with the same library.
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    // Rounds 0, 4, 8 and so on use raw bytes; the other three in four use the assembler alphabet.
    const std::string text = RandomText(random, round % 4 != 0);
    std::int32_t value = 0;
    if (ParseNumber(text, value)) {
      EXPECT_GE(value, 0) << text;
      EXPECT_LE(value, 65536) << text;
    }
    // The wide parser may give any 32-bit value and the evaluator has no range here either, so
    // these two calls only have to return.
    ParseNumberWide(text, value);
    EvaluateExpression(text, value, round & 1);
    std::array<std::int32_t, kMaxListValues> values{};
    std::uint32_t count = 0;
    ParseValueList(text, count, values);
    EXPECT_LE(count, kMaxListValues);

    std::string token;
    // The returned index is both the next start and the end signal. The loop ends only if each
    // word moves the index forward, which is why an empty token with a nonzero result counts as a
    // failure.
    for (std::size_t at = 0; (at = NextToken(at, text, token)) != 0;) EXPECT_FALSE(token.empty());

    const SourceFields fields = CutSourceFields(text);
    EXPECT_LE(fields.operandSpan.end, text.size());
    EXPECT_LE(fields.commentStart, text.size());
    OperandFieldSpans spans;
    OperandFields operandFields;
    CMurgoDoc::SplitOperandFields(fields.operand, spans, operandFields);
    // The end of this span may lie up to 3 past the operand text, so it needs a check before it is
    // used as an index.
    EXPECT_LE(spans[3].end, fields.operand.size() + 3);
  }
}

// Length counts code points, and the other two fields convert index 2 from characters to bytes and
// back, counting from 0.
struct Utf8Case {
  const char* text;
  std::size_t length;
  std::size_t byteOfCharacter2;
  std::size_t characterOfByte2;
};

using HostileLineTest = ProgramTest;

// A line full of unmatched ')' or of bad items gives report lines of bounded length.
TEST_F(HostileLineTest, ReportLinesAreBounded) {
  SetVerboseErrors(1);
  const std::string lines[] = {" ldaa 1" + std::string(16384, ')') + "\n",
                               " fcb " + std::string(8192, ')') + "\n"};
  for (const std::string& line : lines) {
    Assemble(line);
    const std::string listing = Listing();
    // The listing may hold the source line once, four error texts of full length and 2000
    // characters of other output. One message for each of the 16384 brackets would go far beyond
    // that.
    EXPECT_LT(listing.size(), line.size() + 4 * kMaxErrorText + 2000);
    std::size_t start = 0;
    // Only lines closed by a newline are measured. The views point into listing, which must stay
    // unchanged during the loop.
    for (std::size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view text(listing.data() + start, end - start);
      if (text.starts_with("#####")) { EXPECT_LE(text.size(), kMaxErrorText + 8); }
    }
  }
}

TEST(Utf8Text, CountsCodePoints) {
  // In the third text the first letter takes two bytes and the t one, so character 2 starts at
  // byte 3. Two euro signs take 3 bytes each, so asking for character 2 gives the end, byte 6. The
  // empty text shows that an offset past the end is held to the length.
  const Utf8Case cases[] = {
      {"", 0, 0, 0},
      {"abc", 3, 2, 2},
      {"\xC3\xA9t\xC3\xA9", 3, 3, 1},         // é t é: byte 2 is the t
      {"\xE2\x82\xAC\xE2\x82\xAC", 2, 6, 0},  // two euro signs: byte 2 is inside the first
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(Utf8Length(c.text), c.length) << c.text;
    EXPECT_EQ(Utf8ByteOffset(c.text, 2), c.byteOfCharacter2) << c.text;
    // Byte 2 is looked up only where it exists; the two checks after the loop cover an index at
    // the end and one beyond it, which both give the character count.
    if (std::char_traits<char>::length(c.text) > 2) {
      EXPECT_EQ(Utf8CharacterIndex(c.text, 2), c.characterOfByte2) << c.text;
    }
  }
  EXPECT_EQ(Utf8CharacterIndex("ab", 2), 2u);
  EXPECT_EQ(Utf8CharacterIndex("ab", 99), 2u);
}

}  // namespace

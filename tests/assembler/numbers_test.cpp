/*
 * Tests the reading of numbers from source text, the splitting of a line into words and the 16-bit
 * hex format. One case type serves two parameterised suites, because the narrow and the wide
 * parser accept the same notations but treat signs and large values differently. The word splitter
 * is tested as a chain of calls, where each result is the start of the next call.
 */
#include "assembler/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/hex_text.h"
#include "assembler/next_token.h"
#include "support/assembler_fixture.h"

namespace {

// A case with ok false carries 0 as a filler; what the parser leaves in the output after a failure
// is not tested.
struct NumberCase {
  std::string text;
  bool ok;
  std::int32_t value;  // checked only when ok
};

// GoogleTest finds this function through the type of its argument. The quotes make leading and
// trailing blanks visible in a failure message, which matters for cases such as "12 ".
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseNumberTest : public AssemblerTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ParseNumberTest, NarrowRule) {
  const NumberCase& c = GetParam();
  // No case expects -12345, so a parser that reports success without storing a value fails the
  // comparison.
  std::int32_t value = -12345;
  EXPECT_EQ(ParseNumber(c.text, value), c.ok ? 1u : 0u);
  if (c.ok) { EXPECT_EQ(value, c.value); }
}

// The narrow rule does not mask its result: -1 gives 65536 - 1 = 65535, but -0 gives the full
// 65536, which no longer fits 16 bits. A character constant can even be negative: code 0xE9 is
// 233, and 233 - 256 = -23.
INSTANTIATE_TEST_SUITE_P(
    Notations, ParseNumberTest,
    ::testing::Values(
        // Every notation.
        NumberCase{"100", true, 100}, NumberCase{"$7F", true, 127}, NumberCase{"$7f", true, 127},
        NumberCase{"0x7F", true, 127}, NumberCase{"0X7f", true, 127}, NumberCase{"0x1F", true, 31},
        NumberCase{"%101", true, 5}, NumberCase{"@177", true, 127}, NumberCase{"'A'", true, 65},
        NumberCase{"'a'", true, 97}, NumberCase{"0", true, 0}, NumberCase{"007", true, 7},
        // The 16-bit limit: one more than 16 bits is still accepted.
        NumberCase{"$10000", true, 65536}, NumberCase{"65536", true, 65536},
        NumberCase{"$10001", false, 0}, NumberCase{"65537", false, 0},
        NumberCase{"99999999999", false, 0},
        // Signs: 65536 minus the magnitude; none for a character constant.
        NumberCase{"-1", true, 65535}, NumberCase{"-32768", true, 32768},
        NumberCase{"-0", true, 65536}, NumberCase{"-65536", true, 0},
        NumberCase{"-$10", true, 65520}, NumberCase{"+5", true, 5}, NumberCase{"-'A'", true, 65},
        NumberCase{"+-5", false, 0}, NumberCase{"--5", false, 0}, NumberCase{"$-5", false, 0},
        NumberCase{"+", false, 0}, NumberCase{"-", false, 0},
        // A prefix alone is 0.
        NumberCase{"$", true, 0}, NumberCase{"%", true, 0}, NumberCase{"@", true, 0},
        NumberCase{"'", true, 0}, NumberCase{"-$", true, 65536},
        // Character constants.
        NumberCase{"'ab'", false, 0}, NumberCase{"''", false, 0}, NumberCase{"'a", false, 0},
        NumberCase{"'a' ", false, 0}, NumberCase{"'''", true, 39},
        NumberCase{"'\xE9'", true, -23},  // codes 128-255 are sign-extended
        // 0x needs a digit after it.
        NumberCase{"0x", false, 0}, NumberCase{"0X", false, 0}, NumberCase{"$0x1F", false, 0},
        // Digits outside the base.
        NumberCase{"1F", false, 0}, NumberCase{"%102", false, 0}, NumberCase{"@8", false, 0},
        NumberCase{"$1G", false, 0}, NumberCase{"$1:", false, 0}, NumberCase{"5:", false, 0},
        NumberCase{"1.5", false, 0},
        // Delimiters: leading ones are skipped, trailing ones fail.
        NumberCase{" 12", true, 12}, NumberCase{"\t12", true, 12}, NumberCase{"12 ", false, 0},
        NumberCase{"", false, 0}, NumberCase{"   ", false, 0}, NumberCase{"x", false, 0}));

class ParseNumberWideTest : public AssemblerTest,
                            public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ParseNumberWideTest, WideRule) {
  const NumberCase& c = GetParam();
  std::int32_t value = -12345;
  EXPECT_EQ(ParseNumberWide(c.text, value), c.ok ? 1u : 0u);
  if (c.ok) { EXPECT_EQ(value, c.value); }
}

// The wide rule works modulo 2^32 and negates in the ordinary way. 4294967296 is 2^32 and wraps to
// 0, $FFFFFFFF reads as -1, and -0 stays 0 where the narrow rule gives 65536.
INSTANTIATE_TEST_SUITE_P(
    Notations, ParseNumberWideTest,
    ::testing::Values(NumberCase{"65537", true, 65537}, NumberCase{"$12345678", true, 0x12345678},
                      NumberCase{"4294967296", true, 0}, NumberCase{"$FFFFFFFF", true, -1},
                      NumberCase{"-1", true, -1}, NumberCase{"-$", true, 0},
                      NumberCase{"-0", true, 0}, NumberCase{"%1111", true, 15},
                      NumberCase{"@777", true, 511}, NumberCase{"-'A'", true, 65},
                      NumberCase{"0x80000000", true, INT32_MIN}, NumberCase{"1F", false, 0},
                      NumberCase{"+-5", false, 0}));

// The result is the index just after the word, and 0 means that no word was left. In "  A1 B2" the
// first word fills indexes 2 and 3, so the call returns 4; starting there gives B2 and 7, and
// starting at 7 gives 0 with an empty token.
TEST(NextTokenTest, SplitsWordsAtDelimitersEqualsAndTilde) {
  std::string token = "junk";
  EXPECT_EQ(NextToken(0, "   ", token), 0u);
  EXPECT_EQ(token, "");

  const std::string text = "  A1 B2";
  EXPECT_EQ(NextToken(0, text, token), 4u);
  EXPECT_EQ(token, "A1");
  EXPECT_EQ(NextToken(4, text, token), 7u);
  EXPECT_EQ(token, "B2");
  EXPECT_EQ(NextToken(7, text, token), 0u);
  EXPECT_EQ(token, "");

  // The first call stops in front of the equals sign at index 5. The second starts on that sign,
  // so it has to be accepted as a first character or the scan would never get past it.
  std::size_t next = NextToken(0, "PORTA=5", token);
  EXPECT_EQ(token, "PORTA");
  EXPECT_EQ(NextToken(next, "PORTA=5", token), 7u);
  EXPECT_EQ(token, "=5");  // the first character is taken whatever it is

  EXPECT_EQ(NextToken(0, "PB7~", token), 3u);
  EXPECT_EQ(token, "PB7");
  EXPECT_EQ(NextToken(99, "PB7", token), 0u);  // past the end
}

// Higher bits are dropped without an error: 0x12345 keeps 0x2345.
TEST(FormatHex16Test, KeepsBits15To0) {
  EXPECT_EQ(FormatHex16(0), "$0000");
  EXPECT_EQ(FormatHex16(0xABCD), "$ABCD");
  EXPECT_EQ(FormatHex16(0x12345), "$2345");
  EXPECT_EQ(FormatHex16(0xFFFFFFFF), "$FFFF");
  EXPECT_EQ(FormatHex16(0x80000001), "$0001");
}

}  // namespace

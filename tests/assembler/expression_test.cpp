/*
 * Checks the assembler's expression evaluator and its value-list parser through tables of texts
 * and a few single tests. A shared fixture first fixes the location counter, the simulated PC and
 * two symbols, so results can be stated as plain numbers. Each call reports in three ways: a
 * return of 1 or 0, an output value, and error texts read back through separate getters. Those
 * texts outlive the call, so a test must read them before it evaluates anything else. The list
 * parser is run under the same fixture and leaves its errors in the same place.
 */
#include "assembler/expression.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "assembler/asm_errors.h"
#include "assembler/symbol_table.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "support/assembler_fixture.h"

namespace {

constexpr std::int32_t kLocation = 0x1000;  // the location counter ('*' first)
constexpr std::int32_t kPc = 0x2000;        // the simulated PC ('*' after an operator)

// The two positions are set to different numbers so that a result shows which one a '*' read:
// "*+2" must give $1002, while "2+*" must give $2002.
class ExpressionTest : public AssemblerTest {
 protected:
  void SetUp() override {
    // The base fixture goes first; the positions and symbols are then set on top of whatever it
    // prepares.
    AssemblerTest::SetUp();
    SetLocationCounter(kLocation);
    SetRegPC(kPc);
    DefineSymbol("ten", 10);
    DefineSymbol("Big", 0x12345);  // kept as $2345
  }
};

struct ValueCase {
  const char* text;
  std::int32_t value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. Failure messages then show the expression instead of the struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EvaluatesTo : public ExpressionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(EvaluatesTo, Value) {
  // -777 is the result of no row, so a call that returns 1 without writing the value still fails
  // the comparison below.
  std::int32_t value = -777;
  ASSERT_EQ(EvaluateExpression(GetParam().text, value, 0), 1u) << GetAsmErrorText();
  EXPECT_EQ(value, GetParam().value);
  EXPECT_EQ(GetAsmErrorLength(), 0u);
}

// Several rows pin down one reading of an ambiguous text. "4+4&3" is 4 because & binds tighter
// than +: 4+(4&3) is 4+0, whereas (4+4)&3 would be 0. "7/-2" is -3 and "-7%2" is -1, since
// division truncates toward zero and the remainder takes the dividend's sign. In "2***3" the outer
// stars multiply and the middle one is the PC: 2*$2000*3. A blank joins the value text it touches,
// so "1+ 2" works while "1 +2" is among the errors further down.
INSTANTIATE_TEST_SUITE_P(
    Operators, EvaluatesTo,
    ::testing::Values(
        // Numbers and symbols.
        ValueCase{"5", 5}, ValueCase{"$FFFF", 65535}, ValueCase{"ten", 10},
        ValueCase{"Big", 0x2345}, ValueCase{"ten*2", 20},
        // Binary operators.
        ValueCase{"7+3", 10}, ValueCase{"7-10", -3}, ValueCase{"6*7", 42}, ValueCase{"7/2", 3},
        ValueCase{"7%4", 3}, ValueCase{"6%4", 2}, ValueCase{"12&10", 8}, ValueCase{"12|3", 15},
        ValueCase{"12^10", 6}, ValueCase{"7/-2", -3}, ValueCase{"-7%2", -1},
        // Precedence and left-to-right order.
        ValueCase{"2*(3+4)-1", 13}, ValueCase{"1+2*3", 7}, ValueCase{"8/4/2", 1},
        ValueCase{"2-3+4", 3}, ValueCase{"4+4&3", 4}, ValueCase{"1|2&3", 3},
        ValueCase{"(2+3)-4", 1}, ValueCase{"((2))", 2}, ValueCase{"(1+2)*(3+4)", 21},
        // Unary forms.
        ValueCase{"-1", -1}, ValueCase{"~0", -1}, ValueCase{"+5", 5}, ValueCase{"2--3", 5},
        ValueCase{"2*-3+4", -2}, ValueCase{"--3", 3}, ValueCase{"-2*3", -6},
        ValueCase{"~$FF&$FFFF", 0xFF00}, ValueCase{"(-2)", -2},
        // Binary numbers: '%' is a prefix where no value stands before it.
        ValueCase{"%101", 5}, ValueCase{"(%101)", 5}, ValueCase{"2*%11", 6},
        ValueCase{"%10+%01", 3},
        // Quoted characters are values, not operators; blanks belong to value texts.
        ValueCase{"'+'", 43}, ValueCase{"'('+1", 41}, ValueCase{"5+'", 5}, ValueCase{"1+ 2", 3},
        // Values wrap in 32 bits.
        ValueCase{"$8000*$10000", INT32_MIN}, ValueCase{"0-$FFFF-$FFFF", -131070},
        // '*': the location counter first, the simulated PC after an operator or '('.
        ValueCase{"*", kLocation}, ValueCase{"*+2", kLocation + 2}, ValueCase{"*-2", kLocation - 2},
        ValueCase{"**2", kLocation * 2}, ValueCase{"(*)", kPc}, ValueCase{"0+*", kPc},
        ValueCase{"2+*", kPc + 2}, ValueCase{"2***3", 2 * kPc * 3}, ValueCase{"2*3", 6}));

// The same text passes or fails on the third argument alone. With 0 the number is refused and
// reported like an unknown symbol.
TEST_F(ExpressionTest, WideNumbersKeep32Bits) {
  std::int32_t value = 0;
  ASSERT_EQ(EvaluateExpression("$12345678", value, 1), 1u);
  EXPECT_EQ(value, 0x12345678);
  EXPECT_EQ(EvaluateExpression("$12345678", value, 0), 0u);  // over 16 bits
  EXPECT_EQ(GetAsmErrorText(), "$12345678 undefined");
}

// The quotient 2147483648 does not fit in 32 signed bits. In plain C++ both INT32_MIN / -1 and
// INT32_MIN % -1 are undefined and can trap, so the evaluator has to handle the pair itself: the
// quotient wraps and the remainder is 0.
TEST_F(ExpressionTest, MostNegativeValueDividedByMinusOneWraps) {
  std::int32_t value = 0;
  ASSERT_EQ(EvaluateExpression("$80000000/-1", value, 1), 1u);
  EXPECT_EQ(value, INT32_MIN);
  ASSERT_EQ(EvaluateExpression("$80000000%-1", value, 1), 1u);
  EXPECT_EQ(value, 0);
  // Here both operands come out of subtractions: -2147483647-1 on the left and -1 on the right.
  // The case must therefore be caught on computed values, not just on literals.
  ASSERT_EQ(EvaluateExpression("(0-$7FFFFFFF-1)/(0-1)", value, 1), 1u);
  EXPECT_EQ(value, INT32_MIN);
}

struct ErrorCase {
  const char* text;
  const char* errorText;
  std::optional<const char*> detail;  // checked when given
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FailsWith : public ExpressionTest, public ::testing::WithParamInterface<ErrorCase> {};

// Only EXPECT checks are used, so one bad row shows all its mismatches at once: return value,
// untouched output, short text and detail.
TEST_P(FailsWith, ErrorTexts) {
  std::int32_t value = -777;
  EXPECT_EQ(EvaluateExpression(GetParam().text, value, 0), 0u);
  EXPECT_EQ(value, -777) << "the value is not written on failure";
  EXPECT_EQ(GetAsmErrorText(), GetParam().errorText);
  if (GetParam().detail) { EXPECT_EQ(GetAsmErrorDetail(), *GetParam().detail); }
}

// The reduced form shows what is left when no rule applies: in "2(3)" the parentheses have already
// collapsed to a number, leaving <num><num>. Scanning goes on after an error, so "A+B" names both
// symbols. For stray closers the short text repeats per occurrence, but the detail gives one line
// with the total, placed at the first: "1)+A)" reports 2 before it mentions A. ")1(" has equal
// numbers of both parentheses, so only the nesting is wrong.
INSTANTIATE_TEST_SUITE_P(
    Errors, FailsWith,
    ::testing::Values(ErrorCase{"1/0", "Divide by zero", ""},
                      ErrorCase{"5%0", "Divide by zero", ""},
                      ErrorCase{"2(3)", "Illegal expression",
                                "The expression 2(3) can not be reduced any further.\n"
                                "The reduced expression is of the form: <num><num>\n"},
                      ErrorCase{"2+", "Illegal expression",
                                "The expression 2+ can not be reduced any further.\n"
                                "The reduced expression is of the form: <num><+>\n"},
                      ErrorCase{"()", "Illegal expression",
                                "The expression () can not be reduced any further.\n"
                                "The reduced expression is of the form: <(><)>\n"},
                      ErrorCase{"2*/3", "Illegal expression",
                                "The expression 2*/3 can not be reduced any further.\n"
                                "The reduced expression is of the form: <num><*></><num>\n"},
                      ErrorCase{"+", "No number in expression",
                                "The expression + can not be reduced any further.\n"
                                "The reduced expression is of the form: <+>\n"},
                      ErrorCase{"", "No number in expression",
                                "The expression  can not be reduced any further.\n"
                                "The reduced expression is of the form: \n"},
                      ErrorCase{"%102", "%102 undefined", "Check the spelling of %102.\n"},
                      ErrorCase{"12Z", "12Z undefined", "12Z is an illegal number.\n "},
                      ErrorCase{"$12G", "$12G undefined", "$12G is an illegal number.\n "},
                      ErrorCase{"1 +2", "1  undefined", "1  is an illegal number.\n "},
                      ErrorCase{"'A", "'A undefined", "Check the spelling of 'A.\n"},
                      ErrorCase{"A+B", "A undefined, B undefined",
                                "Check the spelling of A.\nCheck the spelling of B.\n"},
                      ErrorCase{"1))", "illegal nesting, illegal nesting, unbalanced ()",
                                "Within the expression 1)) there are 2 ) without a previous (\n"
                                "Within the expression 1)) there are more ) than (\n"},
                      ErrorCase{"1)+A)", "illegal nesting, A undefined, illegal nesting, unbalanced ()",
                                "Within the expression 1)+A) there are 2 ) without a previous (\n"
                                "Check the spelling of A.\n"
                                "Within the expression 1)+A) there are more ) than (\n"},
                      ErrorCase{"(1", "unbalanced ()",
                                "Within the expression (1 there are more ( than )\n"},
                      ErrorCase{")1(", "illegal nesting",
                                "Within the expression )1( there is a ) without a previous (\n"}));

// Builds "1+1+...": n ones and n-1 operators, so 2n-1 tokens whose sum is n. Arguments below 1
// still give "1".
std::string Repeated(int ones) {
  std::string text = "1";
  for (int k = 1; k < ones; ++k) text += "+1";
  return text;
}

TEST_F(ExpressionTest, FortySevenTokensFitAndAFortyEighthIsReported) {
  std::int32_t value = 0;
  ASSERT_EQ(EvaluateExpression(Repeated(24), value, 0), 1u);  // 24 values and 23 operators
  EXPECT_EQ(value, 24);
  // A trailing operator would normally be an illegal expression. Getting the length error instead
  // shows that the limit is applied before the tokens are reduced.
  EXPECT_EQ(EvaluateExpression(Repeated(24) + "+", value, 0), 0u);  // 48 tokens
  EXPECT_EQ(GetAsmErrorText(), "expression too long");
  EXPECT_EQ(GetAsmErrorDetail(),
            "The expressions are limited to 47 numbers, symbols, and operations.\n");
  // 799 tokens, far past the limit, must still give the message just once.
  EXPECT_EQ(EvaluateExpression(Repeated(400), value, 0), 0u);
  EXPECT_EQ(GetAsmErrorText(), "expression too long");
}

// The error texts are shared state. Without the reset at the start of a call, the message about
// "nosuch" would still be there after the successful "1".
TEST_F(ExpressionTest, EveryCallStartsWithEmptyErrorTexts) {
  std::int32_t value = 0;
  EXPECT_EQ(EvaluateExpression("nosuch", value, 0), 0u);
  EXPECT_NE(GetAsmErrorLength(), 0u);
  EXPECT_EQ(EvaluateExpression("1", value, 0), 1u);
  EXPECT_EQ(GetAsmErrorText(), "");
  EXPECT_EQ(GetAsmErrorDetail(), "");
}

TEST_F(ExpressionTest, ColouringAFewLinesTakesEveryValueAsZero) {
  SetColoringPass(1);
  SetAutoColorMode(2);
  std::int32_t value = -1;
  ASSERT_EQ(EvaluateExpression("undefined+5", value, 0), 1u);
  EXPECT_EQ(value, 0);  // the number 5 is offered to the symbol table first
  // The colouring pass stays on and only the mode changes, so the mode alone decides whether
  // unknown names count as zero.
  SetAutoColorMode(1);
  EXPECT_EQ(EvaluateExpression("undefined+5", value, 0), 0u);
  EXPECT_EQ(GetAsmErrorText(), "undefined undefined");
}

// Results are ignored on purpose: the test passes if the calls return, whatever they report.
TEST_F(ExpressionTest, HostileTextsNeverCrash) {
  // The row of NUL characters needs its explicit length, because a string built from the bare
  // literal would end at the first NUL and be empty.
  const std::string texts[] = {std::string(5000, '('),
                               std::string(5000, ')'),
                               std::string(5000, '-') + "1",
                               std::string(3000, '*'),
                               std::string("\0\0\0", 3),
                               "'''''''",
                               "%%%%%",
                               "~~~~"};
  for (const std::string& text : texts) {
    std::int32_t value = 0;
    EvaluateExpression(text, value, 0);
    EvaluateExpression(text, value, 1);
  }
  SUCCEED();
}

TEST_F(ExpressionTest, ErrorTextsAreBoundedAndCutWithDots) {
  std::int32_t value = 0;
  // The detail quotes the expression itself, so a long input makes both texts long: the short one
  // through repeated messages, the detail through the quotation.
  const std::string closers = "1" + std::string(16384, ')');
  EXPECT_EQ(EvaluateExpression(closers, value, 0), 0u);
  EXPECT_LE(GetAsmErrorText().size(), kMaxErrorText);
  EXPECT_TRUE(GetAsmErrorText().ends_with("...")) << GetAsmErrorText();
  EXPECT_LE(GetAsmErrorDetail().size(), kMaxErrorText);
  EXPECT_TRUE(GetAsmErrorDetail().ends_with("...")) << GetAsmErrorDetail();
  // rfind with position 0 can match only at the start, so this tests for a prefix: the cut must
  // remove the end of the text, not its beginning.
  EXPECT_EQ(GetAsmErrorDetail().rfind("Within the expression 1)))", 0), 0u);

  std::string names;
  // The names are joined by '+' and the later "1" closes the last operator, so the undefined names
  // are the first thing reported.
  for (int k = 0; k < 3000; ++k) names += "nosuch" + std::to_string(k) + "+";
  EXPECT_EQ(EvaluateExpression(names + "1", value, 0), 0u);
  EXPECT_LE(GetAsmErrorText().size(), kMaxErrorText);
  EXPECT_EQ(GetAsmErrorText().rfind("nosuch0 undefined, nosuch1 undefined", 0), 0u);
  EXPECT_LE(GetAsmErrorDetail().size(), kMaxErrorText);

  // Short texts are untouched.
  EXPECT_EQ(BoundedErrorText("Divide by zero"), "Divide by zero");
  const std::string exact(kMaxErrorText, 'x');
  EXPECT_EQ(BoundedErrorText(exact), exact);
  // One character over the limit costs three more, which the dots replace, so the result is again
  // exactly kMaxErrorText long.
  EXPECT_EQ(BoundedErrorText(exact + "y"), std::string(kMaxErrorText - 3, 'x') + "...");
}

// A failing row has no values, which means the parser must also set the count to 0 when it returns
// 0.
struct ListCase {
  const char* text;
  bool ok;
  std::vector<std::int32_t> values;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ValueListTest : public ExpressionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ValueListTest, Values) {
  std::array<std::int32_t, kMaxListValues> values{};
  std::uint32_t count = 99;
  EXPECT_EQ(ParseValueList(GetParam().text, count, values), GetParam().ok ? 1u : 0u);
  // This has to be an ASSERT: the loop below indexes the expected vector by count, and a larger
  // count would read past its end.
  ASSERT_EQ(count, GetParam().values.size());
  for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(values[k], GetParam().values[k]) << k;
}

// Expected result for a quoted string: one value per character and then a 0. Characters convert
// through plain char, whose sign depends on the platform, so it suits ASCII text only; the \xFF
// row spells out its -1 instead.
std::vector<std::int32_t> Codes(const char* text) {
  std::vector<std::int32_t> codes(text, text + std::char_traits<char>::length(text));
  codes.push_back(0);
  return codes;
}

// Lists stop quietly at 20 values and still succeed. A string gives up characters to keep its
// final 0, so 26 letters become A to S plus 0. An empty item counts as 0 at the start or in the
// middle, but a trailing comma adds nothing: ",5" gives 0,5 and "1,2," gives 1,2. The closing
// quote is optional, yet a lone quote fails.
INSTANTIATE_TEST_SUITE_P(
    Lists, ValueListTest,
    ::testing::Values(ListCase{"\"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, Codes("ABCDEFGHIJKLMNOPQRS")},
                      ListCase{"\"Hi\"", true, Codes("Hi")}, ListCase{"\"Hi", true, Codes("Hi")},
                      ListCase{"\"\xFF\"", true, {-1, 0}}, ListCase{"", true, {}},
                      ListCase{"1,,3", true, {1, 0, 3}}, ListCase{"1,2,", true, {1, 2}},
                      ListCase{",5", true, {0, 5}}, ListCase{"ten*2,-1,$FF", true, {20, -1, 255}},
                      ListCase{
                          "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
                          true,
                          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                      ListCase{"1,zz", false, {}}, ListCase{"\"", false, {}}));

// Evaluating anything after the failure would clear the message, so the parser must return with
// the texts of "zz" still in place.
TEST_F(ExpressionTest, ValueListKeepsTheFailingItemsErrorTexts) {
  std::array<std::int32_t, kMaxListValues> values{};
  std::uint32_t count = 0;
  EXPECT_EQ(ParseValueList("1,zz", count, values), 0u);
  EXPECT_EQ(GetAsmErrorText(), "zz undefined");
}

// The array's own size is the limit here, not kMaxListValues.
TEST_F(ExpressionTest, ValueListStaysInsideASmallerArray) {
  std::array<std::int32_t, 3> values{};
  std::uint32_t count = 0;
  EXPECT_EQ(ParseValueList("1,2,3,4,5", count, values), 1u);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(ParseValueList("\"ABCDEF", count, values), 1u);
  EXPECT_EQ(count, 3u);
  // The first call left 3 in this element, so 0 proves that the second call wrote its terminator
  // in the last slot: 'A', 'B', 0.
  EXPECT_EQ(values[2], 0);
}

}  // namespace

// Precedence and order of the expression evaluator: a table of the forms that mix levels around
// parentheses, random expressions against a small recursive-descent evaluator written here, and,
// where binutils-m68hc1x is installed, the values the GNU assembler gives (operators on which the
// two assemblers agree only).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "assembler/asm_errors.h"
#include "assembler/expression.h"
#include "assembler/symbol_table.h"
#include "support/assembler_fixture.h"

namespace {

// Gives the tests two named values. Reference::Unary has the same names and numbers written into
// it, so a change here must be made there too.
class ExpressionOrderTest : public AssemblerTest {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so it has to be called here, before the symbols are
    // defined.
    AssemblerTest::SetUp();
    DefineSymbol("ten", 10);
    DefineSymbol("k7", 7);
  }
};

struct OrderCase {
  const char* text;
  std::int32_t value;
};

// GoogleTest finds this through the namespace of OrderCase and shows the expression in its
// messages. Without it the parameter would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class OrderOf : public ExpressionOrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderOf, Value) {
  std::int32_t value = 0;
  // Asserted first, because the value means nothing when the evaluation failed; the message then
  // carries the evaluator's own error text.
  ASSERT_EQ(EvaluateExpression(GetParam().text, value, 0), 1u) << GetAsmErrorText();
  EXPECT_EQ(value, GetParam().value);
}

// "&" binds like "*", and "|" and "^" bind like "+". So "1-2&(3|4)" is 1-(2&7) = -1, and "4+4&3"
// is 4+(4&3) = 4. Operators of one level run left to right: "(20+20)%7*3" is 40%7 = 5, then 5*3 =
// 15.
INSTANTIATE_TEST_SUITE_P(
    Levels, OrderOf,
    ::testing::Values(
        // An additive operator before a product whose right operand is parenthesised.
        OrderCase{"1+2*(3+4)", 15}, OrderCase{"10-2*(1+1)", 6}, OrderCase{"100-4*(2+3)", 80},
        OrderCase{"1-2&(3|4)", -1}, OrderCase{"1+2*(3)", 7}, OrderCase{"1|2*(1+1)", 5},
        // A parenthesised value before a chain of one level: left to right.
        OrderCase{"(8+8)/4*2", 8}, OrderCase{"(20+20)%7*3", 15}, OrderCase{"(9)-3+1", 7},
        OrderCase{"(64)/(4)/2", 8}, OrderCase{"2*(3)/(2)", 3},
        // Mixed levels after a parenthesis closes and before one opens.
        OrderCase{"(1+1)*3+(2+2)*5", 26}, OrderCase{"2*(1+(2*3))-(4-1)*2", 8},
        OrderCase{"-(2+3)*2", -10}, OrderCase{"~(1)&3+1", 3}, OrderCase{"ten-k7*(1)", 3},
        // The documented cases keep their values.
        OrderCase{"2*(3+4)-1", 13}, OrderCase{"8/4/2", 1}, OrderCase{"2-3+4", 3},
        OrderCase{"4+4&3", 4}, OrderCase{"1|2&3", 3}, OrderCase{"(2+3)-4", 1},
        OrderCase{"2*-3+4", -2}));

// A second evaluator: recursive descent over the same grammar, in 64 bits, reporting a zero
// divisor and any value that leaves 32 bits (where wrapping could hide a difference).
class Reference {
 public:
  // Both flags stay set once any step raises them. After a zero divisor the value has no meaning.
  struct Result {
    bool divideByZero = false;
    bool overflow = false;
    std::int32_t value = 0;
  };

  explicit Reference(const std::string& text) : text_(text) {}

  // Good for one call per object: the position is not reset, so a second call would start at the
  // end of the text and throw when it reads a number. The text must be well formed and without
  // spaces, since nothing here reports a syntax error.
  Result Evaluate() {
    const std::int64_t value = Additive();
    result_.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return result_;
  }

 private:
  // The zero returned at the end matches no operator, which is what ends the loops and the
  // recursion.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  // Records that a value left 32 bits, then wraps it as 32-bit arithmetic would: 2147483647 + 1
  // becomes -2147483648. Because each step returns to this range, a product of two values always
  // fits in the 64 bits used here.
  std::int64_t Checked(std::int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) result_.overflow = true;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  // Handles the loosest level. Each right operand is a whole product, and the result so far
  // becomes the next left operand, so "2-3+4" is 3 and not -5.
  std::int64_t Additive() {
    std::int64_t value = Multiplicative();
    for (char op = Peek(); op == '+' || op == '-' || op == '|' || op == '^'; op = Peek()) {
      ++at_;
      const std::int64_t right = Multiplicative();
      if (op == '+') value = Checked(value + right);
      if (op == '-') value = Checked(value - right);
      // Two sign-extended 32-bit values combine to another one, so the bitwise operators cannot
      // overflow and skip Checked.
      if (op == '|') value = static_cast<std::int32_t>(value | right);
      if (op == '^') value = static_cast<std::int32_t>(value ^ right);
    }
    return value;
  }

  std::int64_t Multiplicative() {
    std::int64_t value = Unary();
    for (char op = Peek(); op == '*' || op == '/' || op == '%' || op == '&'; op = Peek()) {
      ++at_;
      const std::int64_t right = Unary();
      if (op == '*') {
        value = Checked(value * right);
      } else if (op == '&') {
        value = static_cast<std::int32_t>(value & right);
      } else if (right == 0) {
        // The old value is kept and parsing goes on, so the rest of the text is still consumed.
        result_.divideByZero = true;
      } else {
        // Dividing -2147483648 by -1 gives 2147483648 in 64 bits, which Checked flags; in 32 bits
        // the division itself would be undefined.
        value = Checked(op == '/' ? value / right : value % right);
      }
    }
    return value;
  }

  // A prefix applies to the next operand alone, before any binary operator: "-(2+3)*2" is (-5)*2 =
  // -10. A parenthesis starts again at the loosest level.
  std::int64_t Unary() {
    const char op = Peek();
    if (op == '-') return ++at_, Checked(-Unary());
    if (op == '~') return ++at_, ~Unary();
    if (op == '+') return ++at_, Unary();
    if (op == '(') {
      ++at_;
      const std::int64_t value = Additive();
      ++at_;  // ')'
      return value;
    }
    std::size_t end = at_;
    while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) ++end;
    const std::string word = text_.substr(at_, end - at_);
    at_ = end;
    if (word == "ten") return 10;
    if (word == "k7") return 7;
    // Only decimal numbers get this far; any other name would make stoll throw.
    return std::stoll(word);
  }

  std::string text_;
  std::size_t at_ = 0;
  Result result_;
};

// Random well-formed expressions: operands are numbers, symbols, unary forms and parenthesised
// expressions; binary operators are drawn from the given set.
class Generator {
 public:
  // The seed fixes the sequence of draws, so a failing expression comes up again on the next run.
  // The operator set must not be empty, since Pick needs at least one choice.
  Generator(std::uint32_t seed, std::string operators, bool symbols)
      : random_(seed), operators_(std::move(operators)), symbols_(symbols) {}

  // Joins one to four operands without adding parentheses, so the evaluator's precedence decides
  // the grouping.
  std::string Expression(int depth) {
    std::string text = Operand(depth);
    const int more = Pick(4);
    for (int k = 0; k < more; ++k) {
      text += operators_[static_cast<std::size_t>(Pick(static_cast<int>(operators_.size())))];
      text += Operand(depth);
    }
    return text;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Operand(int depth) {
    // At depth 0 the parenthesised choice is out of reach, which bounds the nesting. Above that it
    // takes two of the six draws.
    switch (Pick(depth > 0 ? 6 : 4)) {
      case 0:
        if (symbols_) return Pick(2) ? "ten" : "k7";
        [[fallthrough]];
      case 1:
      case 2:
        return std::to_string(Pick(20));
      case 3:
        // Without symbols the only prefix is "-". The depth is not lowered here, so prefixes can
        // pile up, as in "--3", until another case is drawn.
        return std::string(1, "-~+"[Pick(symbols_ ? 3 : 1)]) + Operand(depth);
      default:
        return "(" + Expression(depth - 1) + ")";
    }
  }

  std::mt19937 random_;
  std::string operators_;
  bool symbols_;
};

// Tokens as the evaluator counts them (every character is one here but a number or a name).
std::size_t TokenCount(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const bool word = std::isalnum(static_cast<unsigned char>(text[k])) != 0;
    // A number or name counts at its first character only, so "ten-k7*(1)" has 7 tokens.
    if (!word || k == 0 || !std::isalnum(static_cast<unsigned char>(text[k - 1]))) ++count;
  }
  return count;
}

TEST_F(ExpressionOrderTest, AgreesWithARecursiveDescentEvaluator) {
  Generator generator(20261217, "+-^|*/&%", true);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = generator.Expression(3);
    if (TokenCount(text) > 47) continue;
    const Reference::Result expected = Reference(text).Evaluate();
    std::int32_t value = 0;
    const std::uint32_t ok = EvaluateExpression(text, value, 1);
    // The evaluator must refuse a zero divisor anywhere in the text. Overflow is not filtered out
    // in this test, so wrapped results have to agree as well.
    if (expected.divideByZero) {
      EXPECT_EQ(ok, 0u) << text;
      continue;
    }
    ASSERT_EQ(ok, 1u) << text << ": " << GetAsmErrorText();
    ASSERT_EQ(value, expected.value) << text;
    ++compared;
  }
  // Skipped texts and zero divisors are not counted, so this keeps the test from passing with few
  // real comparisons.
  EXPECT_GT(compared, 10000);
}

struct GnuTools {
  QString as, objcopy;
};

// Takes both tools from one prefix, trying m68hc11 first. A program that is not found comes back
// as an empty path.
std::optional<GnuTools> FindGnuTools() {
  for (const char* prefix : {"m68hc11-", "m68hc12-"}) {
    GnuTools tools{QStandardPaths::findExecutable(QString(prefix) + "as"),
                   QStandardPaths::findExecutable(QString(prefix) + "objcopy")};
    if (!tools.as.isEmpty() && !tools.objcopy.isEmpty()) return tools;
  }
  return std::nullopt;
}

// True only if the program started, ended within 60 seconds without crashing and returned 0.
bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The GNU assembler shares '+' '-' '*' '/' '%', unary '-' and parentheses with this one (its
// '&' '|' '^' sit on another level).
TEST_F(ExpressionOrderTest, AgreesWithTheGnuAssembler) {
  const std::optional<GnuTools> tools = FindGnuTools();
  if (!tools) GTEST_SKIP() << "binutils-m68hc1x is not installed";
  Generator generator(7, "+-*/%", false);
  std::vector<std::string> texts = {"1+2*(3+4)",   "10-2*(1+1)", "100-4*(2+3)",
                                    "(8+8)/4*2",   "(20+20)%7*3"};
  // Rejected draws do not count, so the list always reaches 2000 texts, the five fixed ones
  // included.
  while (texts.size() < 2000) {
    const std::string text = generator.Expression(3);
    const Reference::Result reference = Reference(text).Evaluate();
    if (TokenCount(text) <= 47 && !reference.divideByZero && !reference.overflow) {
      texts.push_back(text);
    }
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath("values.s"), object = dir.filePath("values.o"),
                binary = dir.filePath("values.bin");
  {
    // The file object lives in this inner block so that it is flushed and closed before the
    // assembler reads the source.
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::string& text : texts) file.write((" .long " + text + "\n").c_str());
  }
  ASSERT_TRUE(RunTool(tools->as, {"-o", object, source}));
  ASSERT_TRUE(RunTool(tools->objcopy, {"-O", "binary", "-j", ".text", object, binary}));
  QFile file(binary);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Each .long gives four bytes, in the order of the texts. The loop below indexes by that, so a
  // different size has to stop the test.
  ASSERT_EQ(static_cast<std::size_t>(bytes.size()), texts.size() * 4);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::uint32_t gnu = 0;
    // The bytes come most significant first: 00 00 00 0F reads as 15.
    for (int b = 0; b < 4; ++b) gnu = gnu << 8 | static_cast<std::uint8_t>(bytes[k * 4 + b]);
    std::int32_t value = 0;
    ASSERT_EQ(EvaluateExpression(texts[k], value, 1), 1u) << texts[k];
    EXPECT_EQ(static_cast<std::uint32_t>(value), gnu) << texts[k];
  }
}

}  // namespace

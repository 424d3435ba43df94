/*
 * Checks how trace lines get their operand and mnemonic text. Each setter or append call changes
 * one shared operand text, which the tests read back as a string and compare with a literal or
 * with printf output. Setters replace the text and end it with a newline; append calls extend it
 * in front of that newline, so the order of calls fixes the order of the fields. The remaining
 * tests cover the text record by itself: copying, dropping characters, and rendering or filling it
 * past its capacity.
 */
#include "engine/trace_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine_state.h"

namespace {

class TraceTextTest : public ::testing::Test {
 protected:
  // The operand and mnemonic texts outlive a single test, so they are cleared here;
  // BothTextsStartEmpty relies on it.
  void SetUp() override { ResetEngineState(); }
};

std::string Operand() { return GetOperandText().ToString(); }
std::string Mnemonic() { return GetMnemonicText().ToString(); }

struct FormatterCase {
  const char* label;
  void (*setter)(std::int32_t);
  std::int32_t value;
  const char* expected;
};

// Imm8 pads to two digits but does not mask, so 0x1FF gives "#$1FF", while Addr8 keeps the low
// byte and gives "$FF". In the increment and decrement forms the sign picks "+" or "-" and only
// the magnitude is printed: -8 becomes "8,-X", and zero falls on the decrement side. INT_MIN needs
// care because its magnitude, 2147483648, does not fit in a signed 32-bit value.
const FormatterCase kFormatterCases[] = {
    {"Imm8", SetOperandImm8, 0x12, "#$12\n"},
    {"Imm8 one digit", SetOperandImm8, 5, "#$05\n"},
    {"Imm8 wider than 8 bits", SetOperandImm8, 0x1FF, "#$1FF\n"},
    {"Imm16", SetOperandImm16, 0x1234, "#$1234\n"},
    {"Imm16 zero-filled", SetOperandImm16, 0x5, "#$0005\n"},
    {"ImmDecimal negative", SetOperandImmDecimal, -3, "#-3\n"},
    {"ImmDecimal", SetOperandImmDecimal, 127, "#127\n"},
    {"Decimal", SetOperandDecimal, 5, "5\n"},
    {"Addr8 masked", SetOperandAddr8, 0x1FF, "$FF\n"},
    {"Addr8 negative masked", SetOperandAddr8, -1, "$FF\n"},
    {"Addr8", SetOperandAddr8, 0x4, "$04\n"},
    {"Addr16", SetOperandAddr16, 0x0123, "$0123\n"},
    {"Addr16 upper case", SetOperandAddr16, 0xABCD, "$ABCD\n"},
    {"IndexedX negative", SetOperandIndexedX, -16, "-16,X\n"},
    {"IndexedY", SetOperandIndexedY, 15, "15,Y\n"},
    {"IndexedSP zero", SetOperandIndexedSP, 0, "0,SP\n"},
    {"IndexedPC", SetOperandIndexedPC, -100, "-100,PC\n"},
    {"IndirectX", SetOperandIndirectX, 1000, "[1000,X]\n"},
    {"IndirectY", SetOperandIndirectY, -1, "[-1,Y]\n"},
    {"IndirectSP", SetOperandIndirectSP, 0, "[0,SP]\n"},
    {"IndirectPC", SetOperandIndirectPC, -32768, "[-32768,PC]\n"},
    {"PreIncX", SetOperandPreIncDecX, 1, "1,+X\n"},
    {"PreDecX", SetOperandPreIncDecX, -8, "8,-X\n"},
    {"PreIncDecX zero counts as decrement", SetOperandPreIncDecX, 0, "0,-X\n"},
    {"PostIncX", SetOperandPostIncDecX, 8, "8,X+\n"},
    {"PostDecX", SetOperandPostIncDecX, -3, "3,X-\n"},
    {"PreIncY", SetOperandPreIncDecY, 2, "2,+Y\n"},
    {"PreDecY", SetOperandPreIncDecY, -1, "1,-Y\n"},
    {"PostIncY", SetOperandPostIncDecY, 4, "4,Y+\n"},
    {"PostDecY", SetOperandPostIncDecY, -4, "4,Y-\n"},
    {"PreIncSP", SetOperandPreIncDecSP, 3, "3,+SP\n"},
    {"PreDecSP", SetOperandPreIncDecSP, -2, "2,-SP\n"},
    {"PostIncSP", SetOperandPostIncDecSP, 2, "2,SP+\n"},
    {"PostDecSP", SetOperandPostIncDecSP, -2, "2,SP-\n"},
    {"PreDecX most negative step", SetOperandPreIncDecX, INT_MIN, "2147483648,-X\n"},
};

TEST_F(TraceTextTest, EveryReplacingFormatterGivesItsText) {
  for (const FormatterCase& c : kFormatterCases) {
    // Leftover text makes a setter that appended instead of replacing fail the comparison.
    SetOperandText("previous");
    c.setter(c.value);
    EXPECT_EQ(Operand(), c.expected) << c.label;
  }
}

// The formatters against printf itself, over values around every width boundary.
TEST_F(TraceTextTest, FormattersMatchPrintf) {
  struct Form {
    void (*setter)(std::int32_t);
    const char* format;
    bool negated;  // the format prints -value (the decrement forms, given value <= 0)
  };
  // Only setters that match a single printf conversion belong here. Addr8 masks its value and gets
  // its own loop below; the increment and decrement forms split off the sign and are covered by
  // the table above.
  const Form forms[] = {
      {SetOperandImm8, "#$%02X\n", false},        {SetOperandImm16, "#$%04X\n", false},
      {SetOperandImmDecimal, "#%d\n", false},     {SetOperandDecimal, "%d\n", false},
      {SetOperandAddr16, "$%04X\n", false},       {SetOperandIndexedX, "%d,X\n", false},
      {SetOperandIndexedY, "%d,Y\n", false},      {SetOperandIndexedSP, "%d,SP\n", false},
      {SetOperandIndexedPC, "%d,PC\n", false},    {SetOperandIndirectX, "[%d,X]\n", false},
      {SetOperandIndirectY, "[%d,Y]\n", false},   {SetOperandIndirectSP, "[%d,SP]\n", false},
      {SetOperandIndirectPC, "[%d,PC]\n", false},
  };
  // Pairs such as 15 and 16, 255 and 256, or 4095 and 4096 sit on either side of a change in hex
  // digit count. Negative values go through %X as 32-bit patterns, so -1 in the Imm16 form is
  // "#$FFFFFFFF".
  const std::int32_t values[] = {INT_MIN, -65536, -32768, -256,  -129,  -128,   -16, -15,
                                 -1,      0,      1,      9,     10,    15,     16,  255,
                                 256,     4095,   4096,   65535, 65536, INT_MAX};
  for (const Form& form : forms) {
    for (std::int32_t value : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, form.format, value);
      form.setter(value);
      EXPECT_EQ(Operand(), expected) << form.format << " of " << value;
    }
  }
  for (std::int32_t value : values) {
    char expected[64];
    // The mask is applied before printing, so -129 (0xFFFFFF7F) must come out as "$7F".
    std::snprintf(expected, sizeof expected, "$%02X\n", value & 0xFF);
    SetOperandAddr8(value);
    EXPECT_EQ(Operand(), expected) << value;
  }
}

struct AppendCase {
  const char* label;
  // A sequence of calls rather than one setter and value, because the result depends on what the
  // operand held before each append.
  std::function<void()> steps;
  const char* expected;
};

// The first case runs "5\n", then "5,$40\n", then "5,$40,$0123\n": the newline stays last after
// every step. The number appends bring their own comma, even onto an empty operand, whereas
// AppendOperandText adds just the text it is given and a closing newline if none is there.
TEST_F(TraceTextTest, AppendingFormattersExtendBeforeTheNewline) {
  const std::vector<AppendCase> cases = {
      {"6805 brset: bit, direct address, target",
       [] {
         SetOperandDecimal(5);
         AppendOperandAddr8(0x40);
         AppendBranchTarget(0x0123);
       },
       "5,$40,$0123\n"},
      {"CPU12 brset: address, mask, target",
       [] {
         SetOperandAddr8(0x40);
         AppendOperandImm8(0x0F);
         AppendBranchTarget(0x2000);
       },
       "$40,#$0F,$2000\n"},
      {"movb extended to extended",
       [] {
         SetOperandAddr16(0x1000);
         AppendOperandAddr16(0x0800);
       },
       "$1000,$0800\n"},
      {"call with page",
       [] {
         SetOperandAddr16(0x1234);
         AppendOperandPage(0x5);
       },
       "$1234,$05\n"},
      {"append onto an empty operand", [] { AppendOperandImm8(0x0F); }, ",#$0F\n"},
      {"text onto an empty operand", [] { AppendOperandText(",Y"); }, ",Y\n"},
      {"text onto 10",
       [] {
         SetOperandText("10");
         AppendOperandText(",Y");
       },
       "10,Y\n"},
      {"text onto a lone newline",
       [] {
         SetOperandText("");
         AppendOperandText("A");
       },
       "A\n"},
      {"empty text leaves the newline alone", [] { SetOperandText(""); }, "\n"},
      {"begin", [] { BeginOperandText("D,X"); }, "D,X\n"},
      {"begin then append",
       [] {
         BeginOperandText("A");
         AppendOperandText(",X");
       },
       "A,X\n"},
      {"a newline inside the text is kept",
       [] {
         SetOperandText("a\n");
         AppendOperandText("b");
       },
       "a\nb\n"},
      {"the prefix fetch error", [] { SetOperandText("Memory error fetching Page2 opcode"); },
       "Memory error fetching Page2 opcode\n"},
      {"indexed-to-indexed move: saved source, comma, destination",
       [] {
         SetOperandPostIncDecX(1);
         // The source has to be saved before the next setter overwrites the shared operand. Its
         // newline is removed, since a newline inside the text is kept and would split the line in
         // two.
         const TraceText source = GetOperandText().WithoutFinalNewline();
         SetOperandPostIncDecX(1);
         const TraceText destination = GetOperandText().WithoutFinalNewline();
         SetOperandText(source);
         AppendOperandText(",");
         AppendOperandText(destination);
       },
       "1,X+,1,X+\n"},
      {"extended-to-indexed move: source, then the saved destination",
       [] {
         SetOperandIndexedX(0);
         // The destination is formatted first and saved with its leading comma, because
         // SetOperandAddr16 then replaces the operand with the source.
         TraceText destination(",");
         destination.Append(GetOperandText().WithoutFinalNewline());
         SetOperandAddr16(0x1000);
         AppendOperandText(destination);
       },
       "$1000,0,X\n"},
      {"appending the operand to itself",
       [] {
         SetOperandText("A");
         // The appended text is taken from the very operand being extended; it must contribute its
         // old content once, giving "AA".
         AppendOperandText(GetOperandText().WithoutFinalNewline());
       },
       "AA\n"},
  };
  for (const AppendCase& c : cases) {
    // SetUp runs once for the whole test, not per row, and the rows that append onto an empty
    // operand need a clean start.
    ResetEngineState();
    c.steps();
    EXPECT_EQ(Operand(), c.expected) << c.label;
  }
}

TEST_F(TraceTextTest, BothTextsStartEmpty) {
  EXPECT_EQ(Operand(), "");
  EXPECT_EQ(Mnemonic(), "");
  EXPECT_TRUE(GetOperandText().IsEmpty());
}

// Unlike the operand, the mnemonic gets no newline, and trailing spaces or commas survive because
// the operand is meant to follow directly.
TEST_F(TraceTextTest, MnemonicLongerThanTheOpcodeNameField) {
  SetMnemonicText("abcdefghijkl");
  EXPECT_EQ(Mnemonic(), "abcdefghijkl");
  TraceText mnemonic("movw ");
  mnemonic.AppendNumber(TraceNumber::kImm16, 0x1234);
  mnemonic.Append(",");
  SetMnemonicText(mnemonic);
  EXPECT_EQ(Mnemonic(), "movw #$1234,");
  SetMnemonicText("??? ");
  EXPECT_EQ(Mnemonic(), "??? ");
}

TEST_F(TraceTextTest, OperandCopyIsIndependent) {
  SetOperandImm8(0x12);
  const TraceText copy = GetOperandText();
  SetOperandAddr16(0x2000);
  EXPECT_EQ(copy.ToString(), "#$12\n");
  EXPECT_EQ(Operand(), "$2000\n");
}

TEST_F(TraceTextTest, RecordIsAPlainValue) {
  // The history keeps whole records; copying one must not allocate.
  static_assert(std::is_trivially_copyable_v<TraceText>);
  TraceText text;
  text.AppendNumber(TraceNumber::kAddr16, 0x1234);
  // Dropping works on the rendered characters, even when the last piece was added as a number:
  // "$1234" loses only its 4.
  text.DropLastChar();
  EXPECT_EQ(text.ToString(), "$123");
  text.Append("X");
  text.AppendNewline();
  text.DropLastChar();
  text.DropLastChar();
  EXPECT_EQ(text.ToString(), "$123");
  TraceText empty;
  // Dropping from an empty text changes nothing.
  empty.DropLastChar();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(TraceTextTest, RenderIntoAShortBufferCutsAndCounts) {
  SetOperandIndirectSP(-1234);
  char buffer[6];
  // The return value is the full length of "[-1234,SP]\n", 11 characters, however little fits. Six
  // bytes hold five characters and the terminator, and a null buffer of size zero still yields the
  // count.
  EXPECT_EQ(GetOperandText().Render(buffer, sizeof buffer), 11u);
  EXPECT_STREQ(buffer, "[-123");
  EXPECT_EQ(GetOperandText().Render(nullptr, 0), 11u);
}

TEST_F(TraceTextTest, OverlongTextIsCutButStillEndsTheLine) {
  const std::string longText(300, 'x');
  SetOperandText(longText);
  const std::string operand = Operand();
  // The closing newline comes on top of kMaxChars, so a full text still ends its line.
  EXPECT_EQ(operand, std::string(TraceText::kMaxChars, 'x') + "\n");
  for (int i = 0; i < 40; ++i) AppendOperandImm8(i);
  EXPECT_EQ(Operand().back(), '\n');
  // The first newline is also the last character, so appends to a full text neither add a second
  // newline nor write behind the existing one.
  EXPECT_EQ(Operand().find('\n'), Operand().size() - 1);
}

}  // namespace

// The 6811 operand parser and the one-field forms it shares with the 6805 and 6808: every form
// with its mode code, operand bytes and field classes, and which error text survives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/asm_errors.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"
#include "assembler/symbol_table.h"
#include "support/assembler_fixture.h"

namespace {

// Runs operand texts through ParseOperand6811 and checks the three things it hands back: the mode
// code as the return value, the operand bytes, and a class for each of four fields. A negative
// mode marks an operand that was recognised as a form but failed. One parameterised test covers
// the table of forms, and two further tests cover where a field starts and which error text is
// left. The error text is shared state that is read after the call, not part of the result.
constexpr std::int32_t N = 9;  // class not checked

// Classes left out of a row default to N and are not checked. In the rows, 0 stands for an absent
// field, 1 for a value, 2 for an index register, and a negative class for a field marked as bad.
struct OperandCase {
  const char* operand;
  std::int32_t mode;
  const char* bytes;  // the bytes the form writes, "" for none checked
  std::int32_t classes[4] = {N, N, N, N};
};

std::string Hex(const OperandBytes& bytes, std::size_t count) {
  std::string text;
  char digits[4];
  for (std::size_t k = 0; k < count; ++k) {
    // Two digits and the terminating zero need three characters, so four are enough for a byte.
    std::snprintf(digits, sizeof digits, "%02X", bytes[k]);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

// Failing forms can still write bytes: "300,y" returns -39 and leaves 2C, the low byte of 300
// (300-256=44). A "<" cuts an address to its low byte without an error, so "<$1240" gives 40,
// whereas "$1240" in the same place fails.
const OperandCase kCases[] = {
    // Frame and one field.
    {"", 2, "", {0, 0, 0, 0}},
    {",", -1, ""},
    {"#$1234", 3, "12 34", {1, 0, 0, 0}},
    {"#5,", 3, "00 05", {1, 0, 0, 0}},
    {"$10", 6, "10", {1, N, N, N}},
    {"$1000", 7, "10 00", {1, N, N, N}},
    {"<$1000", 6, "00", {1, N, N, N}},
    {">$10", 7, "00 10", {1, N, N, N}},
    {"65536", 6, "00"},
    {"-1", 7, "FF FF"},
    {"#nowhere", -3, "", {-1, 0, 0, 0}},
    {"<nowhere", -6, "", {-1, 0, 0, 0}},
    {">nowhere", -7, "", {-1, 0, 0, 0}},
    {"nowhere", -7, "", {-1, 0, 0, 0}},
    // Indexed.
    {",x", 8, "00", {1, 2, 0, 0}},
    {"255,x", 8, "FF", {1, 2, N, N}},
    {"256,x", -8, "00", {-1, 2, N, N}},
    {"-1,x", -8, "FF", {-1, 2, N, N}},
    {"5,y", 39, "05", {1, 2, N, N}},
    {"5,Y", 39, "05", {1, 2, N, N}},
    {"300,y", -39, "2C", {-1, 2, N, N}},
    {"5,z", -8, "", {1, -2, N, N}},
    {"nowhere,x", -8, "", {-1, 2, N, N}},
    {"nowhere,y", -39, "", {-1, 2, N, N}},
    {"nowhere,z", -8, "", {-1, -2, N, N}},
    {"5,sp", -8, "", {1, -2, N, N}},
    // bset/bclr direct.
    {"$40,#$81", 15, "40 81", {1, 1, 0, 0}},
    {"$1234,#1", -15, "", {-1, 1, N, N}},
    {"<$1234,#1", 15, "34 01", {1, 1, N, N}},
    {"$40,#nowhere", -15, "", {-1, -1, N, N}},
    // bset/bclr indexed.
    {"4,x,#$0F", 17, "04 0F", {1, 2, 1, 0}},
    {"4,y,#$0F", 40, "04 0F", {1, 2, 1, 0}},
    {"4,z,#$0F", -17, "", {-1, -2, 1, N}},
    {"300,y,#1", -40, "", {-1, 2, 1, N}},
    {"4,x,#nowhere", -17, "", {-1, 2, -1, N}},
    {"4,y,#nowhere", -40, "", {-1, 2, -1, N}},
    {"4,q,#nowhere", -17, "", {-1, -2, -1, N}},
    {"nowhere,x,#1", -17, "", {-1, 2, 1, N}},
    // brset/brclr direct.
    {"$40,#$01,label", 21, "40 01 E0 10", {1, 1, 1, 0}},
    {"<$1240,#$01,label", 21, "40 01 E0 10", {1, 1, 1, 0}},
    {"$1240,#$01,label", -21, "", {-1, 1, 1, N}},
    {"$40,#$01,nowhere", -21, "", {1, 1, -1, N}},
    {"$40,#nowhere,label", -21, "", {-1, -1, -1, N}},
    {"$40,#,label", -21, "", {-1, -1, -1, N}},
    {"$40,$01,label", -21, "", {-1, -1, -1, N}},
    // brset/brclr indexed.
    {"4,x,#$01,label", 23, "04 01 E0 10", {1, 2, 1, 1}},
    {"4,y,#$01,label", 41, "04 01 E0 10", {1, 2, 1, 1}},
    {"4,x,$01,label", -23, "", {1, 2, -1, -1}},
    {"4,y,$01,label", -41, "", {1, 2, -1, -1}},
    {"4,q,$01,label", -23, "", {1, -2, -1, -1}},
    {"nowhere,y,$01,label", -23, "", {-1, -2, -1, -1}},
    {"4,x,#$01,nowhere", -23, "", {1, 2, -1, -1}},
    {"4,x,#nowhere,label", -23, "", {-1, -2, -1, 1}},
    {"300,x,#$01,label", -23, "", {-1, 2, 1, 1}},
    {"4,z,#$01,label", -23, "", {-1, -2, 1, 1}},
    {"nowhere,y,#$01,label", -41, "", {-1, 2, 1, 1}},
};

class Hc11OperandTest : public AssemblerTest, public ::testing::WithParamInterface<OperandCase> {};

TEST_P(Hc11OperandTest, ModeBytesAndClasses) {
  const OperandCase& c = GetParam();
  TextWindow window;
  // Only this name is defined, which is why rows with label expect E0 10 and rows with nowhere
  // fail.
  DefineSymbol("label", 0xE010);
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  const std::int32_t mode = window.doc.ParseOperand6811(bytes, c.operand, spans);
  EXPECT_EQ(mode, c.mode);
  const std::string expected = c.bytes;
  // The byte count comes from the text: "12 34" has 5 characters, and (5+1)/3 is 2.
  if (!expected.empty()) { EXPECT_EQ(Hex(bytes, (expected.size() + 1) / 3), expected); }
  for (std::size_t k = 0; k < 4; ++k) {
    if (c.classes[k] != N) { EXPECT_EQ(spans[k].fieldClass, c.classes[k]) << "field " << k + 1; }
  }
}

// Cases are named by index because operands contain characters that test names may not have.
INSTANTIATE_TEST_SUITE_P(Operands, Hc11OperandTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A stripped prefix moves its field's start past it.
TEST_F(AssemblerTest, Hc11PrefixesMoveTheFieldStart) {
  TextWindow window;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  window.doc.ParseOperand6811(bytes, "<$40,#$01", spans);
  EXPECT_EQ(spans[0].start, 1u);
  // In "<$40,#$01" the "#" is at 5, so the second field starts at 6.
  EXPECT_EQ(spans[1].start, 6u);
}

// The mask is evaluated before the address, the target before the address: when several
// fields fail, the text is the last evaluated field's.
struct OrderCase {
  const char* operand;
  const char* errorText;
};

// In the rows with several undefined names one text remains: "first,#second" leaves the mask's,
// but "first,#$01,third" leaves the address's.
const OrderCase kOrder[] = {
    {"first,#second", "second undefined"},
    {"first,#$01,third", "first undefined"},
    {"first,x,#$01,fourth", "first undefined"},
    {"first,x,#third", "third undefined"},
    {"first,second", "first undefined"},
};

TEST_F(AssemblerTest, Hc11TheLastEvaluatedFieldsErrorTextSurvives) {
  for (const OrderCase& c : kOrder) {
    TextWindow window;
    OperandBytes bytes{};
    OperandFieldSpans spans{};
    window.doc.ParseOperand6811(bytes, c.operand, spans);
    EXPECT_EQ(GetAsmErrorText(), c.errorText) << c.operand;
  }
}

}  // namespace

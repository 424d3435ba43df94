// The 6805 and 6808 operand parsers: every form with its mode code, operand bytes and field
// classes, on either family, and the pass-1 results of forward references.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/asm_errors.h"
#include "assembler/murgo_doc.h"
#include "assembler/symbol_table.h"
#include "support/assembler_fixture.h"

namespace {

// Selects the document method that reads the operand. The mov and loop forms have parsers of their
// own on the 6808 only.
enum class Parser { k6805, k6808, kMov, kLoop };

// One operand and what its parser must report. In the rows, class 2 marks an accepted register and
// -2 a refused one, 1 a usable value and -1 one that is undefined or out of place; the branch
// target of a loop form has class 0, or -1 when undefined.
struct OperandCase {
  Parser parser;
  const char* operand;
  // Negative when the operand cannot be used as it stands; the number then still names a form,
  // such as -9 for nowhere,x, whose offset is undefined.
  std::int32_t mode;
  // Two-digit hex values with one blank between them; the check derives the byte count from this
  // spacing.
  const char* bytes;  // the bytes the form writes, "" for none checked
  // Expected classes of fields 1 to 4; 9 = not checked.
  std::int32_t classes[4] = {9, 9, 9, 9};
};

// Equals the default of the class array, so a row without a class list checks none. It must stay
// outside the classes the rows expect, which run from -2 to 2.
constexpr std::int32_t N = 9;

// The symbol label is 0x1234 and nowhere stays undefined. An indexed offset of 0 gives mode 8, 1
// to 255 gives 9, and 256 or -1 gives 10. Plain addresses wrap at 16 bits before the size is
// chosen: $FFFF+6 is $10005, becomes $0005 and is direct, with byte 05. The bit number is added to
// a base mode: 3,$40 gives 44+3 = 47 and 7,$40,label gives 52+7 = 59. A bit number above 7 is
// refused.
const OperandCase kCases[] = {
    {Parser::k6805, "", 2, ""},
    {Parser::k6805, ",", -1, ""},
    {Parser::k6805, ",x", 8, "", {1, 2, N, N}},
    {Parser::k6805, "0,x", 8, ""},
    {Parser::k6805, "1,x", 9, "01"},
    {Parser::k6805, "255,X", 9, "FF"},
    {Parser::k6805, "256,x", 10, "01 00"},
    {Parser::k6805, "-1,x", 10, "FF FF"},
    {Parser::k6805, "nowhere,x", -9, "", {-1, 2, N, N}},
    {Parser::k6808, "5,sp", 42, "05", {1, 2, N, N}},
    {Parser::k6805, "5,sp", -42, "", {1, -2, N, N}},
    {Parser::k6808, "300,s", 43, "01 2C", {1, 2, N, N}},
    {Parser::k6805, "300,s", -43, "", {1, -2, N, N}},
    {Parser::k6808, "nowhere,sp", -42, "", {-1, 2, N, N}},
    {Parser::k6805, "nowhere,sp", -42, "", {-1, -2, N, N}},
    {Parser::k6805, "nowhere,y", -9, "", {-1, -2, N, N}},
    {Parser::k6805, "#$1234", 3, "12 34", {1, N, N, N}},
    {Parser::k6805, "#5,", 3, "00 05", {1, N, N, N}},
    {Parser::k6805, "<$1234", 6, "34"},
    {Parser::k6805, ">5", 7, "00 05"},
    {Parser::k6805, "$80", 6, "80"},
    {Parser::k6805, "$100", 7, "01 00"},
    {Parser::k6805, "$10000", 6, "00"},
    {Parser::k6805, "$FFFF+6", 6, "05"},
    {Parser::k6805, "-1", 7, "FF FF"},
    {Parser::k6805, "#nowhere", -3, "", {-1, N, N, N}},
    {Parser::k6805, "nowhere", -7, "", {-1, N, N, N}},
    // Bit numbers.
    {Parser::k6805, "3,$40", 47, "40", {1, 1, N, N}},
    {Parser::k6805, "#3,$40", 47, "40", {1, 1, N, N}},
    {Parser::k6805, "#3,<$1240", 47, "40", {1, 1, N, N}},
    {Parser::k6805, "8,$40", -9, "", {-1, 1, N, N}},
    {Parser::k6805, "#8,$40", -44, "", {-1, 1, N, N}},
    {Parser::k6805, "3,$1234", -47, "", {1, -1, N, N}},
    {Parser::k6805, "#3,$1234", -47, "", {1, -1, N, N}},
    {Parser::k6805, "#9,$1234", -44, "", {-1, -1, N, N}},
    {Parser::k6805, "3,nowhere", -44, "", {1, -1, N, N}},
    {Parser::k6805, "9,nowhere", -9, "", {-1, -1, N, N}},
    {Parser::k6805, "#nowhere,$40", -44, "", {-1, -1, N, N}},
    {Parser::k6805, "#9,nowhere", -44, "", {-1, -1, N, N}},
    // Bit test and branch.
    {Parser::k6805, "7,$40,label", 59, "40 12 34", {1, 1, 1, N}},
    {Parser::k6805, "#0,<$40,label", 52, "40 12 34", {1, 1, 1, N}},
    {Parser::k6805, "8,$40,label", -59, "", {-1, 1, 1, N}},
    {Parser::k6805, "nowhere,$40,label", -59, "", {-1, 1, 1, N}},
    {Parser::k6805, "2,$1234,label", -54, "", {1, -1, 1, N}},
    {Parser::k6805, "7,$40,nowhere", -59, "", {1, 1, -1, N}},
    {Parser::k6805, "1,2,3,4", -23, "", {-1, -2, -1, -1}},
    // mov.
    {Parser::kMov, "#5,$80", 60, "05 80"},
    {Parser::kMov, "$80,$81", 61, "80 81"},
    {Parser::kMov, "x+,$80", 62, "80", {2, 1, N, N}},
    {Parser::kMov, "X+,$80", 62, "80", {2, 1, N, N}},
    {Parser::kMov, "$80,x+", 63, "80", {1, 2, N, N}},
    {Parser::kMov, "#5,$1234", -60, ""},
    {Parser::kMov, "$80,$1234", -61, ""},
    {Parser::kMov, "$1234,$80", -61, ""},
    {Parser::kMov, "#5", -60, ""},
    {Parser::kMov, "", -60, ""},
    {Parser::kMov, "#5,$80,$81", -60, ""},
    {Parser::kMov, "#nowhere,$80", -60, ""},
    {Parser::kMov, "$80,#5", -61, "", {1, -1, N, N}},
    {Parser::kMov, "x+,nowhere", -62, "", {2, -1, N, N}},
    {Parser::kMov, "nowhere,x+", -63, "", {-1, 2, N, N}},
    // The loop forms.
    {Parser::kLoop, "$80,label", 64, "80 12 34", {1, 0, N, N}},
    {Parser::kLoop, "$80,$40", 64, "80 00 40", {1, 0, N, N}},
    {Parser::kLoop, "x+,label", 65, "", {2, 0, N, N}},
    {Parser::kLoop, "5,x+,label", 66, "05 12 34", {1, 2, 0, N}},
    {Parser::kLoop, "#5,label", 67, "05 12 34", {1, 0, N, N}},
    {Parser::kLoop, "x,label", 68, "", {2, 0, N, N}},
    {Parser::kLoop, "5,x,label", 69, "05 12 34", {1, 2, 0, N}},
    {Parser::kLoop, "5,sp,label", 70, "05 12 34", {1, 2, 0, N}},
    {Parser::kLoop, "5,s,label", -66, "", {1, -2, 0, N}},
    {Parser::kLoop, "$1234,label", -64, ""},
    {Parser::kLoop, "300,x,label", -69, "", {-1, 2, 0, N}},
    {Parser::kLoop, "300,sp,label", -70, "", {-1, 2, 0, N}},
    {Parser::kLoop, "x+,nowhere", -65, "", {2, -1, N, N}},
    {Parser::kLoop, "x,nowhere", -68, "", {2, -1, N, N}},
    {Parser::kLoop, "#5,nowhere", -67, "", {1, -1, N, N}},
    {Parser::kLoop, "5,x,nowhere", -69, "", {1, 2, -1, N}},
    {Parser::kLoop, "5,sp,nowhere", -70, "", {1, 2, -1, N}},
    {Parser::kLoop, "5,x+,nowhere", -66, "", {1, 2, -1, N}},
    {Parser::kLoop, "label", -60, ""},
    {Parser::kLoop, "1,x,2,3", -60, ""},
};

// Writes the first bytes in the format of the table, for example 01 2C for an offset of 300. The
// count must not exceed the size of the array.
std::string Hex(const OperandBytes& bytes, std::size_t count) {
  std::string text;
  char digits[4];
  for (std::size_t k = 0; k < count; ++k) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[k]);
    // The blank goes in front of each byte except the first, so none trails and the strings
    // compare equal.
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

class Hc05Hc08OperandTest : public AssemblerTest,
                            public ::testing::WithParamInterface<OperandCase> {};

TEST_P(Hc05Hc08OperandTest, ModeBytesAndClasses) {
  const OperandCase& c = GetParam();
  TextWindow window;
  CMurgoDoc& doc = window.doc;
  // Must come before the parsing: an undefined label would turn the rows that use it into forward
  // references with negative modes.
  DefineSymbol("label", 0x1234);
  // Zeroed so that no row sees leftovers in a byte its form does not write.
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  // No row expects 0, so a parser kind without a case in the switch fails the mode check.
  std::int32_t mode = 0;
  switch (c.parser) {
    case Parser::k6805:
      mode = doc.ParseOperand6805(bytes, c.operand, spans);
      break;
    case Parser::k6808:
      mode = doc.ParseOperand6808(bytes, c.operand, spans);
      break;
    case Parser::kMov:
      mode = doc.ParseMovOperand6808(bytes, c.operand, spans);
      break;
    case Parser::kLoop:
      mode = doc.ParseLoopOperand6808(bytes, c.operand, spans);
      break;
  }
  SCOPED_TRACE(c.operand);
  EXPECT_EQ(mode, c.mode);
  const std::string expected = c.bytes;
  // Each byte takes three characters except the last, which has no blank: 40 12 34 is 8 long, and
  // (8+1)/3 = 3. Bytes after those listed are not compared.
  if (!expected.empty()) { EXPECT_EQ(Hex(bytes, (expected.size() + 1) / 3), expected); }
  for (std::size_t k = 0; k < 4; ++k) {
    if (c.classes[k] != N) { EXPECT_EQ(spans[k].fieldClass, c.classes[k]) << "field " << k + 1; }
  }
  // The 6805 parser reads the same forms as the 6808's wherever no stack pointer is named.
  if (c.parser == Parser::k6805 && std::string(c.operand).find('s') == std::string::npos) {
    OperandBytes bytes08{};
    OperandFieldSpans spans08{};
    // Only the mode is compared between the families, not the bytes or classes.
    EXPECT_EQ(doc.ParseOperand6808(bytes08, c.operand, spans08), c.mode);
  }
}

// Without a name generator the tests are numbered by row, so inserting a row renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(AllForms, Hc05Hc08OperandTest, ::testing::ValuesIn(kCases));

// x+ beside a field that does not evaluate yet keeps its size: -62 sizes two bytes as 62 does.
TEST_F(AssemblerTest, MovBesideAForwardReferenceHasItsPass2Size) {
  TextWindow window;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  // Has to run while later is still undefined; the same text is parsed again once the symbol
  // exists.
  EXPECT_EQ(window.doc.ParseMovOperand6808(bytes, "x+,later", spans), -62);
  // The value fits in one byte, as mov requires of its addresses; $1234 would keep the mode
  // negative.
  DefineSymbol("later", 0x0080);
  EXPECT_EQ(window.doc.ParseMovOperand6808(bytes, "x+,later", spans), 62);
  EXPECT_EQ(window.doc.ParseMovOperand6808(bytes, "later,x+", spans), 63);
}

// The mode alone would not reveal a message left behind while x+ was being read, so the error text
// is checked as well, with x+ in either position.
TEST_F(AssemblerTest, MovXPlusLeavesNoErrorText) {
  TextWindow window;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  EXPECT_EQ(window.doc.ParseMovOperand6808(bytes, "$80,x+", spans), 63);
  EXPECT_EQ(GetAsmErrorText(), "");
  EXPECT_EQ(window.doc.ParseMovOperand6808(bytes, "x+,$80", spans), 62);
  EXPECT_EQ(GetAsmErrorText(), "");
}

}  // namespace

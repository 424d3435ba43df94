// The CPU12 operand parsers: every form with its mode code, operand bytes and field classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/murgo_doc.h"
#include "assembler/symbol_table.h"
#include "support/assembler_fixture.h"

namespace {

// Selects the CMurgoDoc parser that reads a case. Byte and word moves need separate entries
// because they give different codes for the same form: "#$12,$1000" is mode 31 with a leading 0B
// as a byte move, and "#$1234,$10" is mode 32 with a leading 03 as a word move.
enum class Parser { kGeneral, kPair, kCall, kMovb, kMovw };

// One operand and what its parser must give back. A row can leave out the class list, which then
// keeps the four 9s of the default.
struct OperandCase {
  Parser parser;
  const char* operand;
  // Positive when the operand is accepted. A rejected one gives a negative mode that usually still
  // tells the form recognised: "$1234" is 7 and the undefined "nowhere" is -7, while "1,2,3",
  // which fits no form, is -1.
  std::int32_t mode;
  const char* bytes;  // the bytes the form writes, "" for none checked
  // Expected classes of fields 1 to 4; 9 = not checked.
  std::int32_t classes[4] = {9, 9, 9, 9};
};

// Prints the first count bytes in the layout of the table, two upper-case digits each with one
// space between, so that a plain string comparison checks them. The caller must keep count within
// the array.
std::string Hex(const OperandBytes& bytes, std::size_t count) {
  std::string text;
  char digits[4];
  for (std::size_t k = 0; k < count; ++k) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[k]);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

// Stands for "not checked" in a class list. A list that is given must spell out all four entries,
// since C++ fills the rest of a shorter one with 0, and 0 would then be checked as a class.
constexpr std::int32_t N = 9;

// The indexed rows sit on both sides of each size limit: 15 and -16 fit in the single byte, 16 and
// -17 need a second one, 256 and -257 a third. With -17 the second byte is EF, the low byte of the
// offset, and the sign shows in the first, E1 against E0 for 16. In a move the indexed byte comes
// before the immediate value, so "#1,2,x" gives 08 02 01. A pc offset in a move is stored
// adjusted: $10 after a byte immediate becomes CF, which holds 15, so $10 is accepted and $11 is
// not.
const OperandCase kCases[] = {
    // One field.
    {Parser::kGeneral, "", 2, ""},
    {Parser::kGeneral, "#$1234", 3, "12 34", {1, N, N, N}},
    {Parser::kGeneral, "<$1234", 6, "34"},
    {Parser::kGeneral, "$12", 6, "12"},
    {Parser::kGeneral, "$0012", 6, "12"},
    {Parser::kGeneral, "$1234", 7, "12 34"},
    {Parser::kGeneral, ">$12", 7, "00 12"},
    {Parser::kGeneral, "#nowhere", -3, "", {-1, N, N, N}},
    {Parser::kGeneral, "<nowhere", -6, "", {-1, N, N, N}},
    {Parser::kGeneral, "nowhere", -7, "", {-1, N, N, N}},
    // Indexed.
    {Parser::kGeneral, ",x", 8, "00"},
    {Parser::kGeneral, "15,x", 8, "0F"},
    {Parser::kGeneral, "-16,x", 8, "10"},
    {Parser::kGeneral, "16,x", 9, "E0 10"},
    {Parser::kGeneral, "-17,x", 9, "E1 EF"},
    {Parser::kGeneral, "255,y", 9, "E8 FF"},
    {Parser::kGeneral, "256,sp", 10, "F2 01 00"},
    {Parser::kGeneral, "-257,pc", 10, "FA FE FF"},
    {Parser::kGeneral, "$FFFF,x", 8, "1F"},
    {Parser::kGeneral, "3,S", 8, "83", {1, 2, N, N}},
    {Parser::kGeneral, "a,x", 8, "E4", {2, 2, N, N}},
    {Parser::kGeneral, "b,Y", 8, "ED"},
    {Parser::kGeneral, "d,pc", 8, "FE"},
    {Parser::kGeneral, "[d,y]", 13, "EF", {2, 2, N, N}},
    {Parser::kGeneral, "[D,SP]", 13, "F7"},
    {Parser::kGeneral, "[d,q]", -13, "", {2, -2, N, N}},
    {Parser::kGeneral, "[$100,sp]", 14, "F3 01 00", {1, 2, N, N}},
    {Parser::kGeneral, "[nowhere,x]", -14, "", {-1, 2, N, N}},
    {Parser::kGeneral, "1,x+", 8, "30"},
    {Parser::kGeneral, "8,-sp", 8, "A8"},
    {Parser::kGeneral, "1,+y", 8, "60"},
    {Parser::kGeneral, "2,Sp-", 8, "BE"},
    {Parser::kGeneral, "0,x+", -8, "", {-1, 2, N, N}},
    {Parser::kGeneral, "9,+y", -8, "", {-1, 2, N, N}},
    {Parser::kGeneral, "1,pc+", -8, "", {-1, -2, N, N}},
    {Parser::kGeneral, "1,xx", -8, "", {-1, -2, N, N}},
    {Parser::kGeneral, "1,x1", -8, "", {-1, -2, N, N}},
    {Parser::kGeneral, "nowhere,x", -8, "", {-1, -2, N, N}},
    // PC relative, the instruction at $1000.
    {Parser::kGeneral, "$1000,pcr", 8, "DE"},
    {Parser::kGeneral, "$0FFE,PCR", 8, "DC"},
    {Parser::kGeneral, "$1002,pcr", 9, "F9 FF"},
    {Parser::kGeneral, "$1003,pcr", 10, "FA FF FF"},
    {Parser::kGeneral, "$0F04,pcr", 9, "F9 01"},
    {Parser::kGeneral, "$0F00,pcr", 10, "FA FE FC"},
    {Parser::kGeneral, "nowhere,pcr", -10, "", {-1, 2, N, N}},
    // Loop primitives.
    {Parser::kGeneral, "a,loop", 26, "00 30 00", {2, 1, N, N}},
    {Parser::kGeneral, "x,loop", 26, "05 30 00"},
    {Parser::kGeneral, "SP,loop", 26, "07 30 00"},
    {Parser::kGeneral, "d,nowhere", -26, "", {2, -1, N, N}},
    // Bit manipulation.
    {Parser::kGeneral, "$40,#$80", 15, "40 80", {1, 1, N, N}},
    {Parser::kGeneral, "$1234,#1", 16, "12 34 01"},
    {Parser::kGeneral, ">$40,#1", 16, "00 40 01"},
    {Parser::kGeneral, "<nowhere,#1", -15, "", {-1, 1, N, N}},
    {Parser::kGeneral, "$40,#nowhere", -16, "", {-1, -1, N, N}},
    {Parser::kGeneral, "4,x,#1", 17, "04 01", {1, 2, 1, N}},
    {Parser::kGeneral, "100,y,#1", 18, "E8 64 01"},
    {Parser::kGeneral, "1000,sp,#$F0", 19, "F2 03 E8 F0"},
    {Parser::kGeneral, "b,x,#3", 17, "E5 03", {2, 2, 1, N}},
    {Parser::kGeneral, "4,q,#1", -17, "", {-1, -2, 1, N}},
    {Parser::kGeneral, "4,x,#nowhere", -17, "", {-1, -2, -1, N}},
    {Parser::kGeneral, "nowhere,pcr,#1", -19, "", {-1, 2, 1, N}},
    {Parser::kGeneral, "1,2,3", -1, "", {-1, -1, -1, N}},
    // Bit test and branch.
    {Parser::kGeneral, "$40,#1,there", 21, "40 01 20 00", {1, 1, 1, N}},
    {Parser::kGeneral, "$1234,#1,there", 22, "12 34 01 20 00"},
    {Parser::kGeneral, "$40,#1,nowhere", -21, "40 01", {1, 1, -1, N}},
    {Parser::kGeneral, "$40,#nowhere,there", -22, "", {-1, -1, -1, N}},
    {Parser::kGeneral, "4,x,#1,there", 23, "04 01 20 00", {1, 2, 1, 1}},
    {Parser::kGeneral, "100,y,#1,there", 24, "E8 64 01 20 00"},
    {Parser::kGeneral, "$1234,x,#$05,there", 25, "E2 12 34 05 20 00"},
    {Parser::kGeneral, "a,sp,#2,there", 23, "F4 02 20 00"},
    {Parser::kGeneral, "4,x,#1,nowhere", -23, "", {1, 2, -1, -1}},
    {Parser::kGeneral, "100,x,#1,nowhere", -24, "", {1, 2, -1, -1}},
    {Parser::kGeneral, "1000,x,#1,nowhere", -25, "", {1, 2, -1, -1}},
    {Parser::kGeneral, "4,x+,#1,nowhere", -23, "", {-1, -2, -1, -1}},
    // Register pairs.
    {Parser::kPair, "a,b", 11, "01", {2, 2, N, N}},
    {Parser::kPair, "D,X", 11, "45"},
    {Parser::kPair, "b,y", 12, "16"},
    {Parser::kPair, "ccr,sp", 12, "27"},
    {Parser::kPair, "tmp3,tmp2", 11, "33"},
    {Parser::kPair, "tmp2,a", -1, "", {-2, 2, N, N}},
    {Parser::kPair, "a,tmp3", -1, "", {2, -2, N, N}},
    {Parser::kPair, "a", -1, "", {0, 0, N, N}},
    {Parser::kPair, "a,b,c", -1, "", {0, 0, 0, N}},
    // Call.
    {Parser::kCall, "$8000,2", 27, "80 00 02", {1, 1, N, N}},
    {Parser::kCall, "$8000,#2", 27, "80 00 02"},
    {Parser::kCall, ">$80,2", 27, "00 80 02"},
    {Parser::kCall, "$8000,256", -27, "", {N, 1, N, N}},
    {Parser::kCall, "$8000", -27, "", {-1, N, N, N}},
    {Parser::kCall, "", -27, ""},
    {Parser::kCall, "0,x,3", 28, "00 03"},
    {Parser::kCall, "100,x,3", 29, "E0 64 03"},
    {Parser::kCall, "$1234,y,3", 30, "EA 12 34 03"},
    {Parser::kCall, "a,x,3", 28, "E4 03", {2, 2, 1, N}},
    {Parser::kCall, "1,x+,3", 28, "30 03"},
    {Parser::kCall, "0,x+,3", -28, "", {-1, 2, 1, N}},
    {Parser::kCall, "1,x,300", -27, "", {N, N, -1, N}},
    {Parser::kCall, "[d,x]", 13, "E7"},
    {Parser::kCall, "[8,sp]", 14, "F3 00 08"},
    {Parser::kCall, "1,x,2,3", -27, "", {N, N, N, -1}},
    // Moves, the instruction at $1000.
    {Parser::kMovb, "#$12,$1000", 31, "0B 12 10 00", {1, 1, N, N}},
    {Parser::kMovw, "#$1234,$10", 32, "03 12 34 00 10"},
    {Parser::kMovw, "$1000,$2000", 35, "04 10 00 20 00"},
    {Parser::kMovb, "$10,$20", 35, "0C 00 10 00 20"},
    {Parser::kMovb, "#1,2,x", 33, "08 02 01", {1, 1, 2, N}},
    {Parser::kMovb, "#1,,x", 33, "08 00 01"},
    {Parser::kMovw, "#1,2,x", 34, "00 02 00 01"},
    {Parser::kMovw, "$1000,1,x+", 36, "01 30 10 00"},
    {Parser::kMovb, "0,x,$1000", 37, "0D 00 10 00"},
    {Parser::kMovw, "1,pc,$1000", 37, "05 C3 10 00"},
    {Parser::kMovw, "$1000,pcr,$2000", 37, "05 DD 20 00"},
    {Parser::kMovw, "0,x,2,y", 38, "02 00 42"},
    {Parser::kMovb, "1,x+,a,y", 38, "0A 30 EC"},
    {Parser::kMovb, "$1005,pcr,$1008,pcr", 38, "0A C2 C3"},
    {Parser::kMovb, "100,x,$1000", -36, "", {-1, N, N, N}},
    {Parser::kMovw, "#1,$20,pc", -34, "", {1, -1, N, N}},
    {Parser::kMovb, "#1,$10,pc", 33, "08 CF 01"},
    {Parser::kMovb, "#1,$11,pc", -33, "", {1, -1, N, N}},
    {Parser::kMovb, "#1,0,pc", 33, "08 DF 01"},
    {Parser::kMovb, "#1,#2", -31, "", {1, -1, N, N}},
    {Parser::kMovb, "$10,#2", -35, "", {1, -1, N, N}},
    {Parser::kMovw, "", -32, ""},
    {Parser::kMovb, "#1", -31, "", {-1, N, N, N}},
    {Parser::kMovb, "#nowhere,$1000", -31, ""},
    {Parser::kMovb, "20,x,5,y", -38, "", {-1, N, 1, N}},
    {Parser::kMovb, "nowhere,pcr,5,y", -38, "", {-1, N, N, N}},
};

// Joins the assembler fixture with a table row as parameter, so that each row runs as a test of
// its own and a failing row does not stop the others.
class Cpu12OperandTest : public AssemblerTest, public ::testing::WithParamInterface<OperandCase> {};

// Runs one row through its parser, then compares the mode, the leading bytes and the field
// classes. These are EXPECT checks, so a wrong mode still lets the bytes and classes be reported.
TEST_P(Cpu12OperandTest, ModeBytesAndClasses) {
  const OperandCase& c = GetParam();
  TextWindow window;
  CMurgoDoc& doc = window.doc;
  // Must be set before parsing, because pcr operands are stored as distances from the end of the
  // instruction. "$1002,pcr" takes one opcode byte and two operand bytes, so it counts from $1003
  // and stores -1, as F9 FF.
  doc.LocationCounter = 0x1000;
  // These addresses appear in the table as 20 00 and 30 00. The name "nowhere" must stay
  // undefined, since the rows for failing symbols depend on it.
  DefineSymbol("there", 0x2000);
  DefineSymbol("loop", 0x3000);
  // Zeroed so that a byte the parser does not write compares as 00 and not as whatever the stack
  // held.
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  // No row expects mode 0, so a Parser value without a case below fails the mode check.
  std::int32_t mode = 0;
  switch (c.parser) {
    case Parser::kGeneral:
      mode = doc.ParseOperand6812(bytes, c.operand, spans);
      break;
    case Parser::kPair:
      mode = doc.ParseRegisterPair(bytes, c.operand, spans);
      break;
    case Parser::kCall:
      mode = doc.ParseCallOperand(bytes, c.operand, spans);
      break;
    case Parser::kMovb:
      mode = doc.ParseMovbOperand(bytes, c.operand, spans);
      break;
    case Parser::kMovw:
      mode = doc.ParseMovwOperand(bytes, c.operand, spans);
      break;
  }
  EXPECT_EQ(mode, c.mode) << c.operand;
  const std::string expected = c.bytes;
  if (!expected.empty()) {
    // A text of n bytes has 3n - 1 characters, so "12 34" with five gives (5 + 1) / 3 = 2 bytes.
    // Bytes the parser writes after those are not compared.
    EXPECT_EQ(Hex(bytes, (expected.size() + 1) / 3), expected) << c.operand;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    // Fields marked N are skipped, and the message counts fields from 1 as the table does.
    if (c.classes[k] != N) {
      EXPECT_EQ(spans[k].fieldClass, c.classes[k]) << c.operand << " field " << k + 1;
    }
  }
}

// Makes one test from each row, so a new form needs only a new row in kCases.
INSTANTIATE_TEST_SUITE_P(EveryForm, Cpu12OperandTest, ::testing::ValuesIn(kCases));

// Prefixes move a field's span past them, so the colouring covers the expression alone.
TEST_F(AssemblerTest, StrippedPrefixesMoveTheFieldStart) {
  TextWindow window;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
  // The mode is asserted because the offsets below hold only for the form that was expected.
  // Offsets count from the start of the operand, so the 5 after "#" is at 1.
  ASSERT_EQ(window.doc.ParseOperand6812(bytes, "#5", spans), 3);
  EXPECT_EQ(spans[0].start, 1u);
  // The bracket takes offset 0, which puts the 4 at 1 and the x at 3.
  ASSERT_EQ(window.doc.ParseOperand6812(bytes, "[4,x]", spans), 14);
  EXPECT_EQ(spans[0].start, 1u);
  EXPECT_EQ(spans[1].start, 3u);
  // The second field begins with its "#" at 4, so its expression starts at 5.
  ASSERT_EQ(window.doc.ParseOperand6812(bytes, "$40,#1,$80", spans), 21);
  EXPECT_EQ(spans[1].start, 5u);
  // An immediate destination is rejected, yet both spans must still be filled in and moved past
  // their prefixes: the 1 is at 1 and the 2 at 4.
  ASSERT_EQ(window.doc.ParseMovbOperand(bytes, "#1,#2", spans), -31);
  EXPECT_EQ(spans[0].start, 1u);
  EXPECT_EQ(spans[1].start, 4u);
}

}  // namespace

// Format codes, values by name and typed values.
#include "app/value_formats.h"

#include <gtest/gtest.h>

#include "app/cpu_register_names.h"
#include "app/values_by_name.h"
#include "assembler/symbol_table.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "tests/app/support/uc_bench.h"

namespace {

// One row feeds the same value and code to FormatValue, which must give display, and to
// FormatValuePadded, which must give column. The display form carries its prefix or quotes; the
// column form drops them and pads on the left so that values line up.
struct FormatCase {
  const char* code;
  std::uint32_t value;
  const char* display;
  const char* column;
};

// A value too wide for its code loses its high bits: 0x1FF under "d" keeps 0xFF and reads 255. A
// sign in front of the letter makes the value two's complement: 0xFB under "-d" is 251 - 256 = -5.
// The display form then writes a plus before positive values, while the column form leaves a blank
// there. "b4" shows the low four bits, so 0x3C gives %1100, but its column is the whole byte in
// hex.
const FormatCase kFormats[] = {
    {"d", 0x1FF, "255", "255"},
    {"d", 5, "5", "  5"},
    {"+d", 5, "+5", "   5"},
    {"-d", 0x80, "-128", "-128"},
    {"-d", 0xFB, "-5", "  -5"},
    {"D", 65535, "65535", "65535"},
    {"D", 42, "42", "   42"},
    {"+D", 0xFFFE, "-2", "    -2"},
    {"-D", 300, "+300", "   300"},
    {"h", 63, "$3F", "3F"},
    {"h", 0x1AB, "$AB", "AB"},
    {"-h", 0xF0, "-$10", "-10"},
    {"+h", 0x10, "+$10", " 10"},
    {"H", 0x1ABCD, "$ABCD", "ABCD"},
    {"+H", 0x8000, "-$8000", "-8000"},
    {"-H", 0x0102, "+$0102", " 0102"},
    {"b", 0xA5, "%10100101", "10100101"},
    {"+b", 0xFF, "-%00000001", "-00000001"},
    {"B", 0x8001, "%1000000000000001", "1000000000000001"},
    {"-B", 0x0003, "+%0000000000000011", " 0000000000000011"},
    {"b4", 0x3C, "%1100", "3C"},
    {"b3", 0x0E, "%110", "0E"},
    {"c", 0x41, "'A'", "A"},
    {"c", 0x0D, "$0D", "."},
    {"c", 0x7F, "'\x7F'", "\x7F"},
    {"x", 0x1234, "$1234", "34"},
};

TEST(ValueFormats, DisplayAndColumnForms) {
  for (const FormatCase& c : kFormats) {
    // A failure then names the code and value of its row, which the two comparisons alone would
    // not show.
    SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
    EXPECT_EQ(FormatValue(c.value, c.code), c.display);
    EXPECT_EQ(FormatValuePadded(c.value, c.code), c.column);
  }
}

// The display form joins with commas and keeps the prefix on every value; the column form joins
// with single blanks, as in a dump.
TEST(ValueFormats, SeveralValuesAreJoined) {
  const std::uint32_t values[] = {1, 2, 3, 4};
  EXPECT_EQ(FormatValues(values, "h"), "$01,$02,$03,$04");
  EXPECT_EQ(FormatValuesPadded(values, "h"), "01 02 03 04");
}

TEST(ValueFormats, ConditionCodeLettersPerFamily) {
  EXPECT_EQ(ConditionCodeLetters(0xD0, 12), "SXhInzvc");
  EXPECT_EQ(ConditionCodeLetters(0xD0, 11), "SXhInzvc");
  EXPECT_EQ(ConditionCodeLetters(0xE2, 5), "111hinZc");
  EXPECT_EQ(ConditionCodeLetters(0x80, 8), "V11hinzc");
  EXPECT_EQ(ConditionCodeLetters(0x1F, 8), "v11HINZC");
}

// The byte count is the repeat count times the unit size, so "2H" takes 2 * 2 = 4 bytes and "+H"
// takes 2. A leading digit is not always the count itself: "0d" stands for ten and "1b" for
// sixteen. A lone digit such as "3" stays in the code with a count of one.
TEST(ValueFormats, RepeatCountsAndCodeHelpers) {
  struct {
    const char* format;
    std::uint32_t count;
    const char* code;
    std::uint32_t bytes;
    bool byteFormat;
  } const cases[] = {
      {"4h", 4, "h", 4, true},   {"2H", 2, "H", 4, false},  {"0d", 10, "d", 10, true},
      {"1b", 16, "b", 16, true}, {"b3", 1, "b3", 1, true},  {"3", 1, "3", 1, false},
      {"", 1, "", 1, false},     {"+H", 1, "+H", 2, false}, {"9+", 9, "+", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const SplitFormat split = SplitRepeatCount(c.format);
    EXPECT_EQ(split.count, c.count);
    EXPECT_EQ(split.code, c.code);
    EXPECT_EQ(FormatByteCount(c.format), c.bytes);
    EXPECT_EQ(HasByteFormat(c.format), c.byteFormat);
  }
  // Codes that have no byte form of their own fall back to "h", the empty one included. A word
  // code becomes its byte twin and keeps the sign.
  for (const char* code : {"v", "V", "s", "S", ""}) EXPECT_EQ(NormalizeByteFormat(code), "h");
  EXPECT_EQ(NormalizeByteFormat("+D"), "+d");
}

// The register names of each family: which exist and how wide they are.
TEST(RegisterNames, SetsPerFamily) {
  // Upper and lower case are mixed on purpose in the names, because the lookup must accept both.
  // "porta" is an I/O register and no CPU register, so every family must refuse it.
  struct {
    const char* name;
    bool in05, in08, in11, in12;
    RegisterWidth width08;  // width where the 6808 knows it, else of the CPU12
  } const rows[] = {
      {"Y", false, false, true, true, RegisterWidth::Word},
      {"regd", false, false, true, true, RegisterWidth::Word},
      {"B", false, false, true, true, RegisterWidth::Byte},
      {"NZVC", false, false, true, true, RegisterWidth::BitField},
      {"h", false, true, false, false, RegisterWidth::Byte},
      {"H:X", false, true, false, false, RegisterWidth::Word},
      {"hx", false, true, false, false, RegisterWidth::Word},
      {"vnzc", false, true, false, false, RegisterWidth::BitField},
      {"nzc", true, false, false, false, RegisterWidth::BitField},
      {"X", true, true, true, true, RegisterWidth::Byte},
      {"PC", true, true, true, true, RegisterWidth::Word},
      {"s", true, true, true, true, RegisterWidth::Word},
      {"RegA", true, true, true, true, RegisterWidth::Byte},
      {"ir", true, true, true, true, RegisterWidth::Word},
      {"EAR", true, true, true, true, RegisterWidth::Word},
      {"ccr", true, true, true, true, RegisterWidth::ConditionCode},
      {"regcc", true, true, true, true, RegisterWidth::ConditionCode},
      {"porta", false, false, false, false, RegisterWidth::Byte},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(FindCpuRegisterName(r.name, 5) != nullptr, r.in05);
    EXPECT_EQ(FindCpuRegisterName(r.name, 8) != nullptr, r.in08);
    EXPECT_EQ(FindCpuRegisterName(r.name, 11) != nullptr, r.in11);
    EXPECT_EQ(FindCpuRegisterName(r.name, 12) != nullptr, r.in12);
    // The width is looked up in the 6808 when that family has the name, otherwise in the CPU12.
    // Where this second lookup gives null, as for "nzc", no width is compared.
    const CpuRegisterName* reg = FindCpuRegisterName(r.name, r.in08 ? 8 : 12);
    if (reg) {
      EXPECT_EQ(reg->width, r.width08);
    }
  }
  // X is the name whose width depends on the family: a byte in the table above, through the 6808,
  // and a word here.
  EXPECT_EQ(FindCpuRegisterName("x", 12)->width, RegisterWidth::Word);
}

class ValuesByName : public uctest::UcBench {
 protected:
  // The base set-up has to run before the document is created. The four bytes and the symbol
  // pointing at them are what the memory rows below read back.
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();  // MC68HC812A4: RAM $0800-$0BFF
    Program(0x0800, {1, 2, 3, 4});
    DefineSymbol("table", 0x0800);
  }
};

// D is A and B together, so 63 and 0xFB read as $3FFB. For a symbol, "v" and "V" give its address,
// 0x0800 or 2048, and not the byte stored there. An address outside memory gives asterisks, three
// for a byte and five for a word.
TEST_F(ValuesByName, RegistersAndMemory) {
  SetRegA(63);
  SetRegX(0x1234);
  SetRegCCR(0xD0);
  SetRegB(0xFB);
  struct {
    const char* name;
    const char* format;
    const char* text;
  } const cases[] = {
      {"a", "h", "$3F"},
      {"A", "H", "$3F"},  // a byte register shows bytes
      {"A", "v", "$3F"},
      {"b", "-d", "-5"},
      {"d", "", "$3FFB"},
      {"x", "h", "$1234"},  // a word register shows words
      {"X", "v", "4660"},
      {"cc", "", "SXhInzvc"},
      {"CCR", "h", "$D0"},
      {"nzvc", "b4", "%0000"},
      {"table", "4h", "$01,$02,$03,$04"},
      {"table", "2H", "$0102,$0304"},
      {"table+1", "d", "2"},
      {"table", "v", "2048"},
      {"table", "V", "$0800"},
      {"table", "a", "asmbly.."},
      {"nowhere", "h", "not defined"},
      {"$0400", "h", "***"},
      {"$0400", "H", "*****"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.format);
    EXPECT_EQ(LookupValueByName(c.name, c.format), c.text);
  }
  // The memory column differs from the lookup by name: it has no prefix, "v" shows the byte at the
  // address, and an undefined name has a longer message.
  EXPECT_EQ(FormatMemoryValue("table", "4h"), "01 02 03 04");
  EXPECT_EQ(FormatMemoryValue("table", "v"), "01");
  EXPECT_EQ(FormatMemoryValue("nowhere", "h"), "Address not defined");
  // The sign between name and value tells the two kinds apart: "=" for contents, "~" for the
  // symbol's own address.
  EXPECT_EQ(FormatViewBoxEntry("A", "h"), "A=$3F");
  EXPECT_EQ(FormatViewBoxEntry("table", "V"), "table~$0800");
}

// A long string is cut and marked with ">>>". In the second one, byte 1 shows as a dot and byte 4
// ends the text, so the "x" after it must not appear.
TEST_F(ValuesByName, StringsInMemory) {
  Program(0x0900, std::vector<std::uint8_t>(25, 'a'));
  Program(0x0919, {0});
  Program(0x0A00, {'H', 'i', 0x01, 0x04, 'x'});
  EXPECT_EQ(LookupValueByName("$0900", "s"), "\"aaaaaaaaaaaaaaaaaaaa>>>\"");
  EXPECT_EQ(LookupValueByName("$0A00", "S"), "\"Hi.\"");
  Program(0x0BFE, {'o', 'k'});
  EXPECT_EQ(LookupValueByName("$0BFE", "s"), "***");  // runs off the end of RAM
}

// The result is 1 for a register and 0 for memory, so 0 does not mean failure here; the empty list
// of message boxes at the end proves that nothing was refused.
TEST_F(ValuesByName, WritingRegistersMemoryAndConditionCodes) {
  EXPECT_EQ(WriteRegisterOrMemory("a", "h", "$12"), 1u);
  EXPECT_EQ(GetRegA(), 0x12u);
  EXPECT_EQ(WriteRegisterOrMemory("D", "H", "$ABCD"), 1u);
  EXPECT_EQ(GetRegA(), 0xABu);
  EXPECT_EQ(GetRegB(), 0xCDu);
  EXPECT_EQ(WriteRegisterOrMemory("pc", "H", "$F123"), 1u);
  EXPECT_EQ(GetRegPC(), 0xF123u);
  SetRegCCR(0xD0);
  // Four bits are replaced and the upper half stays: 0xD0 with 5 becomes 0xD5.
  EXPECT_EQ(WriteRegisterOrMemory("nzvc", "b4", "5"), 1u);
  EXPECT_EQ(GetRegCCR(), 0xD5u);
  // Letters change just the flags they name. From 0xD5, "s" clears bit 7 and "Z" sets bit 2, which
  // is already set, leaving 0x55.
  EXPECT_EQ(WriteRegisterOrMemory("cc", "cc", "sZ"), 1u);
  EXPECT_EQ(GetRegCCR(), 0x55u);
  EXPECT_EQ(WriteRegisterOrMemory("cc", "h", "$C0"), 1u);
  EXPECT_EQ(GetRegCCR(), 0xC0u);
  EXPECT_EQ(WriteRegisterOrMemory("a", "v", "junk"), 1u);  // a "v" entry writes nothing

  EXPECT_EQ(WriteRegisterOrMemory("$0900", "h", "1,2,3"), 0u);
  EXPECT_EQ(LookupValueByName("$0900", "4h"), "$01,$02,$03,$00");
  // The same list now fills words, high byte first, so three values take the six bytes from $0900
  // to $0905.
  EXPECT_EQ(WriteRegisterOrMemory("$0900", "H", "1,2,3"), 0u);
  EXPECT_EQ(LookupValueByName("$0900", "3H"), "$0001,$0002,$0003");
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(ValuesByName, BadInputIsRefusedWithItsMessage) {
  struct {
    const char* name;
    const char* format;
    const char* data;
    const char* message;
  } const cases[] = {
      {"cc", "cc", "q", kNotValidCcrValue},
      {"a", "h", "#$", kDataFieldInvalid},
      {"a", "h", "", kDataFieldInvalid},
      {"nowhere", "h", "1", kAddressFieldInvalid},
      {"$0900", "h", "1,,oops", kDataFieldInvalid},
      {"$0BFF", "H", "$1234", kMemoryAddressDoesNotExist},
  };
  SetRegCCR(0xD0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " <- " << c.data);
    // Emptying the list for each row lets the size check prove that exactly one message came from
    // this entry.
    boxes_->shown.clear();
    WriteRegisterOrMemory(c.name, c.format, c.data);
    ASSERT_EQ(boxes_->shown.size(), 1u);
    EXPECT_EQ(boxes_->shown[0].text, c.message);
  }
  // The refused letter "q" must leave the condition codes as they were before the loop.
  EXPECT_EQ(GetRegCCR(), 0xD0u);
  // The byte that fitted was written before the end of RAM stopped the word.
  EXPECT_EQ(LookupValueByName("$0BFF", "h"), "$12");
}

}  // namespace

namespace {

// The smaller cores' registers through the selected code alone (no set-up needed).
class SmallCoreValues : public uctest::UcBench {};

TEST_F(SmallCoreValues, ConditionCodesAndRegistersOfThe6808And6805) {
  SetMicrocomputer(kMc68hc08ab32);
  SetRegCCR(0x6D);  // v11 0 1 1 0 1: I, N, C set
  // On the 6808, N, Z and C are bits 2, 1 and 0: 0x6D loses N and C and gains Z, which gives 0x6A.
  EXPECT_EQ(WriteRegisterOrMemory("cc", "cc", "nZc"), 1u);
  EXPECT_EQ(GetRegCCR(), 0x6Au);
  EXPECT_EQ(LookupValueByName("cc", ""), "v11hInZc");
  EXPECT_EQ(WriteRegisterOrMemory("vnzc", "b4", "%1001"), 1u);
  EXPECT_EQ(GetRegCCR(), 0xE9u);
  EXPECT_EQ(LookupValueByName("vnzc", "b4"), "%1001");
  EXPECT_EQ(WriteRegisterOrMemory("h:x", "H", "$1234"), 1u);
  EXPECT_EQ(GetRegH(), 0x12u);
  EXPECT_EQ(GetRegX(), 0x34u);
  EXPECT_EQ(WriteRegisterOrMemory("x", "h", "$1FF"), 1u);
  EXPECT_EQ(GetRegX(), 0xFFu);
  // A refused condition code entry returns 0, although the name is a register.
  EXPECT_EQ(WriteRegisterOrMemory("cc", "cc", "q"), 0u);

  SetMicrocomputer(kMc68hc705j1a);
  // The three upper bits of the 6805 condition codes stay set, so writing 2 gives 0xE2.
  EXPECT_EQ(WriteRegisterOrMemory("cc", "h", "2"), 1u);
  EXPECT_EQ(GetRegCCR(), 0xE2u);
  EXPECT_EQ(LookupValueByName("ccr", "v"), "111hinZc");
  EXPECT_EQ(WriteRegisterOrMemory("sp", "H", "$FF"), 1u);
  EXPECT_EQ(GetRegSP(), 0xFFu);
  // The stack pointer's upper bits are fixed too: $05 becomes 0xC5, while $FF above fits
  // unchanged.
  EXPECT_EQ(WriteRegisterOrMemory("sp", "H", "$05"), 1u);
  EXPECT_EQ(GetRegSP(), 0xC5u);
  EXPECT_EQ(WriteRegisterOrMemory("pc", "H", "$1ABC"), 1u);
  EXPECT_EQ(GetRegPC(), 0x2BCu);  // 11 bits on the MC68HC705J1A
  SetMicrocomputer(kMc68hc05c8);
  EXPECT_EQ(WriteRegisterOrMemory("pc", "H", "$1ABC"), 1u);
  EXPECT_EQ(GetRegPC(), 0x1ABCu);  // not cut to 11 bits on the MC68HC05C8A
}

}  // namespace

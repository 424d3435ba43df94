// The operands that store characters: the one scanner of the constant lists that both passes
// read, the byte each source character is stored as (its Windows-1252 code, what the program
// window and the listing show), sources of each kind reaching the assembler with one character
// per character, and an ASCII constant list beside the GNU assembler's and sdas6808's bytes
// (those two only where they are installed).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <string>
#include <vector>

#include "assembler/constant_list.h"
#include "assembler/expression.h"
#include "assembler/numbers.h"
#include "assembler/symbol_table.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "engine/settings.h"
#include "platform/program_text.h"
#include "platform/rtf_reader.h"
#include "support/program_fixture.h"
#include "tests/engine/support/tool_runs.h"

namespace {

// Characters of the cases, as UTF-8.
#define E_ACUTE "\xC3\xA9"          // U+00E9, Windows-1252 $E9
#define EURO "\xE2\x82\xAC"         // U+20AC, $80
#define TRADE_MARK "\xE2\x84\xA2"   // U+2122, $99
#define SNOWMAN "\xE2\x98\x83"      // U+2603, not in the code page
#define GRINNING "\xF0\x9F\x98\x80"  // U+1F600, not in the code page
#define BYTE_ORDER_MARK "\xEF\xBB\xBF"  // U+FEFF, not in the code page

// --- The scanner.

// The items as "v:text" (value) or "s:text" (string), "s:text!" when no delimiter closes it.
std::string Items(std::string_view operand) {
  ConstantList list(operand);
  ConstantItem item;
  std::string shown;
  while (list.Next(item)) {
    if (!shown.empty()) shown += ' ';
    shown += item.kind == ConstantItem::Kind::kString ? "s:" : "v:";
    shown += list.Text(item);
    if (item.kind == ConstantItem::Kind::kString && !item.closed) shown += '!';
  }
  return shown;
}

TEST(ConstantList, CutsTheItemsBothPassesRead) {
  struct Case {
    const char* operand;
    const char* items;
    std::uint32_t bytes;  // stored with one byte per value item
    std::uint32_t words;  // with two
  };
  const Case kCases[] = {
      {"", "", 0, 0},
      {"1", "v:1", 1, 2},
      {"1,2,3", "v:1 v:2 v:3", 3, 6},
      {"1,,2", "v:1 v: v:2", 3, 6},  // an empty item is 0
      {"1,", "v:1", 1, 2},           // a trailing comma adds nothing
      {",1", "v: v:1", 2, 4},
      {"'ab',3", "s:ab v:3", 3, 4},
      {"\"a,b\",\\c\\", "s:a,b s:c", 4, 4},  // three openers; a comma inside a string
      {"'ab'x,3", "s:ab v:x v:3", 4, 6},      // text after a string is an item of its own
      {"'abc", "s:abc!", 3, 3},
      {"1,'", "v:1 s:!", 1, 2},  // a last opener opens an empty string
      {"''", "s:", 0, 0},
      {"'" E_ACUTE EURO "',1", "s:" E_ACUTE EURO " v:1", 3, 4},  // characters, not UTF-8 bytes
      {"'" GRINNING "'", "s:" GRINNING, 1, 1},
      {"a+(1,2)", "v:a+(1 v:2)", 2, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(Items(c.operand), c.items);
    EXPECT_EQ(ConstantListSize(c.operand, 1), c.bytes);
    EXPECT_EQ(ConstantListSize(c.operand, 2), c.words);
  }
}

TEST(ConstantList, FccTakesTheCharactersBetweenTwoEqualDelimiters) {
  struct Case {
    const char* operand;
    FccString::Form form;
    const char* characters;
  };
  const Case kCases[] = {
      {"'abc'", FccString::Form::kString, "abc"},
      {"/hello/", FccString::Form::kString, "hello"},
      {"''", FccString::Form::kString, ""},
      {"'", FccString::Form::kTooShort, ""},
      {"", FccString::Form::kTooShort, ""},
      {E_ACUTE, FccString::Form::kTooShort, ""},  // one character of two bytes
      {"'abc/", FccString::Form::kUnequalDelimiters, ""},
      {E_ACUTE "x" E_ACUTE, FccString::Form::kString, "x"},  // any character delimits
      {E_ACUTE "x\xC3\xA8", FccString::Form::kUnequalDelimiters, ""},
      {"'" EURO TRADE_MARK "'", FccString::Form::kString, EURO TRADE_MARK},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.operand);
    const std::string_view operand = c.operand;
    const FccString fcc = CutFccString(operand);
    EXPECT_EQ(fcc.form, c.form);
    if (fcc.form == FccString::Form::kString) {
      EXPECT_EQ(operand.substr(fcc.start, fcc.end - fcc.start), c.characters);
    }
  }
}

TEST(ConstantList, EachCharacterIsStoredAsItsWindows1252Code) {
  struct Case {
    const char* text;
    std::size_t length;
    int byte;  // -1: the code page has no such character
  };
  const Case kCases[] = {
      {"A", 1, 0x41},
      {"~", 1, 0x7E},
      {E_ACUTE, 2, 0xE9},
      {EURO, 3, 0x80},
      {TRADE_MARK, 3, 0x99},
      {"\xC2\xA0", 2, 0xA0},    // no-break space
      {"\xC3\xBF", 2, 0xFF},    // y with diaeresis
      {"\xC2\x81", 2, 0x81},    // an unassigned byte of the code page keeps its code
      {"\xE9x", 1, 0xE9},       // a byte that starts no UTF-8 is a Windows-1252 character
      {"\x80", 1, 0x80},
      {SNOWMAN, 3, -1},
      {GRINNING, 4, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const StoredCharacter character = ReadStoredCharacter(c.text, 0);
    EXPECT_EQ(character.length, c.length);
    EXPECT_EQ(character.coded, c.byte >= 0);
    EXPECT_EQ(character.byte, c.byte >= 0 ? c.byte : 0);
  }
  EXPECT_EQ(StoredLength(E_ACUTE "a" EURO GRINNING), 4u);
}

TEST(ConstantList, CharacterConstantsAreTheCodeSignExtended) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case kCases[] = {
      {"'A'", true, 65},
      {"'a'", true, 97},
      {"'" E_ACUTE "'", true, -23},    // $E9 sign-extended from 8 bits
      {"'" EURO "'", true, -128},      // $80
      {"'" TRADE_MARK "'", true, -103},  // $99
      {"-'" E_ACUTE "'", true, -23},   // a character constant takes no sign
      {"'" SNOWMAN "'", false, 0},
      {"'" E_ACUTE, false, 0},
      {"'" E_ACUTE "x'", false, 0},
      {"''", false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::int32_t value = 0;
    EXPECT_EQ(ParseNumber(c.text, value), c.ok ? 1u : 0u);
    if (c.ok) { EXPECT_EQ(value, c.value); }
  }
  std::uint32_t count = 0;
  std::int32_t values[kMaxListValues] = {};
  EXPECT_EQ(ParseValueList("\"A" E_ACUTE EURO "\"", count, values), 1u);
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(values[1], -23);
  EXPECT_EQ(values[2], -128);
  EXPECT_EQ(values[3], 0);
  EXPECT_EQ(ParseValueList("\"A" SNOWMAN "\"", count, values), 0u);
  EXPECT_EQ(count, 0u);
}

// --- Assembled lines against their bytes.

class ConstantBytesTest : public ProgramTest {
 protected:
  // Assembles "        org  $0800\n" + line + "\nafter   nop\n"; the bytes the line stored,
  // as far as pass 1 sized it (the label after it).
  std::string LineBytes(const std::string& line) {
    Assemble("        org  $0800\n" + line + "\nafter   nop\n");
    std::uint32_t after = 0;
    if (!LookupSymbol("after", after) || after <= 0x0800) return "";
    return MemoryHex(0x0800, after - 1);
  }
};

TEST_F(ConstantBytesTest, OneByteForEachSourceCharacter) {
  struct Case {
    const char* line;
    const char* bytes;
  };
  const Case kCases[] = {
      {"        fcc  'Hello'", "48 65 6C 6C 6F"},
      {"        fcc  \"a b\"", "61 20 62"},
      {"        fcc  /" E_ACUTE EURO TRADE_MARK "/", "E9 80 99"},
      {"        fcb  '" E_ACUTE "'", "E9"},
      {"        fcb  1,'" E_ACUTE EURO "',2", "01 E9 80 02"},
      {"        fcb  'AZ',\"" TRADE_MARK "\",\\~\\", "41 5A 99 7E"},
      {"        fdb  '" E_ACUTE "',$1234", "E9 12 34"},
      {"        dc.l '" TRADE_MARK "'", "99"},
      {"        fcb  '" E_ACUTE "'+1", "E9 01"},  // the string ends at its quote: +1 is an item
      {"        ldaa #'" E_ACUTE "'", "86 E9"},
      {"        ldaa #'A'", "86 41"},
      {"        ldab #'" EURO "'", "C6 80"},
      {"        ldd  #'" E_ACUTE "'", "CC FF E9"},  // sign-extended, as every character constant
      {"        fcb  (' ')", "20"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LineBytes(c.line), c.bytes) << Listing();
    EXPECT_EQ(Program().ErrorCount, 0u) << Listing();
  }
}

TEST_F(ConstantBytesTest, ACharacterWithoutACodeIsAnError) {
  struct Case {
    const char* line;
    const char* bytes;  // stored in its place: 0, as a failed value
    const char* report;
  };
  const Case kCases[] = {
      {"        fcb  '" SNOWMAN "'", "00",
       "##### " SNOWMAN " (U+2603) has no Windows-1252 code \n"},
      {"        fcc  /a" GRINNING "b/", "61 00 62",
       "##### " GRINNING " (U+1F600) has no Windows-1252 code \n"},
      {"        fdb  1,'" SNOWMAN SNOWMAN "'", "00 01 00 00",  // reported once a line
       "##### " SNOWMAN " (U+2603) has no Windows-1252 code \n"},
      {"        ldaa #'" SNOWMAN "'", "86 00",
       "##### " SNOWMAN " (U+2603) has no Windows-1252 code\n"},
      // A character that shows nothing is known by its code point.
      {"        fcc  /a" BYTE_ORDER_MARK "/", "61 00",
       "##### " BYTE_ORDER_MARK " (U+FEFF) has no Windows-1252 code \n"},
  };
  SetVerboseErrors(0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LineBytes(c.line), c.bytes);
    EXPECT_EQ(Program().ErrorCount, 1u);
    EXPECT_NE(Listing().find(c.report), std::string::npos) << Listing();
  }
  SetVerboseErrors(1);
  LineBytes("        fcb  '" SNOWMAN "'");
  EXPECT_NE(Listing().find(kUncodedCharacterDetail), std::string::npos) << Listing();
}

// A Windows-1252 plain text (bytes that are no UTF-8), a UTF-8 one and an RTF file with the
// characters as \'hh or as \uN: each reaches the assembler as the characters the window shows.
TEST_F(ConstantBytesTest, SourcesOfEachKindGiveTheCharactersCode) {
  const std::string windows1252 = "        org  $0800\r\n        fcb  '\x80\x99\xE9'\r\n";
  const std::string utf8 = "        org  $0800\n        fcb  '" EURO TRADE_MARK E_ACUTE "'\n";
  for (const std::string& text : {windows1252, utf8}) {
    // As murgo-headless reads a source file.
    CMurgoDoc doc;
    TextLineSource lines(text);
    TextSink listing;
    S19RecordText records;
    AssemblyIo io{&lines, &listing, nullptr, nullptr, &records};
    ASSERT_EQ(AssembleProgram(doc, "", &io), 1) << listing.Text();
    EXPECT_EQ(MemoryHex(0x0800, 0x0802), "80 99 E9");
    // As the program window holds it after opening the file.
    ASSERT_EQ(Assemble(EditorTextOf(text)), 1) << Listing();
    EXPECT_EQ(MemoryHex(0x0800, 0x0802), "80 99 E9");
  }
  const char* const rtfs[] = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0"
      "        org  $0800\\par        fcb  '\\'80\\'99\\'e9'\\par}",
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\uc1"
      "        org  $0800\\par        fcb  '\\u8364?\\u8482?\\u233?'\\par}",
  };
  for (const char* rtf : rtfs) {
    SCOPED_TRACE(rtf);
    QTextDocument document;
    ASSERT_TRUE(platform::ReadRtf(rtf, document));
    ASSERT_EQ(Assemble(platform::ToProgramText(document.toRawText())), 1) << Listing();
    EXPECT_EQ(MemoryHex(0x0800, 0x0802), "80 99 E9");
  }
}

// --- The outside assemblers.

using benchtest::HaveTool;
using benchtest::ReadText;
using benchtest::RunTool;
using benchtest::WriteText;

// The data bytes of an S19 text, in order.
std::string S19DataHex(const std::string& records) {
  std::string hex;
  std::size_t at = 0;
  while ((at = records.find("S1", at)) != std::string::npos) {
    const unsigned count = static_cast<unsigned>(std::stoul(records.substr(at + 2, 2), nullptr, 16));
    for (unsigned k = 3; k < count; ++k) {
      if (!hex.empty()) hex += ' ';
      hex += records.substr(at + 2 + 2 * k, 2);
    }
    at += 4 + 2 * count;
  }
  return hex;
}

std::string FileHex(const std::string& bytes) {
  std::string hex;
  char digits[4];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    if (!hex.empty()) hex += ' ';
    hex += digits;
  }
  return hex;
}

// The same ASCII constants in this assembler's syntax and the outside one's.
const char* const kOurConstants =
    "        fcb  1,2,$41,'Hi, there',255\n"
    "        fcc  'abc'\n"
    "        fdb  $1234,65\n"
    "        fcb  \"A\",'~'\n";

TEST_F(ConstantBytesTest, AsciiConstantsAsTheGnuAssemblerStoresThem) {
  if (!HaveTool("m68hc11-as") || !HaveTool("m68hc11-objcopy"))
    GTEST_SKIP() << "binutils-m68hc1x is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(WriteText(dir.filePath("gnu.s"),
                        "\t.byte 1,2,0x41\n\t.ascii \"Hi, there\"\n\t.byte 255\n"
                        "\t.ascii \"abc\"\n\t.word 0x1234,65\n\t.ascii \"A~\"\n"
                        "\tldaa #'Z\n"));
  ASSERT_EQ(RunTool("m68hc11-as", {"-m68hc11", "-o", "gnu.o", "gnu.s"}, dir.path()).exitCode, 0);
  ASSERT_EQ(RunTool("m68hc11-objcopy", {"-O", "binary", "-j", ".text", "gnu.o", "gnu.bin"},
                    dir.path())
                .exitCode,
            0);
  SelectMicrocomputer(711);
  ASSERT_EQ(Assemble(std::string("        org  $D000\n") + kOurConstants +
                     "        ldaa #'Z'\nafter   nop\n"),
            1)
      << Listing();
  std::uint32_t after = 0;
  ASSERT_TRUE(LookupSymbol("after", after));
  EXPECT_EQ(MemoryHex(0xD000, after - 1), FileHex(ReadText(dir.filePath("gnu.bin"))));
}

TEST_F(ConstantBytesTest, AsciiConstantsAsSdas6808StoresThem) {
  if (!HaveTool("sdas6808") || !HaveTool("sdld6808")) GTEST_SKIP() << "sdcc is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(WriteText(dir.filePath("sdas.s"),
                        "\t.area CODE (ABS)\n\t.org 0x6E00\n"
                        "\t.db 1,2,0x41\n\t.ascii \"Hi, there\"\n\t.db 255\n"
                        "\t.ascii \"abc\"\n\t.dw 0x1234,65\n\t.ascii \"A~\"\n"
                        "\tlda #'Z\n"));
  ASSERT_EQ(RunTool("sdas6808", {"-o", "sdas.rel", "sdas.s"}, dir.path()).exitCode, 0);
  ASSERT_EQ(RunTool("sdld6808", {"-s", "sdas", "sdas.rel"}, dir.path()).exitCode, 0);
  SelectMicrocomputer(708);
  ASSERT_EQ(Assemble(std::string("        org  $6E00\n") + kOurConstants +
                     "        lda  #'Z'\nafter   nop\n"),
            1)
      << Listing();
  std::uint32_t after = 0;
  ASSERT_TRUE(LookupSymbol("after", after));
  EXPECT_EQ(MemoryHex(0x6E00, after - 1), S19DataHex(ReadText(dir.filePath("sdas.s19"))));
}

}  // namespace

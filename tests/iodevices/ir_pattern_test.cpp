/*
 * Checks how an infrared pattern text is expanded into a string of 0s and 1s for a key label,
 * using a table of texts with the expected bits and error messages. Each case runs as its own
 * named test, and messages are collected through a callback.
 */
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "iodevices/io_doc.h"
#include "iodevices/ir_pattern.h"

namespace {

struct PatternCase {
  const char* name;
  std::string text;  // empty: the default text
  std::string label;
  std::string expected;
  std::vector<std::string> messages;
};

std::string Repeat(const std::string& bits, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += bits;
  return out;
}

// Must stay above kCases, whose initialisers use it: globals in one source file are initialised in
// order.
const std::string kMacros = "Macro B=1100000001\r\nMacro S=001\r\nMacro L=0001\r\n";

// Commas and spaces add no bits: B,S S gives 1100000001, 001, 001. An unknown or invalid macro
// adds nothing and the rest goes on, so 1Z0 gives 10. A bad macro is reported at each use, hence
// two messages for 1Q0Q. A macro may be defined after the pattern that uses it.
const PatternCase kCases[] = {
    {"DefaultOneKey", "", "1",
     "1100000001" + Repeat("001", 7) + "0001" + Repeat("001", 4) + "11111", {}},
    {"MacrosAndSeparators", kMacros + "Pattern 1=B,S S\r\n", "1", "1100000001001001", {}},
    {"CommentEndsThePattern", "Pattern K=10 1;01\r\n", "K", "101", {}},
    {"NoPattern", kMacros, "7", "",
     {"There is no pattern for 7. E.g.,\nPattern 7=10110011001"}},
    {"NoMacro", "Pattern 2=1Z0\r\n", "2", "10",
     {"There is no Macro definition for Z. E.g.,\nPattern 2=10110011001"}},
    {"BadMacroDefinition", "Macro Q=01x\r\nPattern 3=1Q0Q\r\n", "3", "10",
     {"The Macro Definition for Q has an error\nMacro definitions should only contain 0 and "
      "1. E.g.,\nMacro Q=10110011001",
      "The Macro Definition for Q has an error\nMacro definitions should only contain 0 and "
      "1. E.g.,\nMacro Q=10110011001"}},
    {"EmptyLabel", "Pattern =1\r\n", "", "", {}},
    {"HighByteEndsThePattern", "Pattern 4=10\x80" "11\r\n", "4", "10", {}},
    {"HighByteEndsAMacro", "Macro M=11\xff" "00\r\nPattern 5=0M\r\n", "5", "011", {}},
    {"MacroAtTheEndOfTheText", "Pattern 6=M1\r\nMacro M=01", "6", "011", {}},
};

class IrPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(IrPatternTest, Expands) {
  const PatternCase& c = GetParam();
  ResetEngineState();
  CIODoc doc;
  // An empty text leaves the document's default pattern in place.
  if (!c.text.empty()) doc.Devices.ir.patternText = c.text;
  std::vector<std::string> messages;
  const std::string bits = ExpandIrPatternText(
      doc.Devices.ir.patternText, c.label,
      [&](const std::string& text) { messages.push_back(text); });
  EXPECT_EQ(bits, c.expected);
  EXPECT_EQ(messages, c.messages);
}

// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, IrPatternTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IrPattern, DefaultTextGives52BitsForKeyOne) {
  CIODoc doc;
  // 10 + 7 * 3 + 4 + 4 * 3 + 5 = 52, the length of DefaultOneKey's expected bits.
  EXPECT_EQ(ExpandIrPatternText(doc.Devices.ir.patternText, "1", [](const std::string&) {}).size(),
            52u);
}

}  // namespace

// The CPU12 operand examples of verbose error reports and the family dispatcher.
#include "assembler/operand_help.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/settings.h"
#include "support/program_fixture.h"

namespace {

// The sizes are compared first because the subtraction is unsigned: for a text shorter than the
// tail it would wrap to a huge position.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

using OperandHelpTest = ProgramTest;

// Without a mnemonic, code 26 gets a fixed block whose last line has no newline, while code 1 has
// no examples and leaves the heading alone. Code that appends to this help has to allow for both
// endings.
TEST_F(OperandHelpTest, GenericLoopBlockEndsWithoutNewline) {
  EXPECT_EQ(Cpu12SyntaxHelp(26, ""),
            "\nExamples include\n  dbeq A,there\n  tbne X,here\n  ibeq Y,start");
  EXPECT_EQ(Cpu12SyntaxHelp(1, ""), "\nExamples include\n");
}

// The whole text is compared, so a section added for another addressing mode would fail here too.
TEST_F(OperandHelpTest, LongBranchGetsTheBranchSectionOnly) {
  EXPECT_EQ(Cpu12SyntaxHelp(20, "lbra"),
            "\nExamples include\nhere addd #1234 ;3 byte instruction\n"
            "     lbra *-3    ;go to here\n     lbra here   ;go to label here\n"
            "     lbra $F100  ;go to location $F100\n");
}

// The block for code 12 is chosen by the code alone: the made-up mnemonic zzz is copied into each
// example line. With code 26 the mnemonic matters, as dbne gets a description and a cross
// reference of its own.
TEST_F(OperandHelpTest, SignExtendBlockForAnyMnemonicAndLoopCrossReference) {
  EXPECT_TRUE(EndsWith(Cpu12SyntaxHelp(12, "zzz"),
                       "  zzz A,X    ;8 bit to 16 bit sign extend\n"
                       "  zzz b,y    ;8 bit to 16 bit sign extend\n"
                       "  zzz ccr,D  ;8 bit to 16 bit sign extend\n"
                       "*** see also  tfr and exg\n"));
  const std::string dbne = Cpu12SyntaxHelp(26, "dbne");
  EXPECT_NE(dbne.find("  dbne X,label  ;decrement X, go to label if X!=0\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(dbne, "*** see also  dneq ibne ibeq tbne tbeq\n"));
  // A known mnemonic does not help when the code has no block: code 11 leaves only the heading.
  EXPECT_EQ(Cpu12SyntaxHelp(11, "sex"), "\nExamples include\n");
}

// Both calls use code 7, so the difference comes from the mnemonic. cps gets lines for forced
// extended and forced direct mode, while jmp loses the $84 example and gets a note that direct
// mode is not supported.
TEST_F(OperandHelpTest, DirectListDecidesTheDirectAndExtendedLines) {
  const std::string cps = Cpu12SyntaxHelp(7, "cps");
  EXPECT_NE(cps.find("  cps >J      ;force extended mode addressing\n"), std::string::npos);
  EXPECT_NE(cps.find("  cps <K      ;force direct mode addressing\n"), std::string::npos);
  const std::string jmp = Cpu12SyntaxHelp(7, "jmp");
  EXPECT_EQ(jmp.find(" $84 "), std::string::npos);
  EXPECT_NE(jmp.find("; jmp does not support direct mode addressing\n"
                     ";assembler will automatically use extended mode addressing\n"
                     "  jmp >K      ;force extended mode addressing\n"),
            std::string::npos);
  EXPECT_EQ(IsGeneralAddressingMnemonic("LDAA"), 0u);
  EXPECT_EQ(IsGeneralAddressingMnemonic("cps"), 1u);
}

// The family is set by hand after the assembly. A family without help gives the text "Simulation
// error" as its result, not an empty string.
TEST_F(OperandHelpTest, DispatcherByFamily) {
  Assemble("");
  CMurgoDoc& doc = Program();
  doc.CpuFamily = 12;
  EXPECT_EQ(doc.OperandHelp(5, ""), "\nExamples include\n  bra *-3\n  bhi toobig\n  bsr $F100\n");
  doc.CpuFamily = 7;
  EXPECT_EQ(doc.OperandHelp(5, ""), "Simulation error");
}

// Pass 1 sizes as pass 2 encodes; the edge cases of the location counter.
TEST_F(ProgramTest, PassOneLocationCounterEdges) {
  // Several source lines are faulty on purpose, such as the unterminated string at a7, so the
  // error limit is set before the assembly starts.
  SetMaxErrors(20);
  Assemble(
      "        org  $0800\n"
      "a1      ds   65536\n"
      "a2      ds.w 32768\n"
      "a3      fcb  1,,2\n"
      "a4      fcb  1,\n"
      "a5      fdb  'abc',1\n"
      "a6      fcc  'abc'\n"
      "a7      fcc  'abc/\n"
      "a8      end\n"
      "a9      lbne a1\n"
      "b1      equ  -1\n"
      "        org  $FFFF\n"
      "b2      fcb  1,2\n"
      "b3      nop\n");
  // Each value shows the size of the lines before it. The 65536 bytes of a1 and the 32768 words of
  // a2 both wrap to no movement, so a3 is still at $0800. The empty item in a3 counts as a byte,
  // giving three; the trailing comma in a4 adds none. At a5 the string takes three bytes and the
  // word two: $0804 + 5 = $0809. The broken string at a7 takes nothing. The two bytes at $FFFF
  // wrap, so b3 is at $0001.
  const struct {
    const char* label;
    std::uint32_t value;
  } kExpected[] = {{"a1", 0x0800}, {"a2", 0x0800}, {"a3", 0x0800}, {"a4", 0x0803},
                   {"a5", 0x0804}, {"a6", 0x0809}, {"a7", 0x080C}, {"a8", 0x080C},
                   {"a9", 0x080C}, {"b1", 0xFFFF}, {"b2", 0xFFFF}, {"b3", 0x0001}};
  const std::string listing = Listing();
  for (const auto& e : kExpected) {
    // An entry is 12 + 1 + 5 + 2 = 20 characters for these short labels, so 32 bytes hold it with
    // its terminator.
    char entry[32];
    std::snprintf(entry, sizeof entry, "%-12s $%04X \n", e.label, e.value);
    EXPECT_NE(listing.find(entry), std::string::npos) << entry;
  }
  // No phasing error anywhere: pass 2 laid every line where pass 1 put it.
  EXPECT_EQ(listing.find("Phasing error"), std::string::npos) << listing;
}

}  // namespace

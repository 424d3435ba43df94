// The operand examples of the 6805 and 6808 builders: golden texts for the edge cases of the
// sections and one generic block per mode group, on small instruction tables made here.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/murgo_doc.h"
#include "assembler/operand_help.h"
#include "engine/tables.h"
#include "support/assembler_fixture.h"

namespace {

// A table holding the placeholder and the mnemonic in the given modes (ascending).
void TableWith(const char* mnemonic, std::initializer_list<std::uint32_t> modes) {
  // The tables must start empty on each call: the refusal test builds {9, 10} and then {10}, and
  // its last check holds only if the mode 9 record is gone.
  InitOpcodeTables();
  InstructionRecord record;
  std::strcpy(record.mnemonic, "aaaaaa");
  record.mode = 2;
  AddInstructionRecord(record);
  // An empty list adds nothing beyond the placeholder, which is how the branch test gets a table
  // that lacks its mnemonic.
  for (std::uint32_t mode : modes) {
    InstructionRecord r;
    std::strcpy(r.mnemonic, mnemonic);
    r.mode = mode;
    AddInstructionRecord(r);
  }
}

// The leading newline counts as an empty line when the text is split, hence the 2 added to the
// line counts below. The builders give this heading even when no example follows it.
constexpr char kHeading[] = "\nExamples include\n";

// The sections spell out lda, so they match only when the help is asked for with that mnemonic.
constexpr char kImmediate[] =
    "  lda #55         ;8 bit decimal constant -128 to +127 or 0 to 255\n"
    "  lda #$0C        ;8 bit hex constant -$80 to +$7F or 0 to $FF\n"
    "  lda #%11000011  ;8 bit binary constant\n"
    "I equ 10\n"
    "  lda #2*(I+1)    ;expression constant (no spaces allowed)\n";
// Ends before the line on forcing extended mode, because that line depends on the table: with a
// mode 7 record it is an example, without one a refusal. The expression gives 2*(10+1) = 22, which
// fits the direct page.
constexpr char kDirectStart[] =
    "  lda $84     ;memory location expressed as a hex constant\n"
    "  lda $0001   ;I/O Port B expressed as a hex constant\n"
    "J equ 10\n"
    "  lda 2*(J+1) ;expression constant (no spaces allowed)\n"
    "  lda <J      ;force direct mode addressing\n";
// Here the expression gives 2*(1000+1) = 2002, too large for a direct address, so the same form
// shows extended mode.
constexpr char kExtended[] =
    "  lda $F000   ;memory location expressed as a hex constant\n"
    "K equ 1000\n"
    "  lda 2*(K+1) ;expression constant (no spaces allowed)\n"
    "  lda >K      ;force extended mode addressing\n";
// The -15 line needs a mode 10 record, while the expression, 22, fits the 8-bit offset of mode 9.
constexpr char kOffsetLines[] =
    "  lda 15,x      ;1 to +255 offset\n"
    "  lda -15,X     ;-32768 to +65535 offset\n"
    "L equ 10\n"
    "  lda 2*(L+1),x ;expression constant (no spaces allowed)\n";
// The comparison is exact, so the blank before the newline in the brset 3,V,start line has to
// stay. The mnemonics are fixed, which lets the same block serve a named request and a generic
// one.
constexpr char kBitBlock[] =
    "PORTB equ $0001      ;I/O Port B\n"
    "  bclr 0,PORTB       ;clear bit 0 of PORTB (location 1)\n"
    "V equ $50            ;global variable at RAM location $50\n"
    "  bset 3,V           ;set bit 3 of variable V\n"
    "  bclr 1,$51         ;clear bit1 of RAM location $51\n"
    "  brclr 1,$50,there  ;go to there if bit0 of location $50 is clear\n"
    "  brset 3,V,start    ;go to start if bit 3 of variable V is set \n"
    "K equ $90            ;global variable at RAM location $90\n"
    "  brset 7,K,here     ;go to here if bit 7 of variable K is set\n";

// The error text is the whole result, without the heading.
TEST_F(AssemblerTest, HelpOfAnUnknownFamilyIsTheSimulationError) {
  TextWindow window;
  window.doc.CpuFamily = 7;
  EXPECT_EQ(window.doc.OperandHelp(6, "lda"), "Simulation error");
}

// Goes through the document, which picks the builder by CpuFamily; the later tests call the
// builders directly. Asking for mode 6 brings out every section that the table's records support,
// not just the direct one.
TEST_F(AssemblerTest, Hc05HelpOfEveryMemoryMode) {
  TableWith("lda", {3, 6, 7, 8, 9, 10});
  TextWindow window;
  window.doc.CpuFamily = 5;
  EXPECT_EQ(window.doc.OperandHelp(6, "lda"),
            std::string(kHeading) + kImmediate + kDirectStart +
                "  lda >J      ;force extended mode addressing\n" + kExtended +
                "  lda 0,x       ;0 offset\n" + kOffsetLines);
}

// Without mode 7 a refusal replaces the force line and the extended section is dropped. Modes 3
// and 9 are also absent, so the immediate and offset lines vanish without a remark.
TEST_F(AssemblerTest, Hc05HelpRefusesWhatTheTableLacks) {
  TableWith("lda", {6, 8});
  EXPECT_EQ(Hc05Help(6, "lda"), std::string(kHeading) + kDirectStart +
                                    "; lda does not support extended mode addressing\n" +
                                    "  lda 0,x       ;0 offset\n");
  TableWith("lda", {9});
  EXPECT_EQ(Hc05Help(9, "lda"),
            std::string(kHeading) + "  lda 15,x      ;1 to +255 offset\n" +
                "; lda does not support -32768 to +65535 X reg indexing\n" + "L equ 10\n" +
                "  lda 2*(L+1),x ;expression constant (no spaces allowed)\n");
  TableWith("lda", {9, 10});
  EXPECT_EQ(Hc05Help(10, "lda"), std::string(kHeading) + kOffsetLines);
  // The offset lines depend on mode 9: a table with mode 10 alone leaves just the heading, though
  // mode 10 is the one asked for.
  TableWith("lda", {10});
  EXPECT_EQ(Hc05Help(10, "lda"), kHeading);
}

// In the sample, ldx #12 takes two bytes, so *-2 in the bra after it is the address of here.
TEST_F(AssemblerTest, Hc05HelpBranchLinesFollowTheModeOnly) {
  TableWith("bra", {5});
  const std::string branch =
      "here ldx #12    ;2 byte instruction\n"
      "     bra *-2    ;go to here\n"
      "     bra here   ;go to label here\n"
      "     bra $F100  ;go to location $F100\n";
  EXPECT_EQ(Hc05Help(5, "bra"), kHeading + branch);
  EXPECT_EQ(Hc05Help(6, "bra"), kHeading);
  // No record is named xyz, yet the four lines still appear with the name filled in: mode 5 alone
  // selects them.
  TableWith("lda", {});
  EXPECT_EQ(Hc05Help(5, "xyz"), std::string(kHeading) + "here ldx #12    ;2 byte instruction\n" +
                                    "     xyz *-2    ;go to here\n" +
                                    "     xyz here   ;go to label here\n" +
                                    "     xyz $F100  ;go to location $F100\n");
  EXPECT_EQ(Hc05Help(45, "bset"), std::string(kHeading) + kBitBlock);
}

struct GenericCase {
  std::int32_t mode;
  bool hc08;
  const char* text;
};

// An empty mnemonic asks for the generic block of a mode. Modes 4 and 42 appear once per family,
// because the 6805 builder has no text for them and returns the bare heading.
const GenericCase kGeneric[] = {
    {2, false, ""},
    {3, false,
     "  lda #55         ;decimal constant -128 to +127 or 0 to 255\n"
     "  add #$0C        ;hex constant -$80 to +$7F or 0 to $FF\n"
     "  ora #%11000011  ;binary constant\n"
     "I equ  10\n"
     "  lda #2*(I+1)    ;expression constant (no spaces allowed)\n"},
    {5, true, "  bra *-3\n  bhi toobig\n  bsr $F100\n"},
    {6, false, "  ldx $84\n  lda <data\n  add PORTA\n"},
    {7, true, "  ldx $F000\n  lda >data\n  add $0800\n"},
    {8, false, "  ldx ,x\n  lda ,x\n  add ,x\n  inc ,x\nI equ 0\n  ldx I,x\n"},
    {9, false, "  ldx 15,x\n  lda 7,x\n  add 255,x\n  inc 3,x\nI equ 10\n  ldx I,x\n"},
    {10, true, "  ldx 1500,x\n  lda -7,x\n  add 40000,x\n  sub 300,x\nI equ 257\n  ldx I,x\n"},
    {52, false, kBitBlock},
    {42, false, ""},
    {42, true, "  ldx 15,s\n  lda 7,sp\n  add 255,S\n  inc 3,sp\nI equ 10\n  ldx I,SP\n"},
    {43, true, "  ldx 1500,SP\n  lda -7,s\n  add 40000,SP\n  sub 300,sp\nI equ 257\n  ldx I,s\n"},
    {4, true, "  ldhx #1000\n  cphx #$0C00\n  ldhx #-100\n"},
    {4, false, ""},
};

TEST_F(AssemblerTest, GenericBlocksOfBothFamilies) {
  for (const GenericCase& c : kGeneric) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(c.hc08 ? Hc08Help(c.mode, "") : Hc05Help(c.mode, ""), kHeading + std::string(c.text));
  }
  // Only the first line of this block is compared; 41 is its length with the newline, so the
  // number must follow the text.
  EXPECT_EQ(Hc08Help(61, "").substr(std::strlen(kHeading), 41),
            "DDRA equ $0004       ;direction register\n");
}

// A newline at the end of the text adds no empty last line, so the counts below are exact.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(AssemblerTest, Hc08LoopBlockAndSixteenBitImmediateLast) {
  // The table holds mode 64 while 66 is asked for: one record is enough for the whole loop block.
  TableWith("cbeq", {64});
  const std::vector<std::string> loop = Lines(Hc08Help(66, "cbeq"));
  // Stops the test on a wrong count, so the indexing below stays inside the vector.
  ASSERT_EQ(loop.size(), 2u + 13u);  // the empty first line and the heading
  EXPECT_EQ(loop[2 + 5], loop[2 + 9]);
  EXPECT_EQ(loop[2], "  cbeq $50,there    ;go to there if RegA equals the contents of location $50");

  TableWith("ldhx", {4, 6});
  const std::string text = Hc08Help(4, "ldhx");
  const std::string last = "  ldhx #2*(I+1)    ;expression constant (no spaces allowed)\n";
  // Guards the subtraction below, which is unsigned and would wrap if the help were shorter than
  // the expected line.
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  // The direct section is present too, so the 16-bit expression line comes after it and not at the
  // end of its own section.
  EXPECT_NE(text.find("  ldhx $84     ;memory location"), std::string::npos);
}

TEST_F(AssemblerTest, Hc08StackPointerSection) {
  TableWith("lda", {42, 43});
  EXPECT_EQ(Hc08Help(42, "lda"), std::string(kHeading) +
                                     "  lda 15,sp     ;0 to +255 offset\n"
                                     "  lda -15,SP    ;-32768 to +65535 offset\n"
                                     "M equ 10\n"
                                     "  lda 2*(M+1),s ;expression constant (no spaces allowed)\n");
  // Without mode 43 a refusal takes the place of the -15 line; the expression stays, since 22 fits
  // the 8-bit offset.
  TableWith("lda", {42});
  EXPECT_EQ(Hc08Help(42, "lda"), std::string(kHeading) +
                                     "  lda 15,sp     ;0 to +255 offset\n"
                                     "; lda does not support -32768 to +65535 SP offset\n"
                                     "M equ 10\n"
                                     "  lda 2*(M+1),s ;expression constant (no spaces allowed)\n");
  // As with the loop forms, a record of another mode in the group brings the full block of ten
  // lines.
  TableWith("mov", {60});
  const std::vector<std::string> move = Lines(Hc08Help(61, "mov"));
  EXPECT_EQ(move.size(), 2u + 10u);
}

}  // namespace

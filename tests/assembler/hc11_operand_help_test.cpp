// The 6811 operand examples: every generic block and bit block, the sections a mnemonic's
// records choose, and the examples that pass 2 adds to a report in verbose mode.
#include <gtest/gtest.h>

#include <string>

#include "assembler/operand_help.h"
#include "engine/settings.h"
#include "hc11/hc11_setup.h"
#include "support/program_fixture.h"

namespace {

// Compares the operand examples with complete expected strings, so blanks and line order count as
// much as the words. Hc11Help takes a mode code and a mnemonic: with an empty mnemonic it gives
// the generic block of the mode, and with a name it gives the sections chosen for that
// instruction. Two tables drive the tests of the generic and bit blocks, while the section
// constants are joined in order to form the full text for ldaa. The last test follows the same
// text into the listing of an assembly with verbose errors on.
const std::string kHeading = "\nExamples include\n";

// The text leaves out the heading, which the test puts in front before it compares for equality.
struct GenericCase {
  std::int32_t mode;
  const char* text;
};

// Here the text is only the end of the expected help, because other sections of the same mnemonic
// may come before it.
struct BitBlockCase {
  std::int32_t mode;
  const char* mnemonic;
  const char* text;
};

// Modes 23, 24 and 25 expect the same text, so a change to that block must be made in all three
// rows. The texts are exact, down to uneven spacing such as "bits5,4", and have to change together
// with the help strings they mirror.
const GenericCase kGenericCases[] = {
    {3,
     "  ldaa #55         ;decimal constant -128 to +127 or 0 to 255\n"
     "  adda #$0C        ;hex constant -$80 to +$7F or 0 to $FF\n  "
     "  orab #%11000011  ;binary constant\n"
     "I equ  10\n"
     "  ldab #2*(I+1)    ;expression constant (no spaces allowed)\n"},
    {5,
     "  bra *-3\n  bhi toobig\n  bsr $F100\n"},
    {6,
     "  ldx $84\n  ldaa <data\n  addb PORTA\n"},
    {7,
     "  ldx $F000\n  ldaa >data\n  addb $0800\n"},
    {8,
     "  ldx 15,x\n  ldaa 7,x\n  addb ,x\n"
     "  inc 3,x\nI equ 10\n  ldd I,x\n"},
    {39,
     "  ldx 15,y\n  cmpa 7,y\n  subb ,y\n"
     "  dec 3,y\nJ equ 255\n  ldd J,y\n"},
    {4,
     "  ldx #1000\n  lds #$0C00\n  addd #-100\n"},
    {15,
     "  bclr 5,#01    ;clear bit 0 of RAM location 5\n"
     "V equ 1         ;global variable at RAM location 1\n"
     "  bset V,#$03   ;\n"
     "  bclr $08,#01\nK equ $90  ;global variable\n  bset K,#$03\n"},
    {17,
     "  bclr 2,x,#8     ;clear bit 3 of data at X+2 (X unchanged)\n"
     "I equ 10\n"
     "  bset I,x,#$03   ;set bits 1,0 of data at X+10 (X unchanged)\n"
     "J equ 255\n"
     "  bset J,x,#$F0   ;set bits 7,6,5,4 of data at X+255 (X unchanged)\n"
     "  bset 55,x,#$30  ;set bits5,4 of data at X+55 (X unchanged)\n"},
    {40,
     "  bclr 3,y,#01    ;clear bit 0 of data at Y+3 (Y unchanged)\n"
     "K equ 10\n"
     "  bset K,y,#$03   ;set bits 1,0 of data at Y+10 (Y unchanged)\n"
     "M equ 254\n"
     "  bset M,y,#$F0   ;set bits 7,6,5,4 of data at Y+254 (Y unchanged)\n"
     "  bset 40,y,#$30  ;set bits5,4 of data at Y+40 (Y unchanged)\n"},
    {21,
     "  brclr 5,#01,there  ;go to there if bit0 of location 5 is clear\n"
     "V equ 1              ;global variable at RAM location 1\n"
     "  brset V,#$03,start ;go to start if bits 1,0 of variable V are set \n"
     "K equ $90            ;global variable at RAM location $0090\n"
     "  brset K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are set\n"},
    {23,
     "  brclr 3,x,#01,there\n  brset -2,y,#$F0,here\n  brset 2,sp,#$03,start\n"
     "  brclr 1000,x,#01,there\n  brset -$60,y,#$F0,here\n  brset 40,sp,#$03,start\n"},
    {24,
     "  brclr 3,x,#01,there\n  brset -2,y,#$F0,here\n  brset 2,sp,#$03,start\n"
     "  brclr 1000,x,#01,there\n  brset -$60,y,#$F0,here\n  brset 40,sp,#$03,start\n"},
    {25,
     "  brclr 3,x,#01,there\n  brset -2,y,#$F0,here\n  brset 2,sp,#$03,start\n"
     "  brclr 1000,x,#01,there\n  brset -$60,y,#$F0,here\n  brset 40,sp,#$03,start\n"},
};

// bclr and bset appear with modes 15, 17 and 40, brset and brclr with 21, 23 and 41. The see-also
// line names the three other bit instructions, so it differs from row to row with the mnemonic.
// The offsets in the remarks follow from the operands: with X at $1000, "4,x" is $1004.
const BitBlockCase kBitBlocks[] = {
    {15, "bclr",
     "  bclr 5,#01    ;clear bit 0 of RAM location 5\n"
     "V equ 1         ;global variable at RAM location 1\n"
     "  bclr V,#$03   ;clear bits 1,0 of variable V\n"
     "*** see also  bset brclr brset\n"},
    {15, "bset",
     "  bset 5,#01    ;set bit 0 of RAM location 5\n"
     "V equ  1        ;global variable at RAM location 1\n"
     "  bset V,#$03   ;set bits 1,0 of variable V\n"
     "*** see also  bclr brclr brset\n"},
    {17, "bclr",
     "  bclr 2,x,#8     ;clear bit 3 of data at X+2 (X unchanged)\n"
     "I equ  10\n"
     "  bclr I,x,#$03   ;clear bits 1,0 of data at X+10 (X unchanged)\n"
     "  ldx  #$1000     ;pointer to I/O block\n"
     "  bclr 4,x,#$F0   ;clear bits 7,6,5,4 of Port B ($1004)\n"
     "  bclr 8,x,#$30   ;clear bits 5,4 of Port D ($1008)\n"
     "*** see also  bset brclr brset\n"},
    {17, "bset",
     "  bset 2,x,#8     ;set bit 3 of data at X+2 (X unchanged)\n"
     "I equ  10\n"
     "  bset I,x,#$03   ;set bits 1,0 of data at X+10 (X unchanged)\n"
     "  ldx  #$1000     ;pointer to I/O block\n"
     "  bset 4,x,#$F0   ;set bits 7,6,5,4 of Port B ($1004)\n"
     "  bset 8,x,#$30   ;set bits 5,4 of Port D ($1008)\n"
     "*** see also  bclr brclr brset\n"},
    {40, "bclr",
     "  bclr 2,y,#8     ;clear bit 3 of data at Y+2 (Y unchanged)\n"
     "I equ  10\n"
     "  bclr I,y,#$03   ;clear bits 1,0 of data at Y+10 (Y unchanged)\n"
     "  ldy  #$1000     ;pointer to I/O block\n"
     "  bclr 4,y,#$F0   ;clear bits 7,6,5,4 of Port B ($1004)\n"
     "  bclr 8,y,#$30   ;clear bits 5,4 of Port D ($1008)\n"
     "*** see also  bset brclr brset\n"},
    {40, "bset",
     "  bset 2,y,#8     ;set bit 3 of data at Y+2 (Y unchanged)\n"
     "I equ 10\n"
     "  bset I,y,#$03   ;set bits 1,0 of data at Y+10 (Y unchanged)\n"
     "  ldy  #$1000     ;pointer to I/O block\n"
     "  bset 4,y,#$F0   ;set bits 7,6,5,4 of Port B ($1004)\n"
     "  bset 8,y,#$30   ;set bits 5,4 of Port D ($1008)\n"
     "*** see also  bclr brclr brset\n"},
    {21, "brset",
     "  brset 5,#01,there  ;go to there if bit 0 of location 5 is set\n"
     "V equ 1              ;global variable at RAM location 1\n"
     "  brset V,#$03,start ;go to start if bits 1,0 of variable V are set\n"
     "K equ $90            ;global variable at RAM location $0090\n"
     "  brset K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are set\n"
     "*** see also  bclr bset brclr\n"},
    {21, "brclr",
     "  brclr 5,#01,there  ;go to there if bit 0 of location 5 is clear\n"
     "V equ 1              ;global variable at RAM location 1\n"
     "  brclr V,#$03,start ;go to start if bits 1,0 of variable V are clear\n"
     "K equ $90            ;global variable at RAM location $0090\n"
     "  brclr K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are clear\n"
     "*** see also  bclr bset brset\n"},
    {23, "brset",
     "  brset 3,x,#01,there  ;go to there if bit 0 of location X+3 is set\n"
     "I equ 10\n"
     "  brset I,x,#$03,start ;go to start if bits 1,0 of location X+10 are set\n"
     "  ldx  #$1000          ;pointer to I/O block\n"
     "  brset 3,x,#$F0,here  ;go to here if bits 7,6,5,4 of Port C ($1003) are set\n"
     "*** see also  bclr bset brclr\n"},
    {23, "brclr",
     "  brclr 6,x,#08,there  ;go to there if bit 3 of location X+6 is clear\n"
     "I equ 17\n"
     "  brclr I,x,#$05,start ;go to start if bits 2,0 of location X+17 are clear\n"
     "  ldx  #$1000          ;pointer to I/O block\n"
     "  brclr 3,x,#$A0,here  ;go to here if bits 7,5 of Port C ($1003) are clear\n"
     "*** see also  bclr bset brset\n"},
    {41, "brset",
     "  brset 3,y,#01,there  ;go to there if bit 0 of location Y+3 is set\n"
     "I equ 10\n"
     "  brset I,y,#$03,start ;go to start if bits 1,0 of location Y+10 are set\n"
     "  ldy  #$1000          ;pointer to I/O block\n"
     "  brset 3,y,#$F0,here  ;go to here if bits 7,6,5,4 of Port C ($1003) are set\n"
     "*** see also  bclr bset brclr\n"},
    {41, "brclr",
     "  brclr 9,y,#01,there  ;go to there if bit 0 of location Y+9 is clear\n"
     "I equ 11\n"
     "  brclr I,y,#$03,start ;go to start if bits 1,0 of location Y+11 are clear\n"
     "  ldy  #$1000          ;pointer to I/O block\n"
     "  brclr 3,y,#$E0,here  ;go to here if bits 7,6,5 of Port C ($1003) are clear\n"
     "*** see also  bclr bset brset\n"},
};

// The part is selected before each test because the help for a named mnemonic depends on the
// instruction records in use, and those belong to the selected microcomputer.
class Hc11HelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SelectMicrocomputer(711);
  }
};

TEST_F(Hc11HelpTest, GenericBlocks) {
  for (const GenericCase& c : kGenericCases) {
    // An empty mnemonic asks for the generic block; the mode is printed on failure because the
    // rows carry no other name.
    EXPECT_EQ(Hc11Help(c.mode, ""), kHeading + c.text) << c.mode;
  }
  // The second piece of mode 3 ends with two blanks, so orab starts with four.
  EXPECT_NE(Hc11Help(3, "").find("\n    orab #%11000011"), std::string::npos);
  // These modes have no generic block, so the heading comes back alone instead of an empty string.
  // Mode 41 is among them although it does have blocks for brset and brclr, which appear only when
  // the mnemonic is given.
  for (const std::int32_t mode : {2, 41, 0, 16}) EXPECT_EQ(Hc11Help(mode, ""), kHeading);
}

TEST_F(Hc11HelpTest, BitBlocksFollowTheSectionsOfTheirMnemonic) {
  for (const BitBlockCase& c : kBitBlocks) {
    const std::string text = Hc11Help(c.mode, c.mnemonic);
    const std::string block = c.text;
    // This must stop the test on failure: the sizes are unsigned, so a help text shorter than the
    // block would make the subtraction below wrap round and substr throw.
    ASSERT_GE(text.size(), block.size());
    // Comparing the tail fixes both the wording of the block and its place as the last section.
    EXPECT_EQ(text.substr(text.size() - block.size()), block) << c.mode << " " << c.mnemonic;
  }
  // The bit-set block of mode 15 is all that bset's records give.
  EXPECT_EQ(Hc11Help(15, "bset"), kHeading +
                                       "  bset 5,#01    ;set bit 0 of RAM location 5\n"
                                       "V equ  1        ;global variable at RAM location 1\n"
                                       "  bset V,#$03   ;set bits 1,0 of variable V\n"
                                       "*** see also  bclr brclr brset\n");
  // Another mnemonic in a bit mode adds nothing from the bit blocks.
  EXPECT_EQ(Hc11Help(21, "bset").find("brset 5"), std::string::npos);
}

// The 8-bit immediate section. The mnemonic is written out as ldaa, so the five section constants
// serve only expectations for that instruction.
const std::string kSection1 =
    "  ldaa #55        ;8 bit decimal constant -128 to +127 or 0 to 255\n"
    "  ldaa #$0C       ;8 bit hex constant -$80 to +$7F or 0 to $FF\n"
    "  ldaa #%11000011 ;8 bit binary constant\n"
    "I equ 10\n"
    "  ldaa #2*(I+1)   ;expression constant (no spaces allowed)\n";
// The direct section. J is 10, so 2*(J+1) is 22 and fits the one address byte of direct mode.
const std::string kSection3 =
    "  ldaa $84     ;memory location expressed as a hex constant\n"
    "J equ 10\n"
    "  ldaa 2*(J+1) ;expression constant (no spaces allowed)\n"
    "  ldaa <J      ;force direct mode addressing\n"
    "  ldaa >J      ;force extended mode addressing\n";
// The extended section has the layout of the direct one but values that need two address bytes: K
// is 1000, so 2*(K+1) is 2002.
const std::string kSection4 =
    "  ldaa $F000   ;memory location expressed as a hex constant\n"
    "K equ 1000\n"
    "  ldaa 2*(K+1) ;expression constant (no spaces allowed)\n"
    "  ldaa <K      ;force direct mode addressing\n"
    "  ldaa >K      ;force extended mode addressing\n";
const std::string kSection5 =
    "  ldaa 15,x      ;0 to +255 constant\n"
    "I equ 10\n"
    "  ldaa 2*(I+1),x ;expression constant (no spaces allowed)\n";
// Differs from the X section only in the register letter, and follows it in the joined text.
const std::string kSection6 =
    "  ldaa 15,y      ;0 to +255 constant\n"
    "I equ 10\n"
    "  ldaa 2*(I+1),y ;expression constant (no spaces allowed)\n";

TEST_F(Hc11HelpTest, ListedMnemonicWithEveryGeneralMode) {
  // The mode passed is the direct one, yet immediate, extended and both indexed sections are
  // expected as well: for a listed mnemonic the sections follow the forms the instruction has.
  // Their order is part of the check.
  EXPECT_EQ(Hc11Help(6, "ldaa"), kHeading + kSection1 + kSection3 + kSection4 + kSection5 +
                                     kSection6);
}

TEST_F(Hc11HelpTest, UnlistedMnemonicRefusesDirectMode) {
  // jmp has neither an immediate nor a direct form, so the text starts with the extended section.
  // The "<K" example is replaced there by two remark lines that say direct mode is not supported,
  // while the ">K" example stays.
  EXPECT_EQ(Hc11Help(7, "jmp"),
            kHeading +
                "  jmp $F000   ;memory location expressed as a hex constant\n"
                "K equ 1000\n"
                "  jmp 2*(K+1) ;expression constant (no spaces allowed)\n"
                "; jmp does not support direct mode addressing\n"
                ";assembler will automatically use extended mode addressing\n"
                "  jmp >K      ;force extended mode addressing\n"
                "  jmp 15,x      ;0 to +255 constant\n"
                "I equ 10\n"
                "  jmp 2*(I+1),x ;expression constant (no spaces allowed)\n"
                "  jmp 15,y      ;0 to +255 constant\n"
                "I equ 10\n"
                "  jmp 2*(I+1),y ;expression constant (no spaces allowed)\n");
}

TEST_F(Hc11HelpTest, BranchAndSixteenBitImmediateSections) {
  const std::string branch = Hc11Help(5, "bne");
  // The example relies on addd #1234 taking three bytes: three bytes back from the start of the
  // bne is exactly the label here, so "*-3" and "here" name the same target.
  EXPECT_EQ(branch, kHeading +
                        "here addd #1234 ;3 byte instruction\n"
                        "     bne *-3    ;go to here\n"
                        "     bne here   ;go to label here\n"
                        "     bne $F100  ;go to location $F100\n");
  const std::string immediate16 = Hc11Help(4, "ldd");
  EXPECT_NE(immediate16.find("  ldd #5432       ;16 bit decimal constant"), std::string::npos);
  // The mode does matter for this section: ldd shows the 16-bit immediate examples when asked with
  // mode 4 and leaves them out with mode 6.
  EXPECT_EQ(Hc11Help(6, "ldd").find("#5432"), std::string::npos);
}

// No fixture is used, so the answer must come from the name alone, without a microcomputer having
// been selected first.
TEST(Hc11TakesOperandTest, ListedNamesOnlyInLowerCase) {
  for (const char* name : {"adca", "cpd", "jsr", "lda", "ldx", "ora", "sta", "subd"}) {
    EXPECT_EQ(Hc11TakesOperand(name), 1u) << name;
  }
  // The match is exact: capitals are not folded and the trailing blank of "ldab " is not trimmed.
  // Real mnemonics such as jmp and stb are refused too, so a 0 means "not on the list" and not
  // "unknown instruction".
  for (const char* name : {"LDAA", "jmp", "ldab ", "cps", "stb", ""}) {
    EXPECT_EQ(Hc11TakesOperand(name), 0u) << name;
  }
}

// What pass 2 appends in verbose mode.
TEST_F(Hc11HelpTest, VerboseReportsThroughPass2) {
  // Verbose mode has to be on before the first Assemble, since the examples are added while the
  // report is being made. It stays on for the two later assemblies.
  SetVerboseErrors(1);
  // The offset 300 does not fit the unsigned byte of a Y-indexed operand, whose largest value is
  // 255.
  Assemble(" org $D000\n ldaa 300,y\n");
  std::string listing = Listing();
  const std::string examples =
      "Operand error" + kHeading + kSection1 + kSection3 + kSection4 + kSection5 + kSection6;
  // The report is looked up inside the listing because the listing holds other text too; the
  // examples must follow "Operand error" directly.
  EXPECT_NE(listing.find(examples), std::string::npos) << listing;

  // Without a mask the operand reads as a plain direct address, a form bset does not have. The
  // expected examples come from Hc11Help itself, so this checks how message and help are joined;
  // the wording for mode 15 is fixed by the bit block test.
  Assemble(" org $D000\n bset $40\n");
  listing = Listing();
  EXPECT_NE(listing.find("The bset doesn't support this operand" + Hc11Help(15, "bset")),
            std::string::npos)
      << listing;

  // The immediate operand is well formed but jmp has no such mode, so the message blames the
  // instruction and not the operand.
  Assemble(" org $D000\n jmp #5\n");
  listing = Listing();
  EXPECT_NE(listing.find("The jmp doesn't support this operand" + Hc11Help(6, "jmp")),
            std::string::npos)
      << listing;
}

}  // namespace

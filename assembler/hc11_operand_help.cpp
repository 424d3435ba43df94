// The 6811 operand examples of verbose error reports.
#include "assembler/operand_help.h"
#include "assembler/operand_help_sections.h"

namespace {

using enum HelpLineShape;

// Examples for an empty mnemonic, by mode.
constexpr ModeExamples kGenericBlocks[] = {
    {kModeImmediate8, kModeImmediate8,
     "  ldaa #55         ;decimal constant -128 to +127 or 0 to 255\n"
     "  adda #$0C        ;hex constant -$80 to +$7F or 0 to $FF\n  "
     "  orab #%11000011  ;binary constant\n"
     "I equ  10\n"
     "  ldab #2*(I+1)    ;expression constant (no spaces allowed)\n"},
    {kModeRelative8, kModeRelative8, "  bra *-3\n  bhi toobig\n  bsr $F100\n"},
    {kModeDirect, kModeDirect, "  ldx $84\n  ldaa <data\n  addb PORTA\n"},
    {kModeExtended, kModeExtended, "  ldx $F000\n  ldaa >data\n  addb $0800\n"},
    {kModeIndexed, kModeIndexed,
     "  ldx 15,x\n  ldaa 7,x\n  addb ,x\n"
     "  inc 3,x\nI equ 10\n  ldd I,x\n"},
    {kModeIndexedY, kModeIndexedY,
     "  ldx 15,y\n  cmpa 7,y\n  subb ,y\n"
     "  dec 3,y\nJ equ 255\n  ldd J,y\n"},
    {kModeImmediate16, kModeImmediate16, "  ldx #1000\n  lds #$0C00\n  addd #-100\n"},
    {kModeBitDirect, kModeBitDirect,
     "  bclr 5,#01    ;clear bit 0 of RAM location 5\n"
     "V equ 1         ;global variable at RAM location 1\n"
     "  bset V,#$03   ;\n"
     "  bclr $08,#01\nK equ $90  ;global variable\n  bset K,#$03\n"},
    {kModeBitIndexed, kModeBitIndexed,
     "  bclr 2,x,#8     ;clear bit 3 of data at X+2 (X unchanged)\n"
     "I equ 10\n"
     "  bset I,x,#$03   ;set bits 1,0 of data at X+10 (X unchanged)\n"
     "J equ 255\n"
     "  bset J,x,#$F0   ;set bits 7,6,5,4 of data at X+255 (X unchanged)\n"
     "  bset 55,x,#$30  ;set bits5,4 of data at X+55 (X unchanged)\n"},
    {kModeBitIndexedY, kModeBitIndexedY,
     "  bclr 3,y,#01    ;clear bit 0 of data at Y+3 (Y unchanged)\n"
     "K equ 10\n"
     "  bset K,y,#$03   ;set bits 1,0 of data at Y+10 (Y unchanged)\n"
     "M equ 254\n"
     "  bset M,y,#$F0   ;set bits 7,6,5,4 of data at Y+254 (Y unchanged)\n"
     "  bset 40,y,#$30  ;set bits5,4 of data at Y+40 (Y unchanged)\n"},
    {kModeBitBranchDirect, kModeBitBranchDirect,
     "  brclr 5,#01,there  ;go to there if bit0 of location 5 is clear\n"
     "V equ 1              ;global variable at RAM location 1\n"
     "  brset V,#$03,start ;go to start if bits 1,0 of variable V are set \n"
     "K equ $90            ;global variable at RAM location $0090\n"
     "  brset K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are set\n"},
    {kModeBitBranchIndexed, kModeBitBranchIndexed2,
     "  brclr 3,x,#01,there\n  brset -2,y,#$F0,here\n  brset 2,sp,#$03,start\n"
     "  brclr 1000,x,#01,there\n  brset -$60,y,#$F0,here\n  brset 40,sp,#$03,start\n"},
};

// The bit blocks of section 7, by mode and mnemonic.
constexpr const char* kBclrDirect =
    "  bclr 5,#01    ;clear bit 0 of RAM location 5\n"
    "V equ 1         ;global variable at RAM location 1\n"
    "  bclr V,#$03   ;clear bits 1,0 of variable V\n"
    "*** see also  bset brclr brset\n";
// The operand after the address is a mask, not a bit number: #01 selects bit 0, and #$03 is 2+1,
// bits 1 and 0. The closing line names the other three bit instructions, so it differs from block
// to block.
constexpr const char* kBsetDirect =
    "  bset 5,#01    ;set bit 0 of RAM location 5\n"
    "V equ  1        ;global variable at RAM location 1\n"
    "  bset V,#$03   ;set bits 1,0 of variable V\n"
    "*** see also  bclr brclr brset\n";
// A mask of 8 is bit 3, since 2 to the power 3 is 8. The Port B and Port D lines rely on the ldx
// above them: $1000 plus offset 4 is $1004, and plus 8 is $1008.
constexpr const char* kBclrIndexedX =
    "  bclr 2,x,#8     ;clear bit 3 of data at X+2 (X unchanged)\n"
    "I equ  10\n"
    "  bclr I,x,#$03   ;clear bits 1,0 of data at X+10 (X unchanged)\n"
    "  ldx  #$1000     ;pointer to I/O block\n"
    "  bclr 4,x,#$F0   ;clear bits 7,6,5,4 of Port B ($1004)\n"
    "  bclr 8,x,#$30   ;clear bits 5,4 of Port D ($1008)\n"
    "*** see also  bset brclr brset\n";
// Keeps the offsets and masks of the bclr block, so the two differ in the action described: #$F0
// is 128+64+32+16, bits 7 to 4, and #$30 is 32+16, bits 5 and 4.
constexpr const char* kBsetIndexedX =
    "  bset 2,x,#8     ;set bit 3 of data at X+2 (X unchanged)\n"
    "I equ  10\n"
    "  bset I,x,#$03   ;set bits 1,0 of data at X+10 (X unchanged)\n"
    "  ldx  #$1000     ;pointer to I/O block\n"
    "  bset 4,x,#$F0   ;set bits 7,6,5,4 of Port B ($1004)\n"
    "  bset 8,x,#$30   ;set bits 5,4 of Port D ($1008)\n"
    "*** see also  bclr brclr brset\n";
// The same examples through Y. The pointer is loaded with ldy, so a change to the X text has to be
// carried over with the register, the load and the comments all renamed.
constexpr const char* kBclrIndexedY =
    "  bclr 2,y,#8     ;clear bit 3 of data at Y+2 (Y unchanged)\n"
    "I equ  10\n"
    "  bclr I,y,#$03   ;clear bits 1,0 of data at Y+10 (Y unchanged)\n"
    "  ldy  #$1000     ;pointer to I/O block\n"
    "  bclr 4,y,#$F0   ;clear bits 7,6,5,4 of Port B ($1004)\n"
    "  bclr 8,y,#$30   ;clear bits 5,4 of Port D ($1008)\n"
    "*** see also  bset brclr brset\n";
constexpr const char* kBsetIndexedY =
    "  bset 2,y,#8     ;set bit 3 of data at Y+2 (Y unchanged)\n"
    "I equ 10\n"
    "  bset I,y,#$03   ;set bits 1,0 of data at Y+10 (Y unchanged)\n"
    "  ldy  #$1000     ;pointer to I/O block\n"
    "  bset 4,y,#$F0   ;set bits 7,6,5,4 of Port B ($1004)\n"
    "  bset 8,y,#$30   ;set bits 5,4 of Port D ($1008)\n"
    "*** see also  bclr brclr brset\n";
// Branch forms add a target as a last field, with the mask still before it. $90 fits in one byte,
// which is why K can serve as a direct address and is described as $0090.
constexpr const char* kBrsetDirect =
    "  brset 5,#01,there  ;go to there if bit 0 of location 5 is set\n"
    "V equ 1              ;global variable at RAM location 1\n"
    "  brset V,#$03,start ;go to start if bits 1,0 of variable V are set\n"
    "K equ $90            ;global variable at RAM location $0090\n"
    "  brset K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are set\n"
    "*** see also  bclr bset brclr\n";
// The branch is taken when the masked bits are clear: with #$F0 all of bits 7 to 4 must be 0, not
// just one of them.
constexpr const char* kBrclrDirect =
    "  brclr 5,#01,there  ;go to there if bit 0 of location 5 is clear\n"
    "V equ 1              ;global variable at RAM location 1\n"
    "  brclr V,#$03,start ;go to start if bits 1,0 of variable V are clear\n"
    "K equ $90            ;global variable at RAM location $0090\n"
    "  brclr K,#$F0,here  ;go to here if bits 7,6,5,4 of variable K are clear\n"
    "*** see also  bclr bset brset\n";
// With X at $1000 the offset 3 gives $1003, so the same offset that means X+3 in the first line
// reaches Port C after the ldx.
constexpr const char* kBrsetIndexedX =
    "  brset 3,x,#01,there  ;go to there if bit 0 of location X+3 is set\n"
    "I equ 10\n"
    "  brset I,x,#$03,start ;go to start if bits 1,0 of location X+10 are set\n"
    "  ldx  #$1000          ;pointer to I/O block\n"
    "  brset 3,x,#$F0,here  ;go to here if bits 7,6,5,4 of Port C ($1003) are set\n"
    "*** see also  bclr bset brclr\n";
// Uses masks with gaps: #$05 is 4+1, bits 2 and 0, and #$A0 is 128+32, bits 7 and 5. The commented
// bit lists must follow any change of mask.
constexpr const char* kBrclrIndexedX =
    "  brclr 6,x,#08,there  ;go to there if bit 3 of location X+6 is clear\n"
    "I equ 17\n"
    "  brclr I,x,#$05,start ;go to start if bits 2,0 of location X+17 are clear\n"
    "  ldx  #$1000          ;pointer to I/O block\n"
    "  brclr 3,x,#$A0,here  ;go to here if bits 7,5 of Port C ($1003) are clear\n"
    "*** see also  bclr bset brset\n";
// Four fields are needed here: offset, register, mask and target. The register has to be y in each
// example, because this block is chosen for the Y mode alone.
constexpr const char* kBrsetIndexedY =
    "  brset 3,y,#01,there  ;go to there if bit 0 of location Y+3 is set\n"
    "I equ 10\n"
    "  brset I,y,#$03,start ;go to start if bits 1,0 of location Y+10 are set\n"
    "  ldy  #$1000          ;pointer to I/O block\n"
    "  brset 3,y,#$F0,here  ;go to here if bits 7,6,5,4 of Port C ($1003) are set\n"
    "*** see also  bclr bset brclr\n";
constexpr const char* kBrclrIndexedY =
    "  brclr 9,y,#01,there  ;go to there if bit 0 of location Y+9 is clear\n"
    "I equ 11\n"
    "  brclr I,y,#$03,start ;go to start if bits 1,0 of location Y+11 are clear\n"
    "  ldy  #$1000          ;pointer to I/O block\n"
    "  brclr 3,y,#$E0,here  ;go to here if bits 7,6,5 of Port C ($1003) are clear\n"
    "*** see also  bclr bset brset\n";

constexpr HelpLine kIndexedXLines[] = {
    {kInstruction, " 15,x      ;0 to +255 constant\n"},
    {kFixed, "I equ 10\n"},
    {kInstruction, " 2*(I+1),x ;expression constant (no spaces allowed)\n"},
};
// Kept apart from the X lines because an instruction may have a record for one index register and
// not for the other.
constexpr HelpLine kIndexedYLines[] = {
    {kInstruction, " 15,y      ;0 to +255 constant\n"},
    {kFixed, "I equ 10\n"},
    {kInstruction, " 2*(I+1),y ;expression constant (no spaces allowed)\n"},
};

// Section 7: at most one block chosen by the mode argument.
void AppendModeBlock(std::string& out, std::int32_t mode, const std::string& mnemonic) {
  // Captures the output and the mnemonic by reference, so a case below has to name just its two
  // candidate blocks. Each name must stand directly before its own block, since nothing here
  // checks the pairing.
  const auto byName = [&](const char* name, const char* block, const char* otherName,
                          const char* otherBlock) {
    AppendBlockByName(out, mnemonic, name, block, otherName, otherBlock);
  };
  // The mode selects the operand shape and the mnemonic then selects the block within it, so clear
  // and set, or the two branches, never share a text.
  switch (mode) {
    case kModeImmediate16:
      AppendImmediate16Section(out, mnemonic);
      break;
    case kModeBitDirect:
      byName("bclr", kBclrDirect, "bset", kBsetDirect);
      break;
    case kModeBitIndexed:
      byName("bclr", kBclrIndexedX, "bset", kBsetIndexedX);
      break;
    case kModeBitIndexedY:
      byName("bclr", kBclrIndexedY, "bset", kBsetIndexedY);
      break;
    case kModeBitBranchDirect:
      byName("brset", kBrsetDirect, "brclr", kBrclrDirect);
      break;
    case kModeBitBranchIndexed:
      byName("brset", kBrsetIndexedX, "brclr", kBrclrIndexedX);
      break;
    case kModeBitBranchIndexedY:
      byName("brset", kBrsetIndexedY, "brclr", kBrclrIndexedY);
      break;
    // Other modes add nothing here: the memory and indexed examples have already been appended by
    // Hc11Help before this call.
    default:
      break;
  }
}

}  // namespace

// A yes or no answer given as 1 or 0; Hc11Help compares it with 0 before passing it on.
std::uint32_t Hc11TakesOperand(const std::string& mnemonic) {
  // Loads, stores, arithmetic, logic, compares and jsr. Instructions that are missing, such as
  // inc, bset or the branches, give 0, so a new mnemonic needs an entry here to count as taking an
  // operand. The names are in lower case.
  static constexpr const char* kNames[] = {
      "adca", "adcb", "adda", "addb", "addd", "anda", "andb", "bita", "bitb", "cmpa",
      "cmpb", "cpd",  "cpx",  "cpy",  "eora", "eorb", "jsr",  "ldaa", "lda",  "ldd",
      "ldab", "ldx",  "ldy",  "lds",  "ldx",  "ora",  "oraa", "orab", "sbca", "sbcb",
      "sta",  "staa", "stab", "stx",  "sty",  "sts",  "std",  "suba", "subb", "subd"};
  return IsHelpName(mnemonic, kNames) ? 1 : 0;
}

std::string Hc11Help(std::int32_t mode, std::string mnemonic) {
  // Without a mnemonic there is nothing to look up, so the examples come from the generic table by
  // mode, and the heading and sections below are skipped.
  if (mnemonic.empty()) return ModeExamplesHelp(mode, {kGenericBlocks});
  std::string out = kOperandHelpHeading;
  // The relative flag comes from the mode of the failed operand, while the operand flag comes from
  // the instruction's name, so the two can vary independently.
  AppendMemorySections(out, mnemonic, mode == kModeRelative8, Hc11TakesOperand(mnemonic) != 0);
  // Decided by the instruction's records and not by the mode argument: an instruction with both
  // records gets the X lines followed by the Y lines, even if the error was in another form.
  if (HelpHasRecord(mnemonic, kModeIndexed)) AppendHelpLines(out, kIndexedXLines, mnemonic);
  if (HelpHasRecord(mnemonic, kModeIndexedY)) AppendHelpLines(out, kIndexedYLines, mnemonic);
  // Comes last, so the block that matches the failed mode ends the report: kModeBitDirect with
  // bclr finishes with kBclrDirect.
  AppendModeBlock(out, mode, mnemonic);
  return out;
}

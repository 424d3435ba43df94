// The operand examples of the 6805 and the 6808: the 6808's builder is the 6805's with the
// stack-pointer, 16-bit immediate, move and loop forms added.
#include <cstdint>
#include <string>

#include "assembler/operand_help.h"
#include "assembler/operand_help_sections.h"

namespace {

using enum HelpLineShape;

// The addresses used here all lie below $100, because the bit instructions take a direct, one-byte
// address. The block is complete text with its own mnemonics, so it is added unchanged whichever
// bit instruction was asked about.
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

// Covers the four operand pairs of mov: immediate to direct, direct to direct, X+ to direct and
// direct to X+. One text serves the whole range of move modes.
constexpr char kMoveBlock[] =
    "DDRA equ $0004       ;direction register\n"
    "  mov #$F0,DDRA      ;PortA bits 7-4 are output\n"
    "  mov #5,$60         ;set RAM location $60 to 5\n"
    "V equ $61            ;global variable at RAM location $61\n"
    "  mov DDRA,V         ;Read Port A direction, store in V\n"
    "  mov $50,$60        ;copy byte from $50 to $60\n"
    "  mov X+,V           ;Read memory at HX, store in V, increment HX\n"
    "  mov x+,$60         ;copy byte from [HX] to $60, increment HX\n"
    "  mov V,X+           ;Read memory at V, store at [HX], increment HX\n"
    "  mov $60,x+         ;copy byte from $60 to [HX], increment HX\n";

// cbeq and dbnz share this text, so help for either one shows both, in their direct, immediate,
// indexed and stack forms.
constexpr char kLoopBlock[] =
    "  cbeq $50,there    ;go to there if RegA equals the contents of location $50\n"
    "V equ $61           ;global variable at RAM location $61\n"
    "  dbnz V,start      ;decrement variable V, go to start if not zero \n"
    "K equ $90           ;global variable at RAM location $90\n"
    "  cbeqa #$50,here   ;go to here if RegA equals $50\n"
    "  cbeq K,here       ;go to here if RegA equals the contents of variable K\n"
    "  cbeq x+,there     ;go to there if RegA equals [HX], increment HX\n"
    "  dbnz X,start      ;decrement memory at HX, go to start if not zero\n"
    "  dbnzx start       ;decrement X, go to start if not zero\n"
    "  cbeq K,here       ;go to here if RegA equals the contents of variable K\n"
    "  cbeq 4,x+,there   ;go to there if RegA equals [HX+4], increment HX\n"
    "  dbnz 200,X,start  ;decrement memory at HX+200, go to start if not zero\n"
    "  cbeq 5,sp,here    ;go to here if RegA equals the contents at SP+5\n";

constexpr ModeExamples kHc05Blocks[] = {
    {kModeImmediate8, kModeImmediate8,
     "  lda #55         ;decimal constant -128 to +127 or 0 to 255\n"
     "  add #$0C        ;hex constant -$80 to +$7F or 0 to $FF\n"
     "  ora #%11000011  ;binary constant\n"
     "I equ  10\n"
     "  lda #2*(I+1)    ;expression constant (no spaces allowed)\n"},
    {kModeRelative8, kModeRelative8, "  bra *-3\n  bhi toobig\n  bsr $F100\n"},
    {kModeDirect, kModeDirect, "  ldx $84\n  lda <data\n  add PORTA\n"},
    {kModeExtended, kModeExtended, "  ldx $F000\n  lda >data\n  add $0800\n"},
    {kModeIndexed, kModeIndexed, "  ldx ,x\n  lda ,x\n  add ,x\n  inc ,x\nI equ 0\n  ldx I,x\n"},
    {kModeIndexed1, kModeIndexed1,
     "  ldx 15,x\n  lda 7,x\n  add 255,x\n  inc 3,x\nI equ 10\n  ldx I,x\n"},
    {kModeIndexed2, kModeIndexed2,
     "  ldx 1500,x\n  lda -7,x\n  add 40000,x\n  sub 300,x\nI equ 257\n  ldx I,x\n"},
    {kModeDirectBit0, kModeDirectBit7Branch, kBitBlock},
};

// The 6808's blocks beyond the 6805's.
constexpr ModeExamples kHc08Blocks[] = {
    {kModeStack1, kModeStack1,
     "  ldx 15,s\n  lda 7,sp\n  add 255,S\n  inc 3,sp\nI equ 10\n  ldx I,SP\n"},
    {kModeStack2, kModeStack2,
     "  ldx 1500,SP\n  lda -7,s\n  add 40000,SP\n  sub 300,sp\nI equ 257\n  ldx I,s\n"},
    {kModeImmediate16, kModeImmediate16, "  ldhx #1000\n  cphx #$0C00\n  ldhx #-100\n"},
    {kModeMoveImmediateToDirect, kModeMoveDirectToPostIncrement, kMoveBlock},
    {kModeLoopDirect, kModeLoopStack1, kLoopBlock},
};

constexpr HelpLine kImmediateLines[] = {
    {kInstruction, " #55         ;8 bit decimal constant -128 to +127 or 0 to 255\n"},
    {kInstruction, " #$0C        ;8 bit hex constant -$80 to +$7F or 0 to $FF\n"},
    {kInstruction, " #%11000011  ;8 bit binary constant\n"},
    {kFixed, "I equ 10\n"},
    {kInstruction, " #2*(I+1)    ;expression constant (no spaces allowed)\n"},
};
// The offset in "*-2" must equal the size of the instruction on the line before. With here at
// $F100, ldx #12 fills $F100 and $F101, the branch stands at $F102, and *-2 is $F100 again.
constexpr HelpLine kHc05BranchLines[] = {
    {kFixed, "here ldx #12    ;2 byte instruction\n"},
    {kBranch, " *-2    ;go to here\n"},
    {kBranch, " here   ;go to label here\n"},
    {kBranch, " $F100  ;go to location $F100\n"},
};
// Differs from the 6805 lines because ldhx #1234 takes three bytes: with here at $F100 the branch
// stands at $F103, so reaching it takes *-3.
constexpr HelpLine kHc08BranchLines[] = {
    {kFixed, "here ldhx #1234 ;3 byte instruction\n"},
    {kBranch, " *-3    ;go to here\n"},
    {kBranch, " here   ;go to label here\n"},
    {kBranch, " $F100  ;go to location $F100\n"},
};
// With J equal to 10 the expression 2*(J+1) is 22, which fits the one-byte address of direct mode.
constexpr HelpLine kDirectLines[] = {
    {kInstruction, " $84     ;memory location expressed as a hex constant\n"},
    {kInstruction, " $0001   ;I/O Port B expressed as a hex constant\n"},
    {kFixed, "J equ 10\n"},
    {kInstruction, " 2*(J+1) ;expression constant (no spaces allowed)\n"},
    {kInstruction, " <J      ;force direct mode addressing\n"},
};
// With K equal to 1000 the expression 2*(K+1) is 2002, too large for a one-byte address, so it
// shows extended mode without the > prefix.
constexpr HelpLine kExtendedLines[] = {
    {kInstruction, " $F000   ;memory location expressed as a hex constant\n"},
    {kFixed, "K equ 1000\n"},
    {kInstruction, " 2*(K+1) ;expression constant (no spaces allowed)\n"},
    {kInstruction, " >K      ;force extended mode addressing\n"},
};

// One form with an 8-bit offset and, when the table has it, the 16-bit form (else a refusal).
struct OffsetSection {
  // This mode decides whether the section appears at all; longMode only chooses between longLine
  // and refusal.
  AddressingMode shortMode;
  AddressingMode longMode;
  HelpLine shortLine;
  HelpLine longLine;
  HelpLine refusal;
  HelpLine equate;
  HelpLine expression;
};

// The expression 2*(L+1) is 22, within the 1 to 255 range of the short form, so it holds even for
// an instruction that gets the refusal line.
constexpr OffsetSection kIndexedOffsets = {
    kModeIndexed1,
    kModeIndexed2,
    {kInstruction, " 15,x      ;1 to +255 offset\n"},
    {kInstruction, " -15,X     ;-32768 to +65535 offset\n"},
    {kRefusal, " does not support -32768 to +65535 X reg indexing\n"},
    {kFixed, "L equ 10\n"},
    {kInstruction, " 2*(L+1),x ;expression constant (no spaces allowed)\n"},
};
constexpr OffsetSection kStackOffsets = {
    kModeStack1,
    kModeStack2,
    {kInstruction, " 15,sp     ;0 to +255 offset\n"},
    {kInstruction, " -15,SP    ;-32768 to +65535 offset\n"},
    {kRefusal, " does not support -32768 to +65535 SP offset\n"},
    {kFixed, "M equ 10\n"},
    {kInstruction, " 2*(M+1),s ;expression constant (no spaces allowed)\n"},
};

void AppendOffsetSection(std::string& out, const OffsetSection& s, const std::string& mnemonic) {
  // An instruction with only the 16-bit form gets nothing here. One with only the 8-bit form gets
  // four lines: the short example, the refusal, the equate and the expression.
  if (!HelpHasRecord(mnemonic, s.shortMode)) return;
  AppendHelpLine(out, s.shortLine, mnemonic);
  AppendHelpLine(out, HelpHasRecord(mnemonic, s.longMode) ? s.longLine : s.refusal, mnemonic);
  AppendHelpLine(out, s.equate, mnemonic);
  AppendHelpLine(out, s.expression, mnemonic);
}

// Sections 3 to 6 of both builders: direct, extended, indexed, indexed with offset.
void AppendAddressSections(std::string& out, const std::string& mnemonic) {
  // Looked up once for two uses: choosing the last line of the direct section and deciding whether
  // the extended section follows.
  const bool extended = HelpHasRecord(mnemonic, kModeExtended);
  if (HelpHasRecord(mnemonic, kModeDirect)) {
    AppendHelpLines(out, kDirectLines, mnemonic);
    // This line must come after kDirectLines, which defines the J it uses. The refusal appears
    // only for instructions that have direct mode, so one with neither mode gets no remark about
    // extended addressing.
    AppendHelpLine(out,
                   extended ? HelpLine{kInstruction, " >J      ;force extended mode addressing\n"}
                            : HelpLine{kRefusal, " does not support extended mode addressing\n"},
                   mnemonic);
  }
  if (extended) AppendHelpLines(out, kExtendedLines, mnemonic);
  if (HelpHasRecord(mnemonic, kModeIndexed)) {
    AppendHelpLine(out, {kInstruction, " 0,x       ;0 offset\n"}, mnemonic);
  }
  AppendOffsetSection(out, kIndexedOffsets, mnemonic);
}

}  // namespace

// Without a mnemonic the examples are chosen by mode alone. With one, the immediate, address and
// offset sections depend on which records the mnemonic has, whatever the mode, while the branch
// and bit sections depend on the mode. When nothing applies, the result is the heading alone.
std::string Hc05Help(std::int32_t mode, std::string mnemonic) {
  if (mnemonic.empty()) return ModeExamplesHelp(mode, {kHc05Blocks});
  std::string out = kOperandHelpHeading;
  if (HelpHasRecord(mnemonic, kModeImmediate8)) AppendHelpLines(out, kImmediateLines, mnemonic);
  if (mode == kModeRelative8) AppendHelpLines(out, kHc05BranchLines, mnemonic);
  AppendAddressSections(out, mnemonic);
  // The bit modes are tested as a range, so they must stay consecutive in the mode numbering; a
  // mode placed between the two ends would get this block too.
  if (IsModeIn(mode, kModeDirectBit0, kModeDirectBit7Branch)) out += kBitBlock;
  return out;
}

std::string Hc08Help(std::int32_t mode, std::string mnemonic) {
  // The 6808 searches the 6805 blocks as well, so an example changed there changes the help of
  // both families.
  if (mnemonic.empty()) return ModeExamplesHelp(mode, {kHc05Blocks, kHc08Blocks});
  std::string out = kOperandHelpHeading;
  if (HelpHasRecord(mnemonic, kModeImmediate8)) AppendHelpLines(out, kImmediateLines, mnemonic);
  if (mode == kModeRelative8) AppendHelpLines(out, kHc08BranchLines, mnemonic);
  AppendAddressSections(out, mnemonic);
  // Follows the indexed sections, so the X forms are listed before the SP forms. Instructions
  // without an 8-bit stack form add nothing.
  AppendOffsetSection(out, kStackOffsets, mnemonic);
  // The sections chosen by record are already in place at this point; returning here skips only
  // the bit, move and loop blocks.
  if (mode == kModeImmediate16) {
    AppendImmediate16Section(out, mnemonic);
    return out;
  }
  if (IsModeIn(mode, kModeDirectBit0, kModeDirectBit7Branch)) out += kBitBlock;
  if (IsModeIn(mode, kModeMoveImmediateToDirect, kModeMoveDirectToPostIncrement)) out += kMoveBlock;
  if (IsModeIn(mode, kModeLoopDirect, kModeLoopStack1)) out += kLoopBlock;
  return out;
}

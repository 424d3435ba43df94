// The CPU12 operand examples and the dispatcher that picks a family's example builder.
#include "assembler/operand_help.h"

#include <span>

#include "assembler/asm_families.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_help_sections.h"

namespace {

using enum HelpLineShape;

// Used when no mnemonic is known, so each text spells out instructions of its own. A row serves
// the modes from its first to its last: kModeIndexed to kModeIndexed2 share one text, for example.
// AppendModeExamples appends every row that matches, so overlapping ranges would print more than
// one block.
constexpr ModeExamples kGenericBlocks[] = {
    {kModeImmediate8, kModeImmediate8,
     "  ldaa #55         ;decimal constant -128 to +127 or 0 to 255\n"
     "  adda #$0C        ;hex constant -$80 to +$7F or 0 to $FF\n"
     "  orab #%11000011  ;binary constant\n"
     "I equ  10\n"
     "  ldab #2*(I+1)    ;expression constant (no spaces allowed)\n"},
    {kModeRelative8, kModeRelative8, "  bra *-3\n  bhi toobig\n  bsr $F100\n"},
    {kModeDirect, kModeDirect, "  ldx $84\n  ldaa <data\n  addb PORTA\n"},
    {kModeExtended, kModeExtended, "  ldx $F000\n  ldaa >data\n  addb $0800\n"},
    {kModeIndexed, kModeIndexed2,
     "  ldx -15,x\n  ldaa 7,y+\n  addb 15,sp\n"
     "  ldx 100,x\n  ldaa -100,pc\n  leay 1000,y\n"},
    {kModeImmediate16, kModeImmediate16, "  ldx #1000\n  lds #$0C00\n  addd #-100\n"},
    {kModeRegisterPairSignExtend, kModeRegisterPairSignExtend,
     "  sex A,X\n  sex b,y\n  sex ccr,D\n"},
    {kModeRegisterPair, kModeRegisterPair, "  exg X,Y\n  tfr b,a\n  exg SP,D\n"},
    {kModeIndexedIndirectD, kModeIndexedIndirectD, "  ldaa [d,x]\n  addd [d,sp]\n  jsr [D,PC]\n"},
    {kModeIndexedIndirect16, kModeIndexedIndirect16,
     "  ldaa [100,x]\n  addd [2,sp]\n  jsr [10,PC]\n"},
    {kModeBitDirect, kModeBitExtended,
     "  bclr 5,#01\n  bset PORTA,#$F0\n  bset 1,#$03\n"
     "  bclr $0800,#01\n  bset $0900,#$F0\n  bset Variable,#$03\n"},
    {kModeBitIndexed, kModeBitIndexed2,
     "  bclr 3,x,#01\n  bset -2,y,#$F0\n  bset 2,sp,#$03\n"
     "  bclr 1000,x,#01\n  bset -$60,y,#$F0\n  bset 40,sp,#$03\n"},
    {kModeRelative16, kModeRelative16, "  lbra $F123\n  lbhi toobig\n  lbvs $F100\n"},
    {kModeBitBranchDirect, kModeBitBranchExtended,
     "  brclr 5,#01,there\n  brset PORTA,#$F0,here\n  brset 1,#$03,start\n"
     "  brclr $0800,#01,there\n  brset $0900,#$F0,here\n  brset Variable,#$03,start\n"},
    {kModeBitBranchIndexed, kModeBitBranchIndexed2,
     "  brclr 3,x,#01,there\n  brset -2,y,#$F0,here\n  brset 2,sp,#$03,start\n"
     "  brclr 1000,x,#01,there\n  brset -$60,y,#$F0,here\n  brset 40,sp,#$03,start\n"},
    {kModeLoopPrimitive, kModeLoopPrimitive, "  dbeq A,there\n  tbne X,here\n  ibeq Y,start"},
    {kModeCallExtended, kModeCallIndexed2,
     "  call $1234,$56\n  call subr,$F0\n  call 1,x+,$03\n"
     "  call 1000,x,1\n  call -$60,y,$F0\n"},
    {kModeMovbImmediateToExtended, kModeMoveIndexedToIndexed,
     "  movb #5,$1234\n  movw #$1205,$1234\n  movb #5,4,sp\n"
     "  movb 4,x,$1234\n  movb 4,x,5,y\n"
     "  movw #$1205,6,y\n  movb $2345,$1234\n  movb $2345,4,x\n"},
};

// The kInstruction texts begin with a space because the mnemonic is put directly before them: ldaa
// gives "  ldaa -15,x". The kFixed line defines L as 10 for the line after it, where 2*(L+1) is
// 22, hence EA=SP+22; the two lines must stay together and in this order.
constexpr HelpLine kIndexed5Lines[] = {
    {kInstruction, " -15,x      ;EA=X-15,   -15 to +15 constant\n"},
    {kInstruction, " 7,y+       ;EA=Y       1 to 7 pre/post inc/dec\n"},
    {kFixed, "L equ 10\n"},
    {kInstruction, " 2*(L+1),sp ;EA=SP+22   expression constant (no spaces allowed)\n"},
};
// Braces in the EA notes stand for the 16-bit word stored at that address: [d,x] fetches a pointer
// from X+D and uses the location it points to.
constexpr HelpLine kIndirectDLines[] = {
    {kInstruction, " [d,x]      ;EA={X+D},   indirect via X+D\n"},
    {kInstruction, " [d,sp]     ;EA={SP+D},  indirect via SP+D\n"},
};
constexpr HelpLine kIndirect16Lines[] = {
    {kInstruction, " [-10,y]    ;EA={Y-10},  indirect via Y-10\n"},
    {kInstruction, " [100,PC]   ;EA={PC+10}, indirect via PC+10\n"},
};

// The source is an 8-bit register and the destination a 16-bit one. The closing pointer to related
// mnemonics is kFixed, so no mnemonic is put before it.
constexpr HelpLine kSignExtendLines[] = {
    {kInstruction, " A,X    ;8 bit to 16 bit sign extend\n"},
    {kInstruction, " b,y    ;8 bit to 16 bit sign extend\n"},
    {kInstruction, " ccr,D  ;8 bit to 16 bit sign extend\n"},
    {kFixed, "*** see also  tfr and exg\n"},
};
// The left register is the source and the right one the destination. On the CPU12 an 8-bit source
// is sign-extended into a 16-bit destination, so "tfr b,Y" does the same as "sex b,y".
constexpr HelpLine kTfrLines[] = {
    {kInstruction, " A,B    ;transfer from 8 bit A to 8 bit B\n"},
    {kInstruction, " b,Y    ;transfer from 8 bit B to 16 bit Y\n"},
    {kInstruction, " X,A    ;transfer from 16 bit X to 8 bit A\n"},
    {kInstruction, " SP,D   ;transfer from 16 bit SP to 16 bit D\n"},
    {kFixed, "*** see also  sex and exg\n"},
};
// Both registers change here, unlike tfr, which is why the notes say "with" where kTfrLines says
// "to".
constexpr HelpLine kExgLines[] = {
    {kInstruction, " A,B    ;exchange from 8 bit A with 8 bit B\n"},
    {kInstruction, " b,Y    ;exchange from 8 bit B with 16 bit Y\n"},
    {kInstruction, " SP,D   ;exchange from 16 bit SP with 16 bit D\n"},
    {kFixed, "*** see also  sex and exg\n"},
};

// The bit blocks are whole texts and not HelpLine tables, so the mnemonic is written into them and
// they must be chosen by name. The mask has a one for each bit to act on: #$03 is %00000011, bits
// 1 and 0, and the other bits of the location keep their values.
constexpr const char* kBclrDirect =
    "  bclr 5,#01    ;clear bit 0 of RAM location 5\n"
    "V equ $0900     ;global variable at RAM location $0900\n"
    "  bclr V,#$03   ;clear bits 1,0 of variable V\n"
    "*** see also  bset brclr brset\n";
constexpr const char* kBsetDirect =
    "  bset 5,#01    ;set bit 0 of RAM location 5\n"
    "V equ $0800     ;global variable at RAM location $0800\n"
    "  bset V,#$03   ;set bits 1,0 of variable V\n"
    "*** see also  bclr brclr brset\n";
// The notes give the evaluated offsets: J is 250, so 2*J,x reaches X+500. The masks read the same
// way: #8 is bit 3, #$F0 is bits 7 to 4 and #$30 is bits 5 and 4.
constexpr const char* kBclrIndexed =
    "  bclr 2,sp,#8    ;clear bit 3 of data at SP+2 (SP unchanged)\n"
    "I equ 100\n"
    "  bclr I,y,#$03   ;clear bits 1,0 of data at Y+100 (Y unchanged)\n"
    "J equ 250\n"
    "  bclr 2*J,x,#$F0 ;clear bits 7,6,5,4 of data at X+500 (X unchanged)\n"
    "  bclr -55,x,#$30 ;clear bits 5,4 of data at X-55 (X unchanged)\n"
    "*** see also  bset brclr brset\n";
// J is 1000 here, so J/2 gives the offset 500 in the note. A change to an equ line has to be
// carried into the note of the line that uses it.
constexpr const char* kBsetIndexed =
    "  bset 4,x,#8     ;set bit 3 of data at X+4 (X unchanged)\n"
    "I equ 200\n"
    "  bset I,PC,#$03  ;set bits 1,0 of data at PC+200 (PC unchanged)\n"
    "J equ 1000\n"
    "  bset J/2,y,#$F0 ;set bits 7,6,5,4 of data at Y+500 (Y unchanged)\n"
    "  bset -1,x,#$30  ;set bits 5,4 of data at X-1 (X unchanged)\n"
    "*** see also  bclr brclr brset\n";
// brset branches only when all the bits named by the mask are one: with #$03, a variable holding
// $01 does not branch and one holding $07 does.
constexpr const char* kBrsetDirect =
    "   brset 5,#01,there  ;go to there if bit 0 of location 5 is set\n"
    "V  equ $0A00          ;global variable at RAM location $0A00\n"
    "   brset V,#$03,start ;go to start if bits 1,0 of variable V are set \n"
    "PB equ $0001          ;Port B is at location $0001\n"
    "   brset PB,#$F0,here ;go to here if bits 7,6,5,4 of Port B are set\n"
    "*** see also  bclr bset brclr\n";
// brclr branches only when all the bits named by the mask are zero: with #$03, a variable holding
// $02 does not branch and one holding $04 does.
constexpr const char* kBrclrDirect =
    "   brclr 5,#01,there  ;go to there if bit 0 of location 5 is clear\n"
    "V  equ $0900          ;global variable at RAM location $0900\n"
    "   brclr V,#$03,start ;go to start if bits 1,0 of variable V are clear \n"
    "PT equ $00AE          ;Port T is at location $00AE\n"
    "   brclr PT,#$F0,here ;go to here if bits 7,6,5,4 of Port T are clear\n"
    "*** see also  bclr bset brset\n";
constexpr const char* kBrsetIndexed =
    "  brset 3,sp,#01,there  ;go to there if bit 0 of location SP+3 is set\n"
    "I equ -100\n"
    "  brset I,y,#$03,start  ;go to start if bits 1,0 of location Y-100 are set \n"
    "J equ 250\n"
    "  brset 3*J,x,#$F0,here ;go to here if bits 7,6,5,4 of location X+750 are set\n"
    "*** see also  bclr bset brclr\n";
constexpr const char* kBrclrIndexed =
    "  brclr 6,sp,#08,there  ;go to there if bit 3 of location SP+6 is clear\n"
    "I equ -123\n"
    "  brclr I,y,#$05,start ;go to start if bits 2,0 of location Y+17 are clear \n"
    "J equ 2000\n"
    "  brclr J/4,x,#$A0,here  ;go to here if bits 7,5 of location X+500 are clear\n"
    "*** see also  bclr bset brset\n";

// The last field is the page, even after an indexed address that has a comma of its own. In 2,x+
// the address is X before the increment. The closing line matters because call also stacks the
// page register and is matched by rtc, while bsr and jsr are matched by rts.
constexpr const char* kCallBlock =
    "     call $1234,$56  ;call function at $1234 in page $56\n"
    "subr equ $0090       ;subr located at relative address $0090 in extended memory\n"
    "     call subr,$F0   ;call function at $0090 in page $F0\n"
    "     call 2,x+,$03   ;call function at X in page $03, then X=X+2\n"
    "     call 1000,x,1   ;call function at X+1000 in page 1\n"
    "*** use bsr or jsr for normal subroutine calls\n";
// The source comes first, then the destination. An indexed operand has a comma inside it, so
// 4,x,5,y reads as source 4,x and destination 5,y.
constexpr const char* kMovbBlock =
    "  movb #5,$1234      ;store 8 bit 5 in location $1234\n"
    "  movb #5,4,sp       ;store 8 bit 5 in location SP+4\n"
    "  movb 4,x,5,y       ;read 8 bit data from X+4, store it in location Y+5\n"
    "  movb 4,x,$1234     ;read 8 bit data from X+4, store it in location $1234\n"
    "  movb $2345,$1234   ;read 8 bit data from $2345, store it in location $1234\n"
    "  movb $2345,4,x     ;read 8 bit data from $2345, store it in location 4\n"
    "***use movw to transfer 16 bit data\n";
// A word occupies two bytes, high byte first: the first example leaves $12 in $1234 and $05 in
// $1235.
constexpr const char* kMovwBlock =
    "  movw #$1205,$1234  ;store 16 bit $1205 in location $1234\n"
    "  movw #5,4,sp       ;store 16 bit 5 in location SP+4\n"
    "  movw #$1205,6,y    ;store 16 bit $1205 in location Y+6\n"
    "  movw 4,x,5,y       ;read 16 bit data from X+4, store it in location Y+5\n"
    "  movw 4,x,$1234     ;read 16 bit data from X+4, store it in location $1234\n"
    "  movw $2345,$1234   ;read 16 bit data from $2345, store it in location $1234\n"
    "  movw $2345,4,x     ;read 16 bit data from $2345, store it in location 4\n"
    "***use movb to transfer 8 bit data\n";

// One loop mnemonic and the words that AppendLoopBlock builds its notes from. The condition is
// joined straight onto a register name, so it has no leading space, and seeAlso brings its own
// newline.
struct LoopName {
  const char* name;
  const char* verb;
  const char* condition;
  const char* seeAlso;
};

// For the decrement and increment rows the condition is tested on the register after the change;
// the test rows leave the register as it is. The names are matched exactly against the mnemonic.
constexpr LoopName kLoopNames[] = {
    {"dbeq", "decrement", "=0", "*** see also  dbne ibne ibeq tbne tbeq\n"},
    {"dbne", "decrement", "!=0", "*** see also  dneq ibne ibeq tbne tbeq\n"},
    {"ibeq", "increment", "=0", "*** see also  dbne dneq ibne tbne tbeq\n"},
    {"ibne", "increment", "!=0", "*** see also  dbne dneq ibeq tbne tbeq\n"},
    {"tbeq", "test", "=0", "*** see also  dbne dneq ibne ibeq tbne\n"},
    {"tbne", "test", "!=0", "*** see also  dbne dneq ibne ibeq tbeq\n"},
};

// Writes one line for each register and label pair, then the closing pointer. With dbeq the first
// pair gives "  dbeq A,there  ;decrement A, go to there if A=0", and with tbne it gives "  tbne
// A,there  ;test A, go to there if A!=0".
void AppendLoopBlock(std::string& out, const LoopName& loop, const std::string& mnemonic) {
  static constexpr const char* kPairs[][2] = {
      {"A", "there"}, {"B", "there"}, {"D", "there"}, {"X", "label"}, {"Y", "start"}};
  for (const auto& pair : kPairs) {
    const std::string reg = pair[0];
    const std::string label = pair[1];
    out += "  " + mnemonic + " " + reg + "," + label + "  ;" + loop.verb + " " + reg + ", go to " +
           label + " if " + reg + loop.condition + "\n";
  }
  out += loop.seeAlso;
}

// Step 10 of the sections: at most one block chosen by the mode argument.
void AppendModeBlock(std::string& out, std::int32_t mode, const std::string& mnemonic) {
  // Shortens the calls below for mnemonic pairs that share their modes. When the mnemonic is
  // neither name, nothing is appended.
  const auto byName = [&](const char* name, const char* block, const char* otherName,
                          const char* otherBlock) {
    AppendBlockByName(out, mnemonic, name, block, otherName, otherBlock);
  };
  // The branches exclude one another, so one mode gives at most one block. Modes not named here,
  // such as direct or plain indexed, add nothing, since their examples come from the sections
  // Cpu12SyntaxHelp has already written.
  if (mode == kModeImmediate16) {
    AppendImmediate16Section(out, mnemonic);
  } else if (mode == kModeRegisterPairSignExtend) {
    AppendHelpLines(out, kSignExtendLines, mnemonic);
  } else if (mode == kModeRegisterPair) {
    // tfr and exg share this mode, so only the name can tell which table applies; sex has a mode
    // to itself and needs no such test.
    if (mnemonic == "tfr") {
      AppendHelpLines(out, kTfrLines, mnemonic);
    } else if (mnemonic == "exg") {
      AppendHelpLines(out, kExgLines, mnemonic);
    }
  } else if (IsModeIn(mode, kModeBitDirect, kModeBitExtended)) {
    byName("bclr", kBclrDirect, "bset", kBsetDirect);
  } else if (IsModeIn(mode, kModeBitIndexed, kModeBitIndexed2)) {
    byName("bclr", kBclrIndexed, "bset", kBsetIndexed);
  } else if (IsModeIn(mode, kModeBitBranchDirect, kModeBitBranchExtended)) {
    byName("brset", kBrsetDirect, "brclr", kBrclrDirect);
  } else if (IsModeIn(mode, kModeBitBranchIndexed, kModeBitBranchIndexed2)) {
    byName("brset", kBrsetIndexed, "brclr", kBrclrIndexed);
  } else if (mode == kModeLoopPrimitive) {
    // A mnemonic outside the table leaves the text unchanged, so the loop mode alone does not
    // guarantee a block.
    for (const LoopName& loop : kLoopNames) {
      if (mnemonic == loop.name) {
        AppendLoopBlock(out, loop, mnemonic);
        break;
      }
    }
  } else if (IsModeIn(mode, kModeCallExtended, kModeCallIndexed2)) {
    // The mode alone decides here: the text says call whatever mnemonic was passed in.
    out += kCallBlock;
  } else if (IsModeIn(mode, kModeMovbImmediateToExtended, kModeMoveIndexedToIndexed)) {
    // One range of modes serves both move sizes, so the byte or word text is picked by name.
    byName("movb", kMovbBlock, "movw", kMovwBlock);
  }
}

}  // namespace

// The answer becomes takesDirect in AppendMemorySections. A name outside the list that has an
// extended record, as jmp would, gets a line saying that it does not support direct addressing, so
// the list affects what the help denies as well as what it shows.
bool IsGeneralAddressingMnemonic(const std::string& mnemonic) {
  static constexpr const char* kNames[] = {
      "adca", "adcb", "adda", "addb", "addd", "anda", "andb", "bita", "bitb", "cmpa", "cmpb",
      "cpd",  "cpx",  "cps",  "cpy",  "eora", "eorb", "jsr",  "ldaa", "lda",  "ldd",  "ldab",
      "ldx",  "ldy",  "lds",  "ldx",  "ora",  "oraa", "orab", "sbca", "sbcb", "sta",  "staa",
      "stab", "stx",  "sty",  "sts",  "std",  "suba", "subb", "subd"};
  return IsHelpName(mnemonic, kNames);
}

// Two sources decide the text. The mnemonic's records choose the memory and indexed sections, so
// these show what the instruction can take even when the mode at hand is another one; the mode
// chooses the branch section and the final block. For ldd with kModeImmediate16, the direct
// examples come first and the 16-bit immediates last.
std::string Cpu12SyntaxHelp(std::int32_t mode, std::string mnemonic) {
  // Without a mnemonic there are no records to look up and nothing to put before the lines.
  // ModeExamplesHelp writes the heading itself, so this return must come before the heading is
  // added below.
  if (mnemonic.empty()) return ModeExamplesHelp(mode, {kGenericBlocks});
  std::string out = kOperandHelpHeading;
  // Branch examples depend on the mode, 8-bit or 16-bit, and not on a record lookup as the
  // immediate and extended sections do.
  AppendMemorySections(out, mnemonic, mode == kModeRelative8 || mode == kModeRelative16,
                       IsGeneralAddressingMnemonic(mnemonic));
  // Each offset size and each indirect form is looked up separately, so an instruction that lacks
  // one loses only that example and keeps the rest.
  if (HelpHasRecord(mnemonic, kModeIndexed)) AppendHelpLines(out, kIndexed5Lines, mnemonic);
  if (HelpHasRecord(mnemonic, kModeIndexed1)) {
    AppendHelpLine(out, {kInstruction, " 100,sp     ;EA=SP+100  -255 to +255 constant\n"},
                   mnemonic);
  }
  if (HelpHasRecord(mnemonic, kModeIndexed2)) {
    AppendHelpLine(out, {kInstruction, " 1000,y     ;EA=Y+1000  any 16 bit constant\n"}, mnemonic);
  }
  if (HelpHasRecord(mnemonic, kModeIndexedIndirectD))
    AppendHelpLines(out, kIndirectDLines, mnemonic);
  if (HelpHasRecord(mnemonic, kModeIndexedIndirect16))
    AppendHelpLines(out, kIndirect16Lines, mnemonic);
  // This comes last because many of its blocks end with a "see also" line that is meant to close
  // the whole text.
  AppendModeBlock(out, mode, mnemonic);
  return out;
}

// The document's current CpuFamily picks the builder, so the same mode and mnemonic can give
// different examples once another family is selected.
std::string CMurgoDoc::OperandHelp(std::int32_t mode, const std::string& mnemonic) {
  return AsmFamilyOf(CpuFamily).operandHelp(mode, mnemonic);
}

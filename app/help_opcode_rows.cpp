/*
 * Brings the instruction tables of four CPU families into one row shape for the help pages, and
 * supplies what goes with them: flag letters, flag effects, a load mnemonic and mode names. A
 * table with one entry per family ties these together, and each public function looks up its entry
 * there, so they agree on the family's data. A family without an entry gets a neutral one, with no
 * rows and no effects, instead of a failure. Rows are built anew on each call, while the texts are
 * views of constant tables.
 */
#include "app/help_opcode_rows.h"

#include <span>

#include "assembler/mode_codes.h"
#include "cpu12/cpu12_instruction_rows.h"
#include "engine/settings.h"
#include "hc05/hc05_instruction_rows.h"
#include "hc08/hc08_instruction_rows.h"
#include "hc11/hc11_instruction_rows.h"

namespace {

// Builds one row from what the family tables have in common. The op code comes as a list because
// its length varies, and the total length is worked out here so that it follows the assembler's
// own count.
OpcodeHelpRow RowOf(std::uint32_t family, std::string_view mnemonic, AddressingMode mode,
                    std::initializer_list<std::uint8_t> opcode, std::uint32_t cycles,
                    std::string_view pattern) {
  OpcodeHelpRow row{mnemonic, mode, {}, 0, 0, false, cycles, pattern};
  // The length starts at 0 and serves as the write position, so it ends as the number of bytes
  // stored. The list must fit the row's op-code array.
  for (const std::uint8_t byte : opcode) row.opcode[row.opcodeLength++] = byte;
  // A negative operand count is read as a sign that the operand supplies the last op-code byte,
  // which the page then prints as "xx".
  row.lastByteFromOperand = OperandBytesOfFamily(family, mode) < 0;
  // The length the assembler gives the instruction.
  row.totalBytes =
      row.opcodeLength + static_cast<std::uint32_t>(EncodedOperandBytes(family, mode));
  return row;
}

// What the flags do, mnemonics grouped by the same effect. The rows of a family name only
// mnemonics of these lists (a test checks it).
struct FlagGroup {
  // One sign per flag, in the order of the family's flagLetters, so both must have the same
  // length. With SXHINZVC, "----**0-" says that N and Z follow the result, V is cleared and the
  // rest stay as they are.
  std::string_view effects;
  // A list runs over several joined literals, so each line but the last must end with a blank;
  // without it the last word of one line and the first of the next would fuse and neither would be
  // found.
  std::string_view mnemonics;  // separated by blanks
};

// The first group that holds a mnemonic decides, so each one belongs in a single group. The same
// mnemonic in a later group would have no effect.
constexpr FlagGroup kCpu12Flags[] = {
    {"--------",
     "bcc bcs beq bge bgt bhi bhs ble blo bls blt bmi bne bpl bra brn bsr bvc bvs lbcc lbcs lbeq "
     "lbge lbgt lbhi lbhs lble lblo lbls lblt lbmi lbne lbpl lbra lbrn lbvc lbvs brclr brset jmp "
     "jsr call rtc rts dbeq dbne ibeq ibne tbeq tbne des ins leas leax leay abx aby psha pshb pshc "
     "pshd pshx pshy pula pulb puld pulx puly movb movw nop bgnd stop wai sex tfr exg tsx tsy txs "
     "tys xgdx xgdy tpa"},
    {"----**0-",
     "lda ldaa ldab ldb ldd lds ldx ldy sta staa stab stb std sts stx sty anda andb eora eorb ora "
     "oraa orab orb bita bitb tab tba bclr bset"},
    {"----**00", "tst tsta tstb"},
    {"----0100", "clr clra clrb"},
    {"----**01", "com coma comb"},
    {"----****",
     "neg nega negb addd subd suba subb sbca sbcb sba cba cmpa cmpb cpd cmpd cps cpx cpy asl asla "
     "aslb asld lsl lsla lslb lsld asr asra asrb rol rola rolb ror rora rorb ediv edivs emacs "
     "emaxd emaxm emind eminm maxa maxm mina minm"},
    {"--*-****", "aba adda addb adca adcb"},
    {"----0***", "lsr lsra lsrb lsrd"},
    {"----**?*", "daa"},
    {"----***-", "dec deca decb inc inca incb"},
    {"-----*--", "dex dey inx iny"},
    {"-------*", "mul"},
    {"----**-*", "emul emuls tbl"},
    {"----**-?", "etbl"},
    {"-----*0*", "idiv"},
    {"-----***", "idivs fdiv"},
    {"--?-????", "mem"},
    {"--?-??*?", "rev revw"},
    {"--?-?*??", "wav"},
    {"********", "andcc orcc tap rti pulc"},
    {"-------0", "clc"},
    {"---0----", "cli"},
    {"------0-", "clv"},
    {"-------1", "sec"},
    {"---1----", "sei swi trap"},
    {"------1-", "sev"},
};

// The letters are the CPU12's and many mnemonics are shared, but the lists are separate: a change
// to a shared mnemonic has to be made in both tables.
constexpr FlagGroup kHc11Flags[] = {
    {"--------",
     "bcc bcs beq bge bgt bhi bhs ble blo bls blt bmi bne bpl bra brn bsr bvc bvs brclr brset jmp "
     "jsr rts des ins abx aby psha pshb pshx pshy pula pulb pulx puly nop stop wai tsx tsy txs tys "
     "xgdx xgdy tpa test"},
    {"----**0-",
     "lda ldaa ldab ldb ldd lds ldx ldy sta staa stab stb std sts stx sty anda andb eora eorb ora "
     "oraa orab orb bita bitb tab tba bclr bset"},
    {"----**00", "tst tsta tstb"},
    {"----0100", "clr clra clrb"},
    {"----**01", "com coma comb"},
    {"----****",
     "neg nega negb addd subd suba subb sbca sbcb sba cba cmpa cmpb cpd cpx cpy asl asla aslb "
     "asld lsl lsla lslb lsld asr asra asrb rol rola rolb ror rora rorb"},
    {"--*-****", "aba adda addb adca adcb"},
    {"----0***", "lsr lsra lsrb lsrd"},
    {"----**?*", "daa"},
    {"----***-", "dec deca decb inc inca incb"},
    {"-----*--", "dex dey inx iny"},
    {"-------*", "mul"},
    {"-----*0*", "idiv"},
    {"-----***", "fdiv"},
    {"********", "tap rti"},
    {"-------0", "clc"},
    {"---0----", "cli"},
    {"------0-", "clv"},
    {"-------1", "sec"},
    {"---1----", "sei swi trap"},
    {"------1-", "sev"},
};

// Five signs here, for H, I, N, Z and C. The "0---0" of mul, for example, says that H and C are
// cleared and the others kept.
constexpr FlagGroup kHc05Flags[] = {
    {"-----",
     "bcc bcs beq bhcc bhcs bhi bhs bih bil blo bls bmc bmi bms bne bpl bra brn bsr jmp jsr rts "
     "bclr bset nop rsp tax txa"},
    {"----*", "brclr brset"},
    {"*-***", "adc adca add adda"},
    {"--**-",
     "and anda bit bita eor eora ora oraa lda ldaa ldx sta staa stx tst tsta tstx dec deca decx "
     "inc inca incx"},
    {"--***",
     "asl asla aslx lsl lsla lslx asr asra asrx rol rola rolx ror rora rorx neg nega negx cmp "
     "cmpa cpx sbc sbca sub suba"},
    {"--0**", "lsr lsra lsrx"},
    {"--01-", "clr clra clrx"},
    {"--**1", "com coma comx"},
    {"0---0", "mul"},
    {"*****", "rti"},
    {"----0", "clc"},
    {"-0---", "cli stop wait"},
    {"----1", "sec"},
    {"-1---", "sei swi"},
};

constexpr FlagGroup kHc08Flags[] = {
    {"------",
     "bcc bcs beq bge bgt bhcc bhcs bhi bhs bih bil ble blo bls blt bmc bmi bms bne bpl bra brn "
     "bsr jmp jsr rts bclr bset nop rsp tax txa tsx txs aix ais psha pshh pshx pula pulh pulx "
     "cbeq cbeqa cbeqx dbnz dbnza dbnzx clrh nsa tpa"},
    {"-----*", "brclr brset"},
    {"**-***", "adc adca add adda"},
    {"0--**-",
     "and anda bit bita eor eora ora oraa lda ldaa ldx ldhx sta staa stx sthx mov tst tsta tstx"},
    {"*--**-", "dec deca decx inc inca incx"},
    {"*--***",
     "asl asla aslx lsl lsla lslx asr asra asrx rol rola rolx ror rora rorx neg nega negx cmp "
     "cmpa cpx cphx sbc sbca sub suba"},
    {"*--0**", "lsr lsra lsrx"},
    {"0--01-", "clr clra clrx"},
    {"0--**1", "com coma comx"},
    {"?--***", "daa"},
    {"----**", "div"},
    {"-0---0", "mul"},
    {"******", "rti tap"},
    {"-----0", "clc"},
    {"--0---", "cli stop wait"},
    {"-----1", "sec"},
    {"--1---", "sei swi"},
};

// Compares whole words, so "sta" is not found in "staa stab", which a plain text search would
// report. Case counts.
bool ListHolds(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    const std::size_t blank = list.find(' ');
    // At the last word there is no blank and the position is npos, which makes substr take the
    // rest of the list. That is why the word is compared before the loop breaks off.
    if (list.substr(0, blank) == word) return true;
    if (blank == std::string_view::npos) break;
    // Drops the word and its blank. The list is a view, so only the view shrinks and the table
    // stays as it is.
    list.remove_prefix(blank + 1);
  }
  return false;
}

// The op codes of this family are one byte each, so the list has a single element.
void AppendHc05Rows(std::vector<OpcodeHelpRow>& rows) {
  for (const Hc05InstructionRow& r : Hc05InstructionRows())
    rows.push_back(RowOf(kFamily6805, r.mnemonic, r.mode, {r.opcode}, r.cycles, r.cyclePattern));
}

void AppendHc08Rows(std::vector<OpcodeHelpRow>& rows) {
  for (const Hc08InstructionRow& r : Hc08InstructionRows()) {
    const auto low = static_cast<std::uint8_t>(r.opcode & 0xFF);
    // The table holds the op code as one number. Up to 0xFF it is a single byte, so 0xA6 gives one
    // byte; above that the row gets kHc08Prebyte and then the low eight bits. The high part only
    // tells the two cases apart and is not copied.
    rows.push_back(r.opcode > 0xFF
                       ? RowOf(kFamily6808, r.mnemonic, r.mode, {kHc08Prebyte, low}, r.cycles,
                               r.cyclePattern)
                       : RowOf(kFamily6808, r.mnemonic, r.mode, {low}, r.cycles, r.cyclePattern));
  }
}

void AppendHc11Rows(std::vector<OpcodeHelpRow>& rows) {
  for (const Hc11InstructionRow& r : Hc11InstructionRows()) {
    // Both bytes are passed only for a length of 2; otherwise the second array element is left
    // out, as it would count towards the instruction's length.
    rows.push_back(r.opcodeLength == 2
                       ? RowOf(kFamily6811, r.mnemonic, r.mode, {r.opcode[0], r.opcode[1]},
                               r.cycles, r.cyclePattern)
                       : RowOf(kFamily6811, r.mnemonic, r.mode, {r.opcode[0]}, r.cycles,
                               r.cyclePattern));
  }
}

void AppendCpu12Rows(std::vector<OpcodeHelpRow>& rows) {
  for (const Cpu12InstructionRow& r : Cpu12InstructionRows()) {
    // Kept in a variable, unlike in the other families, because a byte may still be added. RowOf
    // has worked out the total length by then, so the added byte shows in the op-code column
    // without being counted twice.
    OpcodeHelpRow row =
        r.opcodeLength == 2
            ? RowOf(kFamilyCpu12, r.mnemonic, r.mode, {r.opcode[0], r.opcode[1]}, r.cycles,
                    r.cyclePattern)
            : RowOf(kFamilyCpu12, r.mnemonic, r.mode, {r.opcode[0]}, r.cycles, r.cyclePattern);
    // movb and movw take their second byte from the mode; the assembler counts it among the
    // operand bytes, so the length stays.
    if (const auto second = Cpu12MoveSecondOpcodeByte(r.mnemonic, r.mode))
      row.opcode[row.opcodeLength++] = *second;
    rows.push_back(row);
  }
}

// The default for a family without rows, so that OpcodeHelpRows can call through the pointer
// without testing it for null.
void AppendNoRows(std::vector<OpcodeHelpRow>&) {}

// The modes whose names differ between the families' manuals.
struct ModeNames {
  // The defaults hold unless a family's entry names its own, so an entry lists only the names that
  // differ.
  std::string_view indexed = "indexed, no offset";
  std::string_view indexed1 = "indexed, 8-bit offset";
  std::string_view bitIndexed = "bit mask, indexed";
  std::string_view bitBranchIndexed = "branch on bit mask, indexed";
};

// What the op-code help takes from each family: its rows in one shape, its flag table, the
// flags' letters, its mode names and the load of A that the pages' examples use.
struct HelpFamily {
  // The default 0 is that of the neutral entry; the real entries set their own number.
  std::uint32_t family = 0;
  void (*appendRows)(std::vector<OpcodeHelpRow>& rows) = AppendNoRows;
  std::span<const FlagGroup> flags = {};
  // The 6811 and CPU12 entries rely on this default; the 6805 and 6808 have other flags and must
  // set theirs, or their effects would stand under the wrong letters.
  std::string_view flagLetters = "SXHINZVC";
  ModeNames modes = {};
  // Left empty, it makes the page code fall back on "ldaa".
  std::string_view loadA = {};
};

// One entry per family; the order is free because the lookup goes by number. The named members
// must keep the order in which HelpFamily declares them, or the code does not compile. To give
// another family its help, add an entry here together with its append function and flag groups.
constexpr HelpFamily kHelpFamilies[] = {
    {.family = kFamily6805,
     .appendRows = AppendHc05Rows,
     .flags = kHc05Flags,
     .flagLetters = "HINZC",
     .loadA = "lda"},
    {.family = kFamily6808,
     .appendRows = AppendHc08Rows,
     .flags = kHc08Flags,
     .flagLetters = "VHINZC",
     .loadA = "lda"},
    {.family = kFamily6811,
     .appendRows = AppendHc11Rows,
     .flags = kHc11Flags,
     .modes = {.indexed = "indexed X, 8-bit offset",
               .bitIndexed = "bit mask, indexed X",
               .bitBranchIndexed = "branch on bit mask, indexed X"},
     .loadA = "ldaa"},
    {.family = kFamilyCpu12,
     .appendRows = AppendCpu12Rows,
     .flags = kCpu12Flags,
     .modes = {.indexed = "indexed: 5-bit offset, accumulator offset or auto inc/dec",
               .indexed1 = "indexed, 9-bit offset"},
     .loadA = "ldaa"},
};

// A constant with static lifetime, because HelpFamilyOf hands out a reference to it.
constexpr HelpFamily kNoHelpFamily = {};

const HelpFamily& HelpFamilyOf(std::uint32_t family) {
  for (const HelpFamily& row : kHelpFamilies)
    if (row.family == family) return row;
  return kNoHelpFamily;
}

}  // namespace

// Hands the family's function an empty vector to fill and returns it by value, so the caller may
// filter or keep it. The rows keep the order of the instruction table, which the pages rely on for
// grouping.
std::vector<OpcodeHelpRow> OpcodeHelpRows(std::uint32_t family) {
  std::vector<OpcodeHelpRow> rows;
  HelpFamilyOf(family).appendRows(rows);
  return rows;
}

// A family without an entry gets the eight default letters, although it has no effects to put
// under them.
std::string_view FlagLetters(std::uint32_t family) { return HelpFamilyOf(family).flagLetters; }

// Looks through the groups in table order. Empty means that no group lists the mnemonic, which
// differs from a group of dashes: that one states that the flags are unchanged.
std::string_view FlagEffects(std::uint32_t family, std::string_view mnemonic) {
  for (const FlagGroup& group : HelpFamilyOf(family).flags)
    if (ListHolds(group.mnemonics, mnemonic)) return group.effects;
  return {};
}

std::string_view LoadMnemonic(std::uint32_t family) { return HelpFamilyOf(family).loadA; }

// Names a mode in three steps: the switch for fixed names and for the four that vary by family,
// then two arrays for the modes that exist once per bit number, then a catch-all.
std::string_view ModeName(std::uint32_t family, AddressingMode mode) {
  const ModeNames& names = HelpFamilyOf(family).modes;
  switch (mode) {
    case kModeInherent:
      return "inherent";
    case kModeImmediate8:
      return "immediate, 8-bit";
    case kModeImmediate16:
      return "immediate, 16-bit";
    case kModeRelative8:
      return "relative, 8-bit";
    case kModeDirect:
      return "direct";
    case kModeExtended:
      return "extended";
    case kModeIndexed:
      // Taken from the family because the same mode reads differently in each: "indexed X, 8-bit
      // offset" for the 6811, but "indexed, no offset" where the default holds.
      return names.indexed;
    case kModeIndexed1:
      return names.indexed1;
    case kModeIndexed2:
      return "indexed, 16-bit offset";
    case kModeRegisterPair:
      return "register pair";
    case kModeRegisterPairSignExtend:
      return "register pair, sign extended";
    case kModeIndexedIndirectD:
      return "indexed indirect [D,r]";
    case kModeIndexedIndirect16:
      return "indexed indirect [n,r]";
    case kModeBitDirect:
      return "bit mask, direct";
    case kModeBitExtended:
      return "bit mask, extended";
    case kModeBitIndexed:
      return names.bitIndexed;
    case kModeBitIndexed1:
      return "bit mask, indexed 9-bit offset";
    case kModeBitIndexed2:
      return "bit mask, indexed 16-bit offset";
    case kModeRelative16:
      return "relative, 16-bit";
    case kModeBitBranchDirect:
      return "branch on bit mask, direct";
    case kModeBitBranchExtended:
      return "branch on bit mask, extended";
    case kModeBitBranchIndexed:
      return names.bitBranchIndexed;
    case kModeBitBranchIndexed1:
      return "branch on bit mask, indexed 9-bit offset";
    case kModeBitBranchIndexed2:
      return "branch on bit mask, indexed 16-bit offset";
    case kModeLoopPrimitive:
      return "loop: register, target";
    case kModeCallExtended:
      return "call, extended";
    case kModeCallIndexed:
      return "call, indexed";
    case kModeCallIndexed1:
      return "call, indexed 9-bit offset";
    case kModeCallIndexed2:
      return "call, indexed 16-bit offset";
    // The byte and word moves are separate modes but read alike, and the mnemonic beside the name
    // tells them apart.
    case kModeMovbImmediateToExtended:
    case kModeMovwImmediateToExtended:
      return "move, immediate to extended";
    case kModeMovbImmediateToIndexed:
    case kModeMovwImmediateToIndexed:
      return "move, immediate to indexed";
    case kModeMoveExtendedToExtended:
      return "move, extended to extended";
    case kModeMoveExtendedToIndexed:
      return "move, extended to indexed";
    case kModeMoveIndexedToExtended:
      return "move, indexed to extended";
    case kModeMoveIndexedToIndexed:
      return "move, indexed to indexed";
    case kModeIndexedY:
      return "indexed Y, 8-bit offset";
    case kModeBitIndexedY:
      return "bit mask, indexed Y";
    case kModeBitBranchIndexedY:
      return "branch on bit mask, indexed Y";
    case kModeStack1:
      return "stack pointer, 8-bit offset";
    case kModeStack2:
      return "stack pointer, 16-bit offset";
    case kModeMoveImmediateToDirect:
      return "move, immediate to direct";
    case kModeMoveDirectToDirect:
      return "move, direct to direct";
    case kModeMovePostIncrementToDirect:
      return "move, X+ to direct";
    case kModeMoveDirectToPostIncrement:
      return "move, direct to X+";
    case kModeLoopDirect:
      return "loop, direct";
    case kModeLoopPostIncrement:
      return "loop, X+";
    case kModeLoopIndexed1PostIncrement:
      return "loop, 8-bit offset X+";
    case kModeLoopImmediate:
      return "loop, immediate";
    case kModeLoopIndexed:
      return "loop, indexed";
    case kModeLoopIndexed1:
      return "loop, indexed 8-bit offset";
    case kModeLoopStack1:
      return "loop, stack pointer 8-bit offset";
    // Leaves the switch without an answer so that the per-bit modes are tried below.
    default:
      break;
  }
  // Indexed by bit number, so the order of the texts is fixed and there must be eight.
  static constexpr std::string_view kBitNames[] = {"bit 0, direct", "bit 1, direct",
                                                   "bit 2, direct", "bit 3, direct",
                                                   "bit 4, direct", "bit 5, direct",
                                                   "bit 6, direct", "bit 7, direct"};
  static constexpr std::string_view kBranchBitNames[] = {
      "branch on bit 0, direct", "branch on bit 1, direct", "branch on bit 2, direct",
      "branch on bit 3, direct", "branch on bit 4, direct", "branch on bit 5, direct",
      "branch on bit 6, direct", "branch on bit 7, direct"};
  // The distance from the first mode of the range is the bit number: three past kModeDirectBit0
  // gives "bit 3, direct". This needs the eight modes to have consecutive values, and the range
  // check keeps the index between 0 and 7.
  if (IsModeIn(mode, kModeDirectBit0, kModeDirectBit7)) return kBitNames[mode - kModeDirectBit0];
  if (IsModeIn(mode, kModeDirectBit0Branch, kModeDirectBit7Branch))
    return kBranchBitNames[mode - kModeDirectBit0Branch];
  // A mode added without a name here still gets a readable cell in the table instead of an empty
  // one.
  return "other";
}

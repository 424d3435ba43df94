/*
 * Turns the absolute target among a line's parsed operand bytes into a relative offset and appends
 * the finished operand bytes to the code. The table kForms says for each mode where the target
 * lies, which bytes precede the offset and how long the instruction is; AppendBranchBytes looks up
 * the row, checks the range and writes. After a range error on a verbose line it asks
 * BranchAdvice, which chooses a rewriting text by mode and family.
 */
#include "assembler/branch_offsets.h"

#include <cstdio>

#include "assembler/asm_families.h"
#include "assembler/mode_codes.h"

namespace {

struct BranchForm {
  AddressingMode firstMode;
  AddressingMode lastMode;
  std::uint32_t length;       // base = location + length
  std::uint32_t destination;  // index of the target's high byte
  std::uint32_t before;       // operand bytes written before the offset
  std::int32_t field;         // marked on a range error; -1 none
};

// For kModeBitBranchDirect the target is in bytes[2] and bytes[3], bytes[0] and bytes[1] go out
// unchanged, then comes the offset; with one opcode byte that makes the length of 4. A new mode
// needs a row here, or AppendBranchBytes adds nothing for it.
constexpr BranchForm kForms[] = {
    {kModeRelative8, kModeRelative8, 2, 0, 0, 0},
    {kModeRelative16, kModeRelative16, 4, 0, 0, -1},
    {kModeBitBranchDirect, kModeBitBranchDirect, 4, 2, 2, 2},
    {kModeBitBranchExtended, kModeBitBranchExtended, 5, 3, 3, 2},
    {kModeBitBranchIndexed, kModeBitBranchIndexed, 4, 2, 2, 3},
    {kModeBitBranchIndexedY, kModeBitBranchIndexedY, 5, 2, 2, 3},
    {kModeBitBranchIndexed1, kModeBitBranchIndexed1, 5, 3, 3, 3},
    {kModeBitBranchIndexed2, kModeBitBranchIndexed2, 6, 4, 4, 3},
    {kModeLoopPrimitive, kModeLoopPrimitive, 3, 1, 0, 1},
    {kModeDirectBit0Branch, kModeDirectBit7Branch, 3, 1, 1, 2},
    {kModeLoopDirect, kModeLoopDirect, 3, 1, 1, 1},
    {kModeLoopImmediate, kModeLoopImmediate, 3, 1, 1, 1},
    {kModeLoopIndexed1PostIncrement, kModeLoopIndexed1PostIncrement, 3, 1, 1, 2},
    {kModeLoopIndexed1, kModeLoopIndexed1, 3, 1, 1, 2},
    {kModeLoopPostIncrement, kModeLoopPostIncrement, 2, 1, 0, 1},
    {kModeLoopIndexed, kModeLoopIndexed, 2, 1, 0, 1},
    {kModeLoopStack1, kModeLoopStack1, 4, 1, 1, 2},
};

const BranchForm* FindForm(std::int32_t mode) {
  for (const BranchForm& form : kForms) {
    if (IsModeIn(mode, form.firstMode, form.lastMode)) return &form;
  }
  return nullptr;
}

// Each pair is searched in both directions, so the table needs a branch and its opposite only
// once. An op in no pair gives "xxx", which still makes a complete advice text.
const char* Opposite(std::span<const BranchPair> pairs, const std::string& op) {
  for (const BranchPair& pair : pairs) {
    if (op == pair.branch) return pair.opposite;
    if (op == pair.opposite) return pair.branch;
  }
  return "xxx";
}

// For "beq far" with the opposite "bne" the advice is "bne near", "jmp far" and the label "near":
// the inverted branch skips the jump.
std::string JumpExample(const std::string& op, const std::string& operand,
                        const std::string& opposite) {
  return "\nChange logic so jmp is used. E.g., change" + ("\n     " + op + " " + operand) + "\nto" +
         ("\n     " + opposite + " near") + ("\n     jmp " + operand) + "\nnear";
}

// The order matters: bsr is answered before the long branches, otherwise a family that has them
// would be told to use "lbsr". bra and brn reach their own texts only in a family without long
// branches, since elsewhere they become lbra and lbrn.
std::string ShortBranchAdvice(const AsmFamily& family, const std::string& op,
                              const std::string& operand) {
  if (op == "bsr") return "\nSwitch to jsr";
  if (family.longBranches) return "\nSwitch to long branch l" + op + " opcode.";
  if (op == "bra") return "\nSwitch to jmp";
  if (op == "brn") return "\nSwitch to nop";
  return JumpExample(op, operand, Opposite(family.oppositeBranches, op));
}

struct BitBranchExample {
  const char* forward;
  const char* backward;
  const char* near;
};

// A null result also tells BranchAdvice that the mode is not a bit branch.
const BitBranchExample* BitExample(std::int32_t mode) {
  static constexpr BitBranchExample kDirect{" 4,#$05,farForward", " 4,#$05,farBack",
                                            " 4,#$FA,near"};
  static constexpr BitBranchExample kExtended{" $1234,#$05,farForward", " $1234,#$05,farBack",
                                              " $1234,#$FA,near"};
  static constexpr BitBranchExample kIndexed{" 4,x,#$05,farForward", " 4,x,#$05,farBack",
                                             " 4,x,#$FA,near"};
  static constexpr BitBranchExample kIndexed9{" 100,y,#$05,farForward", " 100,y,#$05,farBack",
                                              " 100,y,#$FA,near"};
  static constexpr BitBranchExample kIndexed16{" $1234,x,#$05,farForward", " $1234,x,#$05,farBack",
                                               " $1234,x,#$FA,near"};
  switch (mode) {
    case kModeBitBranchDirect:
      return &kDirect;
    case kModeBitBranchExtended:
      return &kExtended;
    case kModeBitBranchIndexed:
    case kModeBitBranchIndexedY:
      return &kIndexed;
    case kModeBitBranchIndexed1:
      return &kIndexed9;
    case kModeBitBranchIndexed2:
      return &kIndexed16;
    default:
      return nullptr;
  }
}

std::string BitBranchAdvice(std::int32_t mode, const AsmFamily& family, const std::string& op,
                            bool forward) {
  // The extended, 8-bit and 16-bit offset forms get the lbra advice whatever the family flag says;
  // the direct and short indexed forms depend on the family.
  const bool longBranch = family.longBranches || mode == kModeBitBranchExtended ||
                          mode == kModeBitBranchIndexed1 || mode == kModeBitBranchIndexed2;
  if (!longBranch && !family.bitBranchJumpAdvice) return "";
  const BitBranchExample* example = BitExample(mode);
  const std::string opposite = op == "brclr" ? "brset" : "brclr";
  const std::string target = forward ? "farForward" : "farBack";
  const std::string heading = longBranch ? "\nChange logic so lbra is used. E.g., change"
                                         : "\nChange logic so jmp is used. E.g., change";
  const std::string jump = (longBranch ? "\n     lbra  " : "\n     jmp  ") + target;
  // The example is used without a null check, so the mode must be one that BitExample knows;
  // BranchAdvice tests that before it calls.
  return heading + "\n     " + op + (forward ? example->forward : example->backward) + "\nto" +
         "\n     " + opposite + example->near + jump + "\nnear";
}

std::string LoopAdvice(const std::string& op, const std::string& operand) {
  // The initial value serves tbeq, and any op not listed below.
  std::string opposite = "tbne";
  if (op == "dbeq") opposite = "dbne";
  if (op == "dbne") opposite = "dbeq";
  if (op == "ibeq") opposite = "ibne";
  if (op == "ibne") opposite = "ibeq";
  if (op == "tbne") opposite = "tbeq";
  const std::size_t comma = operand.find(',');
  // The operand is cut after its first comma: "x,far" gives the head "x," and the tail "far", so
  // "dbne x,far" becomes "dbeq x,near" followed by "lbra far". Without a comma the whole operand
  // is the head and the lbra line has no target.
  const std::string head = comma == std::string::npos ? operand : operand.substr(0, comma + 1);
  const std::string tail = comma == std::string::npos ? "" : operand.substr(comma + 1);
  return "\nChange logic so lbra is used. E.g., change" + ("\n     " + op + " " + operand) +
         "\nto" + ("\n     " + opposite + " " + head + "near") + ("\n     lbra " + tail) + "\nnear";
}

}  // namespace

bool IsBranchMode(std::int32_t mode) { return FindForm(mode) != nullptr; }

// Modes outside these three groups, such as kModeRelative16 and the other loop modes, get an empty
// advice.
std::string BranchAdvice(std::int32_t mode, std::uint32_t family, const std::string& op,
                         const std::string& operand, bool forward) {
  if (mode == kModeRelative8) return ShortBranchAdvice(AsmFamilyOf(family), op, operand);
  if (BitExample(mode) != nullptr) return BitBranchAdvice(mode, AsmFamilyOf(family), op, forward);
  if (mode == kModeLoopPrimitive) return LoopAdvice(op, operand);
  return "";
}

void AppendBranchBytes(const BranchLine& line, std::vector<std::uint8_t>& code,
                       std::string& message, OperandFieldSpans& spans) {
  const BranchForm* form = FindForm(line.mode);
  // A mode without a row leaves the code, the message and the spans untouched.
  if (form == nullptr) return;
  const std::uint32_t base = line.location + form->length;
  const std::uint32_t destination = static_cast<std::uint32_t>(line.bytes[form->destination]) << 8 |
                                    line.bytes[form->destination + 1];
  // A 16-bit offset wraps within 64 KB and so reaches every address; no range check is needed. At
  // location $1000 the base is $1004, and the target $0F00 gives $FEFC, stored as $FE $FC.
  if (line.mode == kModeRelative16) {
    const std::uint32_t offset = (destination - base) & 0xFFFF;
    code.push_back(static_cast<std::uint8_t>(offset >> 8));
    code.push_back(static_cast<std::uint8_t>(offset));
    return;
  }
  // The destination compares with the full base, as the parser's 16-bit target meets a
  // counter that has not wrapped yet.
  const bool forward = destination >= base;
  // Adding 256 to a backward distance gives its two's complement byte: base $1002 and target $1000
  // make -2 + 256 = 254, or $FE. Valid backward offsets are thus 128 to 255. A distance of -129
  // gives 127, and one beyond -256 wraps to a huge unsigned number, so the test below needs both
  // bounds.
  const std::uint32_t offset = forward ? destination - base : destination - base + 256;
  const char* rangeError = nullptr;
  if (!line.operandError) {
    if (forward && offset > 127) rangeError = "Forward branch too far";
    if (!forward && (offset < 128 || offset > 255)) rangeError = "Backward branch too far";
  }
  // An error does not end the method: the bytes are still appended below, so the line keeps its
  // size.
  if (rangeError != nullptr) {
    message += rangeError;
    if (form->field >= 0) spans[static_cast<std::size_t>(form->field)].fieldClass = kFieldBadValue;
    if (line.verbose) {
      char detail[96];
      std::snprintf(detail, sizeof detail,
                    "\nBranch destination=$%04X and PC at next instruction=$%04X", destination,
                    base);
      message += detail;
      message += BranchAdvice(line.mode, line.family, line.op, line.operand, forward);
    }
  }
  // The loop primitive has no separate operand byte (its row says 0 before the offset): bytes[0]
  // is merged into the last byte already in code, and 0x10 there marks a backward branch. The
  // caller must therefore have appended the opcode bytes first.
  if (line.mode == kModeLoopPrimitive && !code.empty()) {
    code.back() |= line.bytes[0];
    if (!forward) code.back() |= 0x10;
  }
  for (std::uint32_t k = 0; k < form->before; ++k) code.push_back(line.bytes[k]);
  code.push_back(static_cast<std::uint8_t>(offset));
}

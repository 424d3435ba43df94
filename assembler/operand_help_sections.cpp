/*
 * Builds example text by appending to a string the caller owns, so the order of calls is the order
 * of the printed lines. There are two routes: ModeExamplesHelp takes ready blocks by mode, while
 * the section functions set the mnemonic into line tables through AppendHelpLine.
 * AppendMemorySections chooses among its sections from the instruction records and its caller's
 * flags. Only ModeExamplesHelp writes the heading; users of the sections must add it first.
 */
#include "assembler/operand_help_sections.h"

#include "engine/tables.h"

void AppendHelpLine(std::string& out, const HelpLine& line, const std::string& mnemonic) {
  switch (line.shape) {
    case HelpLineShape::kFixed:
      break;
    case HelpLineShape::kInstruction:
      out += "  " + mnemonic;
      break;
    case HelpLineShape::kBranch:
      // Five spaces put the mnemonic under the addd of "here addd #1234", whose label and space
      // take up five columns.
      out += "     " + mnemonic;
      break;
    case HelpLineShape::kRefusal:
      // The semicolon makes the sentence an assembler comment, as in "; jmp does not support
      // direct mode addressing".
      out += "; " + mnemonic;
      break;
  }
  out += line.text;
}

void AppendHelpLines(std::string& out, std::span<const HelpLine> lines,
                     const std::string& mnemonic) {
  for (const HelpLine& line : lines) AppendHelpLine(out, line, mnemonic);
}

// Only whether a record exists matters; its contents are dropped.
bool HelpHasRecord(const std::string& mnemonic, AddressingMode mode) {
  InstructionRecord scratch;
  return FindInstructionRecord(mnemonic, mode, scratch) != 0;
}

// The loop does not stop at the first match, so a mode covered by several rows gets all their
// texts in table order; one covered by none adds nothing.
void AppendModeExamples(std::string& out, std::int32_t mode, std::span<const ModeExamples> blocks) {
  for (const ModeExamples& block : blocks) {
    if (IsModeIn(mode, block.first, block.last)) out += block.text;
  }
}

// The heading is returned even when no block matches, so the result alone does not tell whether
// examples were found.
std::string ModeExamplesHelp(std::int32_t mode,
                             std::initializer_list<std::span<const ModeExamples>> tables) {
  std::string out = kOperandHelpHeading;
  for (const std::span<const ModeExamples> blocks : tables) AppendModeExamples(out, mode, blocks);
  return out;
}

bool IsHelpName(const std::string& name, std::span<const char* const> names) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// With a mnemonic that is neither name the string stays as it was.
void AppendBlockByName(std::string& out, const std::string& mnemonic, const char* name,
                       const char* block, const char* otherName, const char* otherBlock) {
  if (mnemonic == name) {
    out += block;
  } else if (mnemonic == otherName) {
    out += otherBlock;
  }
}

void AppendMemorySections(std::string& out, const std::string& mnemonic, bool branch,
                          bool takesDirect) {
  // Looked up once because two sections need it: the direct section shows or denies the '>' form
  // by it, and the extended section appears only with it.
  const bool extended = HelpHasRecord(mnemonic, kModeExtended);
  if (HelpHasRecord(mnemonic, kModeImmediate8)) AppendImmediate8Section(out, mnemonic);
  if (branch) AppendBranchSection(out, mnemonic);
  if (takesDirect) AppendDirectSection(out, mnemonic, extended);
  if (extended) AppendExtendedSection(out, mnemonic, takesDirect);
}

void AppendImmediate8Section(std::string& out, const std::string& mnemonic) {
  static constexpr HelpLine kLines[] = {
      {HelpLineShape::kInstruction,
       " #55        ;8 bit decimal constant -128 to +127 or 0 to 255\n"},
      {HelpLineShape::kInstruction, " #$0C       ;8 bit hex constant -$80 to +$7F or 0 to $FF\n"},
      {HelpLineShape::kInstruction, " #%11000011 ;8 bit binary constant\n"},
      {HelpLineShape::kFixed, "I equ 10\n"},
      {HelpLineShape::kInstruction, " #2*(I+1)   ;expression constant (no spaces allowed)\n"},
  };
  AppendHelpLines(out, kLines, mnemonic);
}

// The first line sets up the second: addd #1234 takes three bytes, so *-3 in the instruction right
// after it is the address of here.
void AppendBranchSection(std::string& out, const std::string& mnemonic) {
  static constexpr HelpLine kLines[] = {
      {HelpLineShape::kFixed, "here addd #1234 ;3 byte instruction\n"},
      {HelpLineShape::kBranch, " *-3    ;go to here\n"},
      {HelpLineShape::kBranch, " here   ;go to label here\n"},
      {HelpLineShape::kBranch, " $F100  ;go to location $F100\n"},
  };
  AppendHelpLines(out, kLines, mnemonic);
}

// J is 10, so 2*(J+1) is 22, or $16, which fits in one byte and stays direct without a prefix.
void AppendDirectSection(std::string& out, const std::string& mnemonic, bool hasExtended) {
  static constexpr HelpLine kLines[] = {
      {HelpLineShape::kInstruction, " $84     ;memory location expressed as a hex constant\n"},
      {HelpLineShape::kFixed, "J equ 10\n"},
      {HelpLineShape::kInstruction, " 2*(J+1) ;expression constant (no spaces allowed)\n"},
      {HelpLineShape::kInstruction, " <J      ;force direct mode addressing\n"},
  };
  AppendHelpLines(out, kLines, mnemonic);
  if (hasExtended) {
    AppendHelpLine(out, {HelpLineShape::kInstruction, " >J      ;force extended mode addressing\n"},
                   mnemonic);
  } else {
    AppendHelpLine(out, {HelpLineShape::kRefusal, " does not support extended mode addressing\n"},
                   mnemonic);
  }
}

// K is 1000, so 2*(K+1) is 2002, or $07D2; its high byte is not zero, so it is extended without a
// prefix. Only an instruction with a direct form is shown '<'; the '>' line follows in either
// case.
void AppendExtendedSection(std::string& out, const std::string& mnemonic, bool takesDirect) {
  static constexpr HelpLine kLines[] = {
      {HelpLineShape::kInstruction, " $F000   ;memory location expressed as a hex constant\n"},
      {HelpLineShape::kFixed, "K equ 1000\n"},
      {HelpLineShape::kInstruction, " 2*(K+1) ;expression constant (no spaces allowed)\n"},
  };
  AppendHelpLines(out, kLines, mnemonic);
  if (takesDirect) {
    AppendHelpLine(out, {HelpLineShape::kInstruction, " <K      ;force direct mode addressing\n"},
                   mnemonic);
  } else {
    AppendHelpLine(out, {HelpLineShape::kRefusal, " does not support direct mode addressing\n"},
                   mnemonic);
    AppendHelpLine(
        out,
        {HelpLineShape::kFixed, ";assembler will automatically use extended mode addressing\n"},
        mnemonic);
  }
  AppendHelpLine(out, {HelpLineShape::kInstruction, " >K      ;force extended mode addressing\n"},
                 mnemonic);
}

void AppendImmediate16Section(std::string& out, const std::string& mnemonic) {
  static constexpr HelpLine kLines[] = {
      {HelpLineShape::kInstruction,
       " #5432       ;16 bit decimal constant -32768 to +32767 or 0 to 65535\n"},
      {HelpLineShape::kInstruction,
       " #$0C00      ;16 bit hex constant -$8000 to +$7FFF or 0 to $FFFF\n"},
      {HelpLineShape::kInstruction, " #%1010111111000011  ;binary constant\n"},
      {HelpLineShape::kFixed, "I equ 1000\n"},
      {HelpLineShape::kInstruction, " #2*(I+1)    ;expression constant (no spaces allowed)\n"},
  };
  AppendHelpLines(out, kLines, mnemonic);
}

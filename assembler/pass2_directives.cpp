// Pass 2 of the directive lines: the location-counter effects again, the data bytes, the label
// checks against pass 1, the value and data listing lines and the directives' own errors.
#include "assembler/asm_errors.h"
#include "assembler/assembly_io.h"
#include "assembler/constant_list.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"
#include "assembler/pass2_line.h"
#include "assembler/source_coloring.h"
#include "assembler/symbol_table.h"
#include "engine/settings.h"
#include "output/editor_colors.h"

namespace {

// Assembles the directive lines of pass 2. AssembleDirective evaluates the operand, repeats the
// counter move of pass 1, checks the label and writes the listing row; constant lists and fcc
// strings have their own functions, which store their data through EmitByte. Errors go into
// line.message or stay pending in the expression errors, and the line frame looks at both
// afterwards. A change to how a directive moves the counter must be made in AssembleLinePass1 as
// well, or the labels after it get phasing errors.
constexpr std::uint32_t kListedSlots = 8;

void FinishValueLine(Pass2Line& line, std::uint32_t value) {
  line.listingLine.ValueColumn(value);
  line.listingLine.CycleFillers();
  line.listingLine.Source(line.source.text);
  WriteListingLine(line.doc.Io->listing, line.listingLine);
}

// Needs a StartCode earlier on the same row, which it closes before the cycle and source columns.
void FinishDataLine(Pass2Line& line) {
  line.listingLine.FinishCode();
  line.listingLine.CycleFillers();
  line.listingLine.Source(line.source.text);
  WriteListingLine(line.doc.Io->listing, line.listingLine);
}

// The characters of a string, each stored as one byte and listed while a slot is free. A
// character without a code is stored as 0 and reported once per line.
void EmitCharacters(Pass2Line& line, std::string_view characters) {
  // Steps by the character's length in the source, not by 1: a character of two source bytes at k
  // = 3 stores one byte and leaves k at 5.
  for (std::size_t k = 0; k < characters.size();) {
    const StoredCharacter character = ReadStoredCharacter(characters, k);
    // The flag belongs to the line, so several strings in one list share a single report.
    if (!character.coded && !line.uncodedCharacter) {
      line.uncodedCharacter = true;
      line.operandError = true;
      line.message += UncodedCharacterText(characters.substr(k, character.length)) + " ";
      if (GetVerboseErrors()) line.message += std::string("\n") + kUncodedCharacterDetail;
    }
    if (line.listingLine.Slots() < kListedSlots) line.listingLine.AppendCode(character.byte, 2, 1);
    EmitByte(line, character.byte);
    k += character.length;
  }
}

// The pieces of the verbose example; AssembleConstants puts the two quoted sample strings after
// firstPart and after secondPart.
struct ConstantTexts {
  const char* termination;
  const char* firstPart;
  const char* secondPart;
};

ConstantTexts TextsOf(DirectiveKind directive) {
  switch (directive) {
    case DirectiveKind::kConstants16:
      return {" Illegal string termination ", "\nExamples:\nstr1 fdb 12,", ",1000\nstr2 dc.w 14,"};
    case DirectiveKind::kConstants32:
      return {" Illegal string termination ", "\nExamples:\nstr1 dl 12,", ",1000\nstr2 dc.l 14,"};
    default:
      return {"Illegal string termination ", "\nExamples:\nstr1 fcb 12,", ",100\nstr2 dc.b 14,"};
  }
}

// Paints bytes [start, end) of the operand with a token class.
void PaintOperandRange(Pass2Line& line, std::size_t start, std::size_t end,
                       EditorTextClass tokenClass, bool withEffects) {
  // Callers count from the start of the operand, the painter from the start of the line. With the
  // operand at 9, the range 3 to 5 is painted as 12 to 14.
  const std::size_t base = line.fields.operandSpan.start;
  PaintTokenRange(line.doc, line.source, base + start, base + end, tokenClass, withEffects);
}

// The constant and fcc directives colour their op themselves, at the start of the line.
void PaintDirectiveOp(Pass2Line& line) {
  PaintTokenRange(line.doc, line.source, line.fields.operationSpan.start,
                  line.fields.operationSpan.end, EditorTextClass::PseudoOp, false);
}

// Walks the list item by item. A string gives one byte per character whatever the item size, a
// number gives itemSize bytes. A bad number is stored as 0 rather than skipped, so the line keeps
// its length and the labels after it stay put.
void AssembleConstants(Pass2Line& line, DirectiveKind directive) {
  CMurgoDoc& doc = line.doc;
  const ConstantGroup group = ConstantGroupOf(directive);
  const std::string& operand = line.fields.operand;
  const bool verbose = GetVerboseErrors() != 0;
  // Strings show their effects only among bytes.
  const bool stringEffects = directive == DirectiveKind::kConstants8;
  PaintDirectiveOp(line);
  CheckLabel(line, doc.LocationCounter);
  line.listingLine.StartCode(doc.LocationCounter);
  ConstantList list(operand);
  ConstantItem item;
  while (list.Next(item)) {
    if (item.kind == ConstantItem::Kind::kString) {
      EmitCharacters(line, list.Text(item));
      if (item.closed) {
        PaintOperandRange(line, item.start, item.end, EditorTextClass::String, stringEffects);
      } else if (item.start < item.end) {
        PaintOperandRange(line, item.start, item.end, EditorTextClass::IllegalString, true);
        const ConstantTexts texts = TextsOf(directive);
        // Replaces the general text on unterminated strings that the line frame set beforehand,
        // along with anything earlier items added.
        line.message = texts.termination;
        if (verbose) {
          line.message += "\nThe operand seems to have a string, but there is no matching \"";
          line.message += texts.firstPart;
          line.message += "\"Hello World!\"";
          line.message += texts.secondPart;
          line.message += "\"My name is HAL\"\n";
        }
      }
      continue;
    }
    const std::string_view text = list.Text(item);
    std::int32_t value = 0;
    bool itemFailed = false;
    // An empty item is not evaluated; it stores 0 without an error.
    if (!text.empty() && !EvaluateExpression(text, value, group.wide)) {
      // When colouring in auto colour mode 2, a number that cannot be evaluated counts as 0, is
      // painted as a normal number and raises no error.
      const bool lenient = line.coloring && GetAutoColorMode() == 2;
      value = 0;
      if (!lenient) {
        itemFailed = true;
        line.operandError = true;
        line.message += GetAsmErrorText() + " ";
        if (verbose) line.message += "\n" + GetAsmErrorDetail();
      }
      // The text is already in line.message, so the next item starts clean. In the lenient case
      // this also keeps the line frame from counting an error.
      ClearAsmErrors();
    }
    PaintOperandRange(line, item.start, item.end,
                      itemFailed ? EditorTextClass::IllegalNumber : EditorTextClass::Number, true);
    const auto bits = static_cast<std::uint32_t>(value);
    // Limits the listing, not the stored data. The test is made before the item is added, so four
    // fdb numbers fill the 8 slots, while one that begins at slot 7 is still listed whole.
    if (line.listingLine.Slots() < kListedSlots) {
      if (group.itemSize == 1) line.listingLine.AppendCode(bits, 2, 1);
      if (group.itemSize == 2) line.listingLine.AppendCode(bits, 4, 2);
      if (group.itemSize == 4) line.listingLine.AppendCode(bits, 8, 4);
    }
    // Stores the high byte first: for itemSize 2, k runs 1, 0 and $1234 goes out as $12, $34.
    for (std::uint32_t k = group.itemSize; k-- > 0;) {
      EmitByte(line, static_cast<std::uint8_t>(bits >> (8 * k)));
    }
  }
  FinishDataLine(line);
}

void AssembleFcc(Pass2Line& line) {
  CMurgoDoc& doc = line.doc;
  const std::string& operand = line.fields.operand;
  PaintDirectiveOp(line);
  CheckLabel(line, doc.LocationCounter);
  line.listingLine.StartCode(doc.LocationCounter);
  // Uses the same cut as pass 1. For any form but kString neither pass moves the counter.
  const FccString fcc = CutFccString(operand);
  if (fcc.form == FccString::Form::kString) {
    PaintOperandRange(line, fcc.start, fcc.end, EditorTextClass::String, true);
    EmitCharacters(line, std::string_view(operand).substr(fcc.start, fcc.end - fcc.start));
  } else {
    line.operandError = true;
    line.message = fcc.form == FccString::Form::kTooShort ? "fcc operand requires a string"
                                                          : "fcc has an illegal string ";
    PaintOperandRange(line, 0, operand.size(), EditorTextClass::IllegalString, true);
    if (GetVerboseErrors()) {
      line.message += "\nExamples:\nstr1 fcc 'hello'\nstr2 fcc /hello/\nstr3 fcc \"hello\"\n";
    }
  }
  FinishDataLine(line);
}

}  // namespace

void AssembleDirective(Pass2Line& line, DirectiveKind directive) {
  CMurgoDoc& doc = line.doc;
  const std::string& op = line.fields.operation;
  const std::string& operand = line.fields.operand;
  std::int32_t value = 0;
  switch (directive) {
    case DirectiveKind::kOrg:
      // The branches that set pseudoOp leave the op unpainted here; the constant and fcc branches
      // paint it themselves and leave the flag false.
      line.pseudoOp = true;
      // Pass 1 skips an empty org too, label included, so there is nothing to check.
      if (operand.empty()) return;
      if (EvaluateExpression(operand, value, 0)) {
        // Cycles are totalled afresh from each org that evaluates.
        doc.CycleTotal = 0;
        doc.LocationCounter = static_cast<std::uint32_t>(value);
      } else {
        line.operandError = true;
      }
      CheckLabel(line, doc.LocationCounter);
      FinishValueLine(line, doc.LocationCounter);
      return;
    case DirectiveKind::kEqu:
      line.pseudoOp = true;
      if (!operand.empty() && !EvaluateExpression(operand, value, 0)) {
        value = 0;
        line.operandError = true;
      }
      // Symbols hold 16 bits, so -1 is compared and listed as $FFFF.
      value &= 0xFFFF;
      // Pass 1 defines no label for an equ without an operand; checking one here would report a
      // false phasing error.
      if (!operand.empty()) CheckLabel(line, static_cast<std::uint32_t>(value));
      FinishValueLine(line, static_cast<std::uint32_t>(value));
      return;
    case DirectiveKind::kSet:
      line.pseudoOp = true;
      if (!operand.empty()) {
        if (EvaluateExpression(operand, value, 0)) {
          value &= 0xFFFF;
          if (!line.fields.label.empty()) {
            // Defines the symbol again because pass 1 left the value of a later set behind. With n
            // set 1 and further down n set 2, the lines between must see 1.
            DefineSymbol(line.fields.label, static_cast<std::uint32_t>(value));
          }
        } else {
          value = 0;
          line.operandError = true;
        }
      }
      FinishValueLine(line, static_cast<std::uint32_t>(value));
      return;
    case DirectiveKind::kReserveBytes:
    case DirectiveKind::kReserveWords:
    case DirectiveKind::kReserveLongs: {
      line.pseudoOp = true;
      // Kept from before the move, so the label and the listing row show the first reserved
      // address.
      const std::uint32_t address = doc.LocationCounter;
      CheckLabel(line, address);
      const ReserveGroup group = ReserveGroupOf(directive);
      // Without an operand nothing is reserved and no error is raised.
      if (!operand.empty()) {
        if (!EvaluateExpression(operand, value, 0)) {
          line.operandError = true;
        } else if (static_cast<std::uint32_t>(value) > group.limit) {
          line.operandError = true;
          line.message += "\n" + op +
                          (group.factor == 1 ? " value must be between 0 and 65535"
                                             : " value must be between 0 and 32767");
        } else {
          // Reserving moves the counter but stores no bytes: from $1000, 16 items of factor 2 lead
          // to $1020.
          doc.LocationCounter += group.factor * static_cast<std::uint32_t>(value);
          if (doc.LocationCounter > 0xFFFF) doc.LocationCounter -= 0x10000;
        }
      }
      FinishValueLine(line, address);
      return;
    }
    case DirectiveKind::kConstants8:
    case DirectiveKind::kConstants16:
    case DirectiveKind::kConstants32:
      AssembleConstants(line, directive);
      return;
    case DirectiveKind::kFcc:
      AssembleFcc(line);
      return;
    case DirectiveKind::kEnd:
    case DirectiveKind::kAccepted:
      line.pseudoOp = true;
      CheckLabel(line, doc.LocationCounter);
      FinishValueLine(line, doc.LocationCounter);
      return;
    // The line frame sends kNone to AssembleInstruction, so this branch has no work.
    case DirectiveKind::kNone:
      return;
  }
}

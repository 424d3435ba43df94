/*
 * Turns the parsed fields of a source line into coloured ranges. PaintPass2Line gathers what pass
 * 2 found into a LineColoring, paints the label, and then either the comment or, through
 * PaintLineEnd, the op, operand and trailing text. These paints all end in PaintTokenRange, which
 * converts byte offsets to character positions and calls the document's colour sink. The formats
 * come from TokenFormats, so LoadTokenFormats has to run before the colours are right.
 */
#include "assembler/source_coloring.h"

#include <cstdlib>
#include <optional>

#include "assembler/murgo_doc.h"
#include "assembler/pass2_line.h"
#include "assembler/symbol_table.h"
#include "assembler/utf8_text.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "output/editor_colors.h"
#include "platform/char_format.h"
#include "platform/rich_text.h"

namespace {

const platform::CharFormat& TokenFormat(const CMurgoDoc& doc, EditorTextClass tokenClass) {
  return doc.TokenFormats[static_cast<std::size_t>(tokenClass)];
}

// The format that paints a class over text: colour, and the effects when asked.
platform::CharFormat PaintFormat(const platform::CharFormat& token, bool withEffects) {
  platform::CharFormat paint;
  // Only members named in the mask change, so font and size stay out of it.
  paint.dwMask = platform::kMaskColor;
  paint.crTextColor = token.crTextColor;
  if (withEffects) {
    paint.dwMask |= kTokenEffectMasks;
    // An effect that is in the mask but clear here is switched off, so a non-bold class removes
    // bold left by an earlier paint.
    paint.dwEffects = token.dwEffects & kTokenEffectMasks;
  }
  return paint;
}

// While pass 2 assembles a line, the change its colours make together.
LineColorChanges* g_lineChanges = nullptr;

bool SingleLineColoring() { return IsColoringPass() != 0 && GetAutoColorMode() == 2; }

// Paints from a byte offset to the end of the line's text (its line break excluded).
void PaintToLineEnd(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields,
                    std::size_t start, EditorTextClass tokenClass) {
  if (start < fields.contentEnd)
    PaintTokenRange(doc, line, start, fields.contentEnd, tokenClass, true);
}

}  // namespace

void PaintTokenRange(CMurgoDoc& doc, const SourceLine& line, std::size_t start, std::size_t end,
                     EditorTextClass tokenClass, bool withEffects) {
  if (!GetColorAfterAssembly()) return;
  AsmColorSink* colors = doc.Io != nullptr ? doc.Io->colors : nullptr;
  if (colors == nullptr) return;
  // Clamping to the text comes before the empty check, so a range wholly past the end paints
  // nothing.
  end = std::min(end, line.text.size());
  if (start >= end) return;
  // Counting the characters of a long line for each of its tokens would take time in the
  // square of its length.
  const auto characterIndex = [&line](std::size_t byte) {
    // In an ASCII line the byte offset already is the character index. Otherwise it must be
    // counted: after a leading two-byte é, byte 3 is character 2.
    return static_cast<long>(line.ascii ? byte : Utf8CharacterIndex(line.text, byte));
  };
  const long first = line.start + characterIndex(start);
  const long last = line.start + characterIndex(end);
  // The sink may cache a format by its key, so the key has to tell the colour-only paint of a
  // class from the one with effects: class value 3 gives 6 and 7.
  colors->Paint(first, last, TokenPaintKey(tokenClass, withEffects),
                PaintFormat(TokenFormat(doc, tokenClass), withEffects));
}

LineColorChanges::LineColorChanges() {
  // With nested objects only the outermost registers itself; an inner one leaves the pointer alone
  // here and in its destructor.
  if (g_lineChanges == nullptr) g_lineChanges = this;
}

LineColorChanges::~LineColorChanges() {
  // The group is ended explicitly while this object is still the current one, not later when the
  // members are destroyed.
  group_.reset();
  if (g_lineChanges == this) g_lineChanges = nullptr;
}

LineColorChanges* LineColorChanges::Current() { return g_lineChanges; }

void PaintLabel(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields) {
  if (fields.label.empty()) return;
  const bool duplicate = doc.IsDuplicateLabel(fields.label) && fields.operation != "set";
  if (duplicate) {
    PaintTokenRange(doc, line, fields.labelSpan.start, fields.labelSpan.end,
                    EditorTextClass::IllegalNumber, true);
  } else {
    PaintTokenRange(doc, line, fields.labelSpan.start, fields.labelSpan.end, EditorTextClass::Label,
                    false);
  }
}

void PaintCommentLine(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields) {
  PaintToLineEnd(doc, line, fields, fields.commentStart, EditorTextClass::Comment);
}

void PaintLineEnd(CMurgoDoc& doc, const SourceLine& line, const SourceFields& fields,
                  const LineColoring& coloring) {
  if (fields.operation.empty()) return;
  const std::size_t operandStart = fields.operandSpan.start;
  // Without an operand the trailing text begins right after the op.
  const std::size_t operandEnd =
      fields.operand.empty() ? fields.operationSpan.end : fields.operandSpan.end;
  PaintToLineEnd(doc, line, fields, operandEnd, EditorTextClass::Comment);
  // The operand belongs to the comment here. With an operand at bytes 4 to 8 of a line whose
  // content ends at 13, the paint above covers 8 to 13 and this one 4 to 8.
  if (coloring.inherent && !fields.operand.empty())
    PaintTokenRange(doc, line, operandStart, operandEnd, EditorTextClass::Comment, true);

  const bool lenient = SingleLineColoring();
  const bool operandError = coloring.operandError && !lenient;
  if (coloring.pseudoOp) {
    PaintTokenRange(doc, line, fields.operationSpan.start, fields.operationSpan.end,
                    EditorTextClass::PseudoOp, false);
    if (!fields.operand.empty())
      PaintTokenRange(doc, line, operandStart, operandEnd,
                      operandError ? EditorTextClass::IllegalNumber : EditorTextClass::Number,
                      true);
  }
  // A line that is neither directive nor instruction leaves here with its op and operand
  // unpainted.
  if (!coloring.instruction) return;
  PaintTokenRange(doc, line, fields.operationSpan.start, fields.operationSpan.end,
                  coloring.undefinedOp ? EditorTextClass::IllegalOpcode : EditorTextClass::Opcode,
                  true);
  if (coloring.inherent || fields.operand.empty()) return;
  // Span offsets count from the operand, not the line: with the operand at byte 10, a span 2 to 5
  // paints bytes 12 to 15. Fields of other classes than the three tested keep their present
  // colour.
  for (const OperandFieldSpan& span : coloring.spans) {
    const std::int32_t fieldClass = lenient ? std::abs(span.fieldClass) : span.fieldClass;
    if (fieldClass != kFieldValue && fieldClass != kFieldBadValue &&
        fieldClass != kFieldBadRegister)
      continue;
    PaintTokenRange(
        doc, line, operandStart + span.start, operandStart + span.end,
        fieldClass == kFieldValue ? EditorTextClass::Number : EditorTextClass::IllegalNumber, true);
  }
}

void PaintPass2Line(const Pass2Line& line) {
  // PaintTokenRange makes the same checks, but testing here spares the instruction lookup below
  // when nothing can be painted.
  if (!GetColorAfterAssembly()) return;
  CMurgoDoc& doc = line.doc;
  if (doc.Io == nullptr || doc.Io->colors == nullptr) return;
  const SourceFields& fields = line.fields;
  if (fields.kind == SourceLineKind::Empty) return;
  // Without an op there are no fields to colour, so what follows the label is painted as comment
  // to the line's end.
  if (fields.kind == SourceLineKind::CommentOrBlank || fields.operation.empty()) {
    PaintLabel(doc, line.source, fields);
    PaintCommentLine(doc, line.source, fields);
    return;
  }
  PaintLabel(doc, line.source, fields);
  LineColoring coloring;
  coloring.pseudoOp = line.pseudoOp;
  coloring.instruction = line.instruction;
  coloring.undefinedOp = line.undefinedOp;
  coloring.operandError = line.operandError;
  coloring.spans = line.spans;
  InstructionRecord record;
  // Only whether a record is found matters; its contents are not used. Testing the instruction
  // flag first skips the search for other lines.
  coloring.inherent = line.instruction && FindInstructionRecord(fields.operation, 2, record);
  PaintLineEnd(doc, line.source, fields, coloring);
}

void CMurgoDoc::LoadTokenFormats() {
  // The order has to match the values of EditorTextClass, because TokenFormat uses the class as
  // the index; a changed order would swap colours silently.
  TokenFormats = {GetNormalTextFormat(),        GetCommentTextFormat(),
                  GetLabelTextFormat(),         GetNumberTextFormat(),
                  GetIllegalNumberTextFormat(), GetPseudoOpTextFormat(),
                  GetOpcodeTextFormat(),        GetIllegalOpcodeTextFormat(),
                  GetStringTextFormat(),        GetIllegalStringTextFormat()};
}

#include "assembler/source_coloring.h"

#include <QTextDocument>
#include <cstdlib>
#include <optional>

#include "assembler/pass_source_editor.h"
#include "assembler/murgo_doc.h"
#include "assembler/pass2_line.h"
#include "assembler/symbol_table.h"
#include "assembler/utf8_text.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "output/editor_colors.h"
#include "platform/char_format.h"
#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"
#include "platform/text_overlay.h"

namespace {

constexpr std::uint32_t kEffectMasks = platform::kMaskBold | platform::kMaskItalic |
                                       platform::kMaskUnderline | platform::kMaskStrikeout;

const platform::CharFormat& TokenFormat(const CMurgoDoc& doc, EditorTextClass tokenClass) {
  return doc.TokenFormats[static_cast<std::size_t>(tokenClass)];
}

// The format that paints a class over text: colour, and the effects when asked.
platform::CharFormat PaintFormat(const platform::CharFormat& token, bool withEffects) {
  platform::CharFormat paint;
  paint.dwMask = platform::kMaskColor;
  paint.crTextColor = token.crTextColor;
  if (withEffects) {
    paint.dwMask |= kEffectMasks;
    paint.dwEffects = token.dwEffects & kEffectMasks;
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
  end = std::min(end, line.text.size());
  if (start >= end) return;
  // Counting the characters of a long line for each of its tokens would take time in the
  // square of its length.
  const auto characterIndex = [&line](std::size_t byte) {
    return static_cast<long>(line.ascii ? byte : Utf8CharacterIndex(line.text, byte));
  };
  const long first = line.start + characterIndex(start);
  const long last = line.start + characterIndex(end);
  colors->Paint(first, last, TokenPaintKey(tokenClass, withEffects),
                PaintFormat(TokenFormat(doc, tokenClass), withEffects));
}

void EditorColorSink::Paint(long start, long end, std::size_t, const platform::CharFormat& format) {
  if (g_lineChanges != nullptr) g_lineChanges->Join(editor_);
  editor_.SetSel(start, end);
  editor_.SetSelectionCharFormat(format);
}

void OverlayColorSink::Paint(long start, long end, std::size_t formatKey,
                             const platform::CharFormat& format) {
  std::optional<QTextCharFormat>& qtFormat = formats_[formatKey % formats_.size()];
  if (!qtFormat) qtFormat = platform::ToQtFormat(format);
  overlays_.Add(static_cast<int>(start), static_cast<int>(end), *qtFormat);
}

LineColorChanges::LineColorChanges() {
  if (g_lineChanges == nullptr) g_lineChanges = this;
}

LineColorChanges::~LineColorChanges() {
  if (!group_.isNull()) group_.endEditBlock();
  if (g_lineChanges == this) g_lineChanges = nullptr;
}

void LineColorChanges::Join(platform::RichTextControl& editor) {
  if (!group_.isNull()) return;
  auto* view = dynamic_cast<platform::RichEditView*>(&editor);
  if (view == nullptr || view->TextDocument() == nullptr) return;
  group_ = QTextCursor(view->TextDocument());
  group_.beginEditBlock();
}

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
  const std::size_t operandEnd =
      fields.operand.empty() ? fields.operationSpan.end : fields.operandSpan.end;
  PaintToLineEnd(doc, line, fields, operandEnd, EditorTextClass::Comment);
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
  if (!coloring.instruction) return;
  PaintTokenRange(doc, line, fields.operationSpan.start, fields.operationSpan.end,
                  coloring.undefinedOp ? EditorTextClass::IllegalOpcode : EditorTextClass::Opcode,
                  true);
  if (coloring.inherent || fields.operand.empty()) return;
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
  if (!GetColorAfterAssembly()) return;
  CMurgoDoc& doc = line.doc;
  if (doc.Io == nullptr || doc.Io->colors == nullptr) return;
  const SourceFields& fields = line.fields;
  if (fields.kind == SourceLineKind::Empty) return;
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
  coloring.inherent = line.instruction && FindInstructionRecord(fields.operation, 2, record);
  PaintLineEnd(doc, line.source, fields, coloring);
}

void CMurgoDoc::LoadTokenFormats() {
  TokenFormats = {GetNormalTextFormat(),        GetCommentTextFormat(),
                  GetLabelTextFormat(),         GetNumberTextFormat(),
                  GetIllegalNumberTextFormat(), GetPseudoOpTextFormat(),
                  GetOpcodeTextFormat(),        GetIllegalOpcodeTextFormat(),
                  GetStringTextFormat(),        GetIllegalStringTextFormat()};
}

void CMurgoDoc::Recolor() {
  platform::RichTextControl* editor = SourceEditor();
  if (editor == nullptr) return;
  auto* view = dynamic_cast<platform::RichEditView*>(editor);
  QTextDocument* text = view ? view->TextDocument() : nullptr;
  long selStart = 0;
  long selEnd = 0;
  editor->GetSel(selStart, selEnd);
  const bool editorModified = editor->IsModified();
  const bool documentModified = IsModified();

  SetColoringPass(1);
  ClearColorSymbolTable();
  ClearDuplicateLabels();
  LineCount = static_cast<std::uint32_t>(editor->GetLineCount());
  LoadTokenFormats();
  CpuFamily = GetCpuFamily();

  // The colours of typing are overlays: no edit, so the undo history stays as it is. They are
  // laid over the text together, when the passes are done.
  std::optional<platform::OverlayBatch> overlays;
  if (text != nullptr) overlays.emplace(*text);
  std::optional<OverlayColorSink> overlayColors;
  if (overlays) overlayColors.emplace(*overlays);
  // The lines read move no selection: the caller's comes back at the end.
  PassSourceEditor deferred(*editor, GetAutoColorMode() != 2);
  AssemblyIo io;
  io.source = &deferred;
  io.colors = overlayColors ? static_cast<AsmColorSink*>(&*overlayColors) : &deferred;
  Io = &io;
  // Should a pass throw, the colouring state still does not outlive it.
  struct ColoringEnd {
    CMurgoDoc& doc;
    ~ColoringEnd() {
      doc.Io = nullptr;
      SetColoringPass(0);
    }
  } coloringEnd{*this};
  platform::CharFormat normal = TokenFormats[0];
  normal.dwMask &= platform::kMaskColor | kEffectMasks;
  auto paintNormal = [&](long start, long end) {
    if (overlays) {
      overlays->Clear(static_cast<int>(start), static_cast<int>(end));
      overlays->Add(static_cast<int>(start), static_cast<int>(end), platform::ToQtFormat(normal));
    } else {
      editor->SetSel(start, end);
      editor->SetSelectionCharFormat(normal);
    }
  };
  if (GetAutoColorMode() == 2) {
    const long caret = editor->LineFromChar(selStart);
    const long first = std::max(0L, caret - 5);
    const long last = std::min(caret + 5, static_cast<long>(LineCount));
    paintNormal(editor->LineIndex(first), editor->LineIndex(last));
    CurrentLine = static_cast<std::uint32_t>(first);
    for (long i = first; i < last; ++i) AssembleLinePass2();
  } else {
    paintNormal(0, editor->GetTextLength() + 1);
    LocationCounter = 0;
    CurrentLine = 0;
    while (AssembleLinePass1()) {
    }
    LocationCounter = 0;
    CurrentLine = 0;
    while (AssembleLinePass2()) {
    }
  }
  Io = nullptr;
  overlayColors.reset();
  overlays.reset();
  deferred.Apply();
  SetColoringPass(0);
  editor->SetSel(selStart, selEnd);
  // Colours are no edit of the user's.
  editor->SetModified(editorModified);
  SetModifiedFlag(documentModified);
  UpdateAllViews(nullptr);
  ClearOutputModified();
}

/*
 * Colours source text in two ways: EditorColorSink formats the editor's own text, grouping a
 * line's paints through LineColorChanges, and OverlayColorSink adds overlays to a batch.
 * CMurgoDoc::Recolor points Io at the overlay sink when the view has a text document, else at the
 * deferred editor. It runs the assembler passes in colouring mode, then puts back the selection
 * and modified flags it saved at the start.
 */
#include "assembler/editor_coloring.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <optional>

#include "assembler/murgo_doc.h"
#include "assembler/pass_source_editor.h"
#include "assembler/source_coloring.h"
#include "assembler/symbol_table.h"
#include "engine/settings.h"
#include "platform/char_format.h"
#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"
#include "platform/text_overlay.h"

namespace {

// One edit block of the editor's document, for the paints of one line.
class EditGroup : public LineColorChanges::Group {
 public:
  explicit EditGroup(QTextDocument* document) : cursor_(document) { cursor_.beginEditBlock(); }
  ~EditGroup() override { cursor_.endEditBlock(); }

 private:
  QTextCursor cursor_;
};

}  // namespace

void EditorColorSink::Paint(long start, long end, std::size_t, const platform::CharFormat& format) {
  // Joining comes before the format change so that the change falls inside the edit block.
  if (LineColorChanges* changes = LineColorChanges::Current()) changes->Join(editor_);
  editor_.SetSel(start, end);
  editor_.SetSelectionCharFormat(format);
}

void OverlayColorSink::Paint(long start, long end, std::size_t formatKey,
                             const platform::CharFormat& format) {
  // Each slot is converted once and then reused, so within one sink a key must keep standing for
  // the same format. Recolor makes a new sink after LoadTokenFormats, so changed formats are
  // picked up.
  std::optional<QTextCharFormat>& qtFormat = formats_[formatKey % formats_.size()];
  if (!qtFormat) qtFormat = platform::ToQtFormat(format);
  overlays_.Add(static_cast<int>(start), static_cast<int>(end), *qtFormat);
}

void LineColorChanges::Join(platform::RichTextControl& editor) {
  // The first paint opens the group and later ones share it; a control without a text document is
  // painted ungrouped.
  if (group_) return;
  auto* view = dynamic_cast<platform::RichEditView*>(&editor);
  if (view == nullptr || view->TextDocument() == nullptr) return;
  group_ = std::make_unique<EditGroup>(view->TextDocument());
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
      // The guard is declared after io, so Io is cleared while io still exists. On the normal path
      // it just repeats the same two settings.
      doc.Io = nullptr;
      SetColoringPass(0);
    }
  } coloringEnd{*this};
  platform::CharFormat normal = TokenFormats[0];
  normal.dwMask &= platform::kMaskColor | kTokenEffectMasks;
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
  // The sink refers to the batch, so it is destroyed first. The selection is restored only after
  // Apply, which may move it.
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

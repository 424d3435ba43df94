/*
 * Feeds source lines to a pass from one snapshot of the text and gathers what the pass does to the
 * editor until Apply is called. Line takes the snapshot on first use and asks the editor for lines
 * it does not hold. ReadLine and Paint both record a selection, of which the last survives.
 * Without a RichEditView, paints reach the editor at once.
 */
#include "assembler/pass_source_editor.h"

#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"

PassSourceEditor::PassSourceEditor(platform::RichTextControl& editor, bool readWholeText)
    : editor_(editor),
      view_(dynamic_cast<platform::RichEditView*>(&editor)),
      textRead_(!readWholeText) {}

void PassSourceEditor::ReadText() {
  textRead_ = true;
  // Not the editor's lines (a break inside a paragraph): every line is read from the editor.
  if (!text_.Assign(editor_.GetText()) || text_.LineCount() != editor_.GetLineCount())
    text_.Reset();
}

SourceLine PassSourceEditor::Line(long lineIndex) {
  if (!textRead_) ReadText();
  if (lineIndex < 0 || lineIndex >= text_.LineCount()) return PeekSourceLine(editor_, lineIndex);
  return text_.Line(lineIndex);
}

long PassSourceEditor::LineCount() { return editor_.GetLineCount(); }

SourceLine PassSourceEditor::ReadLine(long lineIndex) {
  SourceLine line = Line(lineIndex);
  if (const auto selection = SourceLineSelection(line)) Select(selection->first, selection->second);
  return line;
}

void PassSourceEditor::Select(long start, long end) { selection_.emplace(start, end); }

void PassSourceEditor::Paint(long start, long end, std::size_t formatKey,
                             const platform::CharFormat& format) {
  if (view_ == nullptr) {
    editor_.SetSel(start, end);
    editor_.SetSelectionCharFormat(format);
  } else {
    // Converted once per key; later paints with that key reuse the result.
    if (!formats_[formatKey]) formats_[formatKey] = platform::ToQtFormat(format);
    paints_.Add(static_cast<int>(start), static_cast<int>(end), formatKey, *formats_[formatKey]);
  }
  Select(start, end);
}

void PassSourceEditor::Apply() {
  if (view_ != nullptr && !paints_.Empty()) {
    view_->PaintLater(std::move(paints_));
    // The moved-from object is replaced before the next Paint adds to it.
    paints_ = platform::FormatPaints();
  }
  if (selection_) editor_.SetSel(selection_->first, selection_->second);
  selection_.reset();
}

#include "assembler/pass_source_editor.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"

SourceLine ReadPassLine(platform::RichTextControl& editor, long lineIndex,
                        PassSourceEditor* pass) {
  if (pass == nullptr) return ReadSourceLine(editor, lineIndex);
  SourceLine line = pass->Line(lineIndex);
  if (const auto selection = SourceLineSelection(line))
    pass->Select(selection->first, selection->second);
  return line;
}

void PassSourceEditor::ReadText() {
  textRead_ = true;
  text_ = editor_.GetText();
  lines_.clear();
  const bool fits = text_.size() < 0x7FFFFFFF;
  // Editor positions count UTF-16 units: one per character, two for a character past U+FFFF
  // (a four-byte sequence in the valid UTF-8 that GetText gives). Most lines are ASCII, one unit
  // a byte.
  std::int64_t position = 0;
  const char* const text = text_.data();
  const std::size_t size = fits ? text_.size() : 0;
  for (std::size_t offset = 0;;) {
    const auto* lineBreak =
        static_cast<const char*>(std::memchr(text + offset, '\n', size - offset));
    const std::size_t end =
        lineBreak != nullptr ? static_cast<std::size_t>(lineBreak - text) : size;
    unsigned char bytes = 0;
    for (std::size_t i = offset; i < end; ++i) bytes |= static_cast<unsigned char>(text[i]);
    const bool ascii = bytes < 0x80;
    lines_.push_back(LineSpan{static_cast<std::uint32_t>(offset), ascii ? 1u : 0u,
                              static_cast<std::int32_t>(position)});
    if (ascii) {
      position += static_cast<std::int64_t>(end - offset);
    } else {
      for (std::size_t i = offset; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) position += c >= 0xF0 ? 2 : 1;
      }
    }
    if (lineBreak == nullptr) break;
    ++position;
    offset = end + 1;
  }
  // The end, as if a line break followed the last line.
  lines_.push_back(LineSpan{static_cast<std::uint32_t>(size + 1), 1u, 0});
  if (!fits || position >= 0x7FFFFFFF ||
      static_cast<long>(lines_.size()) - 1 != editor_.GetLineCount()) {
    // Not the editor's lines (a break inside a paragraph): every line is read from the editor.
    text_ = std::string();
    lines_ = std::vector<LineSpan>();
  }
}

SourceLine PassSourceEditor::Line(long lineIndex) {
  if (!textRead_) ReadText();
  const long lineCount = static_cast<long>(lines_.size()) - 1;
  if (lineIndex < 0 || lineIndex >= lineCount) return PeekSourceLine(editor_, lineIndex);
  const LineSpan& span = lines_[static_cast<std::size_t>(lineIndex)];
  const LineSpan& next = lines_[static_cast<std::size_t>(lineIndex) + 1];
  SourceLine line;
  line.start = span.start;
  // With its line break unless it is the last line.
  const std::size_t length = next.offset - span.offset - (lineIndex + 1 == lineCount ? 1 : 0);
  line.text.assign(text_, span.offset, length);
  line.ascii = span.ascii != 0;
  return line;
}

void PassSourceEditor::Select(long start, long end) { selection_.emplace(start, end); }

void PassSourceEditor::Paint(long start, long end, std::size_t formatKey,
                                  const platform::CharFormat& format) {
  if (!formats_[formatKey]) formats_[formatKey] = format;
  paints_.push_back(PaintedRange{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end),
                                 static_cast<std::uint8_t>(formatKey)});
  Select(start, end);
  if (paints_.size() >= kPaintsBound) WritePaints();
}

void PassSourceEditor::Apply() {
  WritePaints();
  if (selection_) editor_.SetSel(selection_->first, selection_->second);
  selection_.reset();
}

void PassSourceEditor::WritePaints() {
  if (paints_.empty()) return;
  auto* view = dynamic_cast<platform::RichEditView*>(&editor_);
  QTextDocument* document = view != nullptr ? view->TextDocument() : nullptr;
  if (document != nullptr) {
    std::array<QTextCharFormat, kFormatKeys> changes;
    for (std::size_t key = 0; key < kFormatKeys; ++key) {
      if (formats_[key]) changes[key] = platform::ToQtFormat(*formats_[key]);
    }
    // Inside one edit block the cursor moves lay nothing out and the window lays the text out
    // once at the end.
    QTextCursor painter(document);
    const int length = document->characterCount() - 1;
    // With nothing to undo (pass 1 empties the history) the colours are kept off it: a step per
    // painted piece would cost more memory than the text.
    const bool undo = document->isUndoRedoEnabled();
    const bool keepOffUndo =
        undo && !document->isUndoAvailable() && !document->isRedoAvailable();
    if (keepOffUndo) document->setUndoRedoEnabled(false);
    painter.beginEditBlock();
    for (const PaintedRange& paint : paints_) {
      const int start = std::min(paint.start, length);
      const int end = std::min(paint.end, length);
      painter.setPosition(start);
      painter.setPosition(end, QTextCursor::KeepAnchor);
      if (painter.hasSelection()) painter.mergeCharFormat(changes[paint.formatKey]);
    }
    painter.endEditBlock();
    if (keepOffUndo) document->setUndoRedoEnabled(true);
    document->setModified(true);
  } else {
    for (const PaintedRange& paint : paints_) {
      editor_.SetSel(paint.start, paint.end);
      editor_.SetSelectionCharFormat(*formats_[paint.formatKey]);
    }
  }
  paints_.clear();
}

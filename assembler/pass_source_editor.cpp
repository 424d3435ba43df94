#include "assembler/pass_source_editor.h"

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

PassSourceEditor::PassSourceEditor(platform::RichTextControl& editor, bool readWholeText)
    : editor_(editor),
      view_(dynamic_cast<platform::RichEditView*>(&editor)),
      textRead_(!readWholeText) {}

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
  if (view_ == nullptr) {
    editor_.SetSel(start, end);
    editor_.SetSelectionCharFormat(format);
  } else {
    if (!formats_[formatKey]) formats_[formatKey] = platform::ToQtFormat(format);
    paints_.Add(static_cast<int>(start), static_cast<int>(end), formatKey, *formats_[formatKey]);
  }
  Select(start, end);
}

void PassSourceEditor::Apply() {
  if (view_ != nullptr && !paints_.Empty()) {
    view_->PaintLater(std::move(paints_));
    paints_ = platform::FormatPaints();
  }
  if (selection_) editor_.SetSel(selection_->first, selection_->second);
  selection_.reset();
}

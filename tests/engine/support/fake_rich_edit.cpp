/*
 * Keeps text and per-character formats in step, so tests can inspect what the engine wrote and how
 * it was formatted. Edits act on the selection set through SetSel, and inserted text takes the
 * format in insertion_.
 */
#include "tests/engine/support/fake_rich_edit.h"

#include <algorithm>

namespace enginetest {

long FakeRichEditView::Clamp(long position) const {
  return std::clamp(position, 0L, static_cast<long>(text_.size()));
}

// A negative end means the end of the text, so (0, -1) selects everything; reversed ends are
// swapped.
void FakeRichEditView::SetSel(long start, long end) {
  if (end < 0) end = static_cast<long>(text_.size());
  selStart_ = Clamp(std::min(start, end));
  selEnd_ = Clamp(std::max(start, end));
  // An empty selection leaves insertion_ alone, so a format chosen at the caret survives until
  // text is inserted.
  if (selStart_ < selEnd_) insertion_ = formats_[selStart_];
}

void FakeRichEditView::GetSel(long& start, long& end) const {
  start = selStart_;
  end = selEnd_;
}

void FakeRichEditView::CaretToEnd() { SetSel(GetTextLength(), GetTextLength()); }

void FakeRichEditView::SetSelectionCharFormat(const platform::CharFormat& format) {
  insertion_ = format;
  for (long i = selStart_; i < selEnd_; ++i) formats_[i] = format;
}

platform::CharFormat FakeRichEditView::GetSelectionCharFormat() const { return insertion_; }

long FakeRichEditView::GetLineCount() const {
  return 1 + static_cast<long>(std::count(text_.begin(), text_.end(), '\n'));
}

long FakeRichEditView::LineIndex(long line) const {
  if (line < 0) line = LineFromChar(-1);
  if (line == GetLineCount()) return GetTextLength();
  long start = 0;
  for (long i = 0; i < line; ++i) {
    const auto lineEnd = text_.find('\n', static_cast<std::size_t>(start));
    if (lineEnd == std::string::npos) return -1;
    start = static_cast<long>(lineEnd) + 1;
  }
  return start;
}

long FakeRichEditView::LineFromChar(long charIndex) const {
  if (charIndex < 0) charIndex = selStart_;
  charIndex = Clamp(charIndex);
  return static_cast<long>(std::count(text_.begin(), text_.begin() + charIndex, '\n'));
}

std::string FakeRichEditView::GetLine(long line) const {
  // LineIndex answers the text length for the line just past the last, which would otherwise pass
  // for an existing empty line.
  const long start = line < GetLineCount() ? LineIndex(line) : -1;
  if (start < 0) return {};
  const auto end = text_.find('\n', static_cast<std::size_t>(start));
  return text_.substr(static_cast<std::size_t>(start),
                      end == std::string::npos ? std::string::npos : end - start);
}

long FakeRichEditView::FindText(long start, long end, const std::string& text,
                                bool matchCase) const {
  const auto found = text_.find(text, static_cast<std::size_t>(Clamp(start)));
  if (found == std::string::npos) return -1;
  // The whole match must lie before end; later matches would end further on, so checking the first
  // is enough.
  if (end >= 0 && static_cast<long>(found + text.size()) > end) return -1;
  return static_cast<long>(found);
}

void FakeRichEditView::ReplaceSel(const std::string& text, bool canUndo) {
  text_.replace(selStart_, selEnd_ - selStart_, text);
  // Uses the old selection bounds, so it must precede their update. Replacing 1 to 3 of "abcd"
  // with "XYZ" gives "aXYZd" and the caret at 4.
  formats_.erase(formats_.begin() + selStart_, formats_.begin() + selEnd_);
  formats_.insert(formats_.begin() + selStart_, text.size(), insertion_);
  selStart_ = selEnd_ = selStart_ + static_cast<long>(text.size());
  modified_ = true;
}

void FakeRichEditView::Clear() {
  text_.clear();
  formats_.clear();
  selStart_ = selEnd_ = 0;
}

}  // namespace enginetest

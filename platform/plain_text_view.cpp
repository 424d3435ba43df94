/*
 * Keeps a text as one string beside a sorted list of its line starts, which makes finding a
 * position's line a binary search. Setting or replacing text goes through Edit, which changes both
 * together and tells the listener; clearing resets both directly. The selection is an anchor and a
 * caret in either order. While it is being kept, a second pair follows the edits and is put back
 * at the end.
 */
#include "platform/plain_text_view.h"

#include <algorithm>
#include <cstdint>

#include "platform/program_text.h"

namespace platform {
namespace {

// The text an insertion puts in: the program's line breaks, and the two frame marks a rich-text
// document also breaks a paragraph at, are paragraph separators.
QString InsertedText(std::string_view text) {
  QString inserted = FromProgramText(text);
  inserted.replace(QChar(0xFDD0), QChar::ParagraphSeparator);
  inserted.replace(QChar(0xFDD1), QChar::ParagraphSeparator);
  return inserted;
}

}  // namespace

void PlainTextView::Edit(long from, long to, const QString& inserted) {
  text_.replace(from, to - from, inserted);
  // Lines whose break was removed go; the lines after the edit move by its length.
  const auto first = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), from);
  // A start equal to from stays, as its break lies before the edit; one equal to to goes, as its
  // break was the last unit removed. With starts 0, 3, 6, replacing [1, 4) by one character drops
  // 3 and moves 6 to 4.
  const auto last = std::upper_bound(first, lineStarts_.end(), to);
  const long moved = static_cast<long>(inserted.size()) - (to - from);
  const auto kept = lineStarts_.erase(first, last);
  for (auto it = kept; it != lineStarts_.end(); ++it) *it += moved;
  std::vector<long> added;
  for (qsizetype at = 0; (at = inserted.indexOf(QChar::ParagraphSeparator, at)) >= 0; ++at)
    added.push_back(from + static_cast<long>(at) + 1);
  // The new starts lie after from and no later than the end of the insertion, so putting them here
  // keeps the list sorted.
  lineStarts_.insert(kept, added.begin(), added.end());
  if (selectionKeepers_ > 0) {
    // A position in the removed stretch goes to its start, and after what is inserted there.
    const auto follow = [&](long& at) {
      if (at < from) return;
      at = at < to ? from + static_cast<long>(inserted.size()) : at + moved;
    };
    follow(keptAnchor_);
    follow(keptPosition_);
  }
  NotifyTextChanged();
}

void PlainTextView::SetText(std::string_view text) {
  text_.clear();
  // Edit needs the first line's start in place, even for an empty text.
  lineStarts_.assign(1, 0);
  Edit(0, 0, InsertedText(text));  // tells the listener
  anchor_ = position_ = 0;
  keptAnchor_ = keptPosition_ = 0;
}

void PlainTextView::SetSel(long start, long end) {
  const long length = GetTextLength();
  if (start < 0) {
    anchor_ = position_;  // a negative start only removes the selection
    return;
  }
  // An end of -1 means the end of the text, so (0, -1) selects everything.
  if (end < 0 || end > length) end = length;
  anchor_ = std::min(start, length);
  position_ = end;
}

void PlainTextView::GetSel(long& start, long& end) const {
  start = SelectionStart();
  end = SelectionEnd();
}

void PlainTextView::CaretToEnd() { SetSel(GetTextLength(), GetTextLength()); }

void PlainTextView::SetSelectionCharFormat(const CharFormat&) {
  // A format over a selection is a change of the document.
  if (anchor_ == position_) return;
  modified_ = true;
  NotifyTextChanged();
}

CharFormat PlainTextView::GetSelectionCharFormat() const { return CharFormat{}; }

long PlainTextView::GetLineCount() const { return static_cast<long>(lineStarts_.size()); }

long PlainTextView::LineIndex(long line) const {
  if (line < 0) line = LineFromChar(position_);
  const long count = GetLineCount();
  if (line == count) return GetTextLength();
  if (line > count) return -1;
  return lineStarts_[static_cast<std::size_t>(line)];
}

long PlainTextView::LineFromChar(long charIndex) const {
  if (charIndex < 0) charIndex = SelectionStart();
  charIndex = std::min(charIndex, GetTextLength());
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), charIndex);
  return static_cast<long>(after - lineStarts_.begin()) - 1;
}

std::string PlainTextView::GetLine(long line) const {
  if (line < 0 || line >= GetLineCount()) return {};
  const long start = lineStarts_[static_cast<std::size_t>(line)];
  const long end = line + 1 < GetLineCount() ? lineStarts_[static_cast<std::size_t>(line + 1)] - 1
                                             : GetTextLength();
  return ToProgramText(text_.mid(start, end - start));
}

long PlainTextView::GetTextLength() const { return static_cast<long>(text_.size()); }

std::string PlainTextView::GetText() const { return ToProgramText(text_); }

long PlainTextView::FindText(long start, long end, const std::string& text, bool matchCase) const {
  const QString needle = FromProgramText(text);
  const long length = GetTextLength();
  start = std::max(start, 0L);
  if (end < 0 || end > length) end = length;
  if (needle.isEmpty() || start >= end) return -1;
  const long found =
      text_.indexOf(needle, start, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
  // If the first match runs past end, so would every later one, and no further search is needed.
  return found >= 0 && found + needle.size() <= end ? found : -1;
}

void PlainTextView::ReplaceSel(const std::string& text, bool) {
  const QString inserted = InsertedText(text);
  const long start = SelectionStart();
  const long end = SelectionEnd();
  // Nothing removed and nothing inserted is no change: the modified flag stays and the listener is
  // not told.
  if (inserted.isEmpty() && start == end) return;
  Edit(start, end, inserted);
  anchor_ = position_ = start + static_cast<long>(inserted.size());
  modified_ = true;
}

void PlainTextView::Clear() {
  text_.clear();
  lineStarts_.assign(1, 0);
  anchor_ = position_ = keptAnchor_ = keptPosition_ = 0;
  // Even an empty text is a change: its line forgets its formats.
  modified_ = true;
  NotifyTextChanged();
}

void PlainTextView::BeginKeepingSelection() {
  if (selectionKeepers_++ > 0) return;
  keptAnchor_ = anchor_;
  keptPosition_ = position_;
}

void PlainTextView::EndKeepingSelection() {
  // Calls nest, and only the outermost end puts the selection back, replacing any set meanwhile.
  if (--selectionKeepers_ > 0) return;
  const long length = GetTextLength();
  anchor_ = std::min(keptAnchor_, length);
  position_ = std::min(keptPosition_, length);
}

void PlainTextView::WriteAtEndLater(EndWriter writer) {
  if (!writer) return;
  writers_.push_back(std::move(writer));
  // A writer that queues another finishes first.
  if (inWriter_) return;
  inWriter_ = true;
  while (!writers_.empty()) {
    // A writer that returns true is called again until it returns false, all before the outermost
    // call returns. One may queue another while running, since adding at a deque's end leaves
    // references to its elements valid.
    if (writers_.front()(*this, SIZE_MAX)) continue;
    writers_.pop_front();
  }
  inWriter_ = false;
}

}  // namespace platform

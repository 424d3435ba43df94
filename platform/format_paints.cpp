/*
 * Works out the final format of each run of text in tables of ids before it changes the document,
 * so paints that overlap inside a paragraph do not each cost a change. Write takes the paints in
 * order and hands each group that stays within one paragraph to WriteParagraph; a paint that
 * crosses a paragraph break is merged through the cursor at once. Equal formats share one id, so
 * comparing ids compares formats. The format and merge tables last from one Write to the next.
 */
#include "platform/format_paints.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <utility>

namespace platform {

void FormatPaints::Add(int start, int end, std::size_t key, const QTextCharFormat& format) {
  // Each row of merged_ has kKeys entries, so a higher key has no place there and its paint is
  // dropped.
  if (key >= kKeys) return;
  // As a selection: either end may come first, and nothing lies before the text.
  if (start > end) std::swap(start, end);
  start = std::max(start, 0);
  end = std::max(end, 0);
  if (key >= keyUsed_.size()) {
    keyUsed_.resize(key + 1, false);
    keyFormats_.resize(key + 1);
  }
  // The first format stays for good: merged_ caches results by key and is never cleared, so a new
  // format under an old key would leave stale entries.
  if (!keyUsed_[key]) {
    keyUsed_[key] = true;
    keyFormats_[key] = format;
  }
  paints_.push_back(Paint{start, end, static_cast<std::uint8_t>(key)});
}

bool FormatPaints::operator==(const FormatPaints& other) const {
  return paints_ == other.paints_ && keyUsed_ == other.keyUsed_ &&
         keyFormats_ == other.keyFormats_;
}

void FormatPaints::Write(QTextDocument& document) {
  if (paints_.empty()) return;
  // The document's format indexes are its own: worked out again for each write.
  idOfDocumentFormat_.clear();
  // Inside one edit block the cursor moves lay nothing out and a window lays the text out once
  // at the end.
  QTextCursor painter(&document);
  // characterCount includes the final paragraph separator, which a cursor cannot pass: "abc"
  // counts 4, so length is 3 and a paint over 2 to 9 is cut to 2 to 3.
  const int length = document.characterCount() - 1;
  // Switching undo off clears the history, so this is done only when there is nothing to undo or
  // redo.
  const bool keepOffUndo = document.isUndoRedoEnabled() && !document.isUndoAvailable() &&
                           !document.isRedoAvailable();
  if (keepOffUndo) document.setUndoRedoEnabled(false);
  painter.beginEditBlock();
  const auto clamped = [length](const Paint& paint) {
    return std::pair<int, int>{std::min(paint.start, length), std::min(paint.end, length)};
  };
  QTextBlock block;
  std::size_t i = 0;
  while (i < paints_.size()) {
    const auto [start, end] = clamped(paints_[i]);
    if (start >= end) {
      ++i;
      continue;
    }
    // The paints go forward line by line: the paragraph is usually this one or the next.
    for (int steps = 0; steps < 8 && block.isValid() &&
                        start >= block.position() + block.length();
         ++steps)
      block = block.next();
    // Covers the first paint, a paint that goes backwards and one too far ahead for the steps
    // above.
    if (!block.isValid() || start < block.position() ||
        start >= block.position() + block.length())
      block = document.findBlock(start);
    // The position of the paragraph's separator: a block at 10 with length 6 has its text at 10 to
    // 14 and contentEnd 15. A paint that ends at 16 takes in the separator and crosses the break.
    const int contentEnd = block.position() + block.length() - 1;
    if (end > contentEnd) {
      // Over a paragraph break: merged as it comes.
      painter.setPosition(start);
      painter.setPosition(end, QTextCursor::KeepAnchor);
      painter.mergeCharFormat(keyFormats_[paints_[i].key]);
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    while (next < paints_.size()) {
      const auto [nextStart, nextEnd] = clamped(paints_[next]);
      // Paints left empty by the clamping do not end a group; WriteParagraph skips them.
      if (nextStart < nextEnd && (nextStart < block.position() || nextEnd > contentEnd)) break;
      ++next;
    }
    WriteParagraph(painter, block, i, next, length);
    i = next;
  }
  painter.endEditBlock();
  if (keepOffUndo) document.setUndoRedoEnabled(true);
  paints_.clear();
}

void FormatPaints::WriteParagraph(QTextCursor& painter, const QTextBlock& block,
                                  std::size_t first, std::size_t last, int length) {
  // The runs are copied out before anything is written, as changing formats splits and joins the
  // document's own fragments.
  runs_.clear();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.isValid()) continue;
    const int id = DocumentFormatId(fragment);
    runs_.push_back(Run{fragment.position(), fragment.position() + fragment.length(), id, id});
  }
  // The run that starts at a position, cut there when it began before.
  const auto cutAt = [this](int position) -> std::size_t {
    // With runs 0-5 and 5-9, a cut at 7 splits the second into 5-7 and 7-9 and returns 2. A cut at
    // 9 splits nothing and also returns 2, one past the last run, which serves as the end of a
    // range.
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                                     [](int at, const Run& run) { return at < run.start; });
    if (it == runs_.begin()) return 0;
    const std::size_t index = static_cast<std::size_t>(it - runs_.begin()) - 1;
    Run& run = runs_[index];
    if (run.start == position) return index;
    if (position >= run.end) return index + 1;
    Run tail = run;
    tail.start = position;
    run.end = position;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index) + 1, tail);
    return index + 1;
  };
  for (std::size_t k = first; k < last; ++k) {
    const Paint& paint = paints_[k];
    const int start = std::min(paint.start, length);
    const int end = std::min(paint.end, length);
    if (start >= end) continue;
    // The start is cut first: that may insert a run and shift the later indexes, while the cut at
    // end falls behind from and leaves it valid.
    const std::size_t from = cutAt(start);
    const std::size_t to = cutAt(end);
    // Merges onto the result of the earlier paints, not onto the text's format, so the order of
    // the paints counts.
    for (std::size_t r = from; r < to; ++r) runs_[r].after = MergedFormatId(runs_[r].after, paint.key);
  }
  // Each stretch of changed runs that ends in one format is one change.
  std::size_t r = 0;
  while (r < runs_.size()) {
    // Paints that leave a run as it was cost no change of the document.
    if (runs_[r].after == runs_[r].before) {
      ++r;
      continue;
    }
    std::size_t end = r + 1;
    while (end < runs_.size() && runs_[end].after == runs_[r].after &&
           runs_[end].before != runs_[end].after)
      ++end;
    painter.setPosition(runs_[r].start);
    painter.setPosition(runs_[end - 1].end, QTextCursor::KeepAnchor);
    // Replaces the format instead of merging, as the table entry is already the complete result.
    painter.setCharFormat(formatTable_[static_cast<std::size_t>(runs_[r].after)]);
    r = end;
  }
}

int FormatPaints::DocumentFormatId(const QTextFragment& fragment) {
  const int index = fragment.charFormatIndex();
  if (index < 0) return InternFormat(fragment.charFormat());
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= idOfDocumentFormat_.size()) idOfDocumentFormat_.resize(slot + 1, -1);
  if (idOfDocumentFormat_[slot] < 0) idOfDocumentFormat_[slot] = InternFormat(fragment.charFormat());
  return idOfDocumentFormat_[slot];
}

int FormatPaints::MergedFormatId(int formatId, std::size_t key) {
  const auto id = static_cast<std::size_t>(formatId);
  if (merged_[id][key] < 0) {
    // A copy, since the table's entry must go on standing for its id.
    QTextCharFormat format = formatTable_[id];
    format.merge(keyFormats_[key]);
    const int mergedId = InternFormat(format);  // may grow merged_
    // Indexed again after InternFormat: a reference to the row taken before that call could
    // dangle.
    merged_[id][key] = mergedId;
  }
  return merged_[id][key];
}

int FormatPaints::InternFormat(const QTextCharFormat& format) {
  for (std::size_t id = 0; id < formatTable_.size(); ++id) {
    if (formatTable_[id] == format) return static_cast<int>(id);
  }
  // Both tables grow together, so an id is valid in each of them. Entries are never removed, which
  // keeps the ids stored in merged_ good.
  formatTable_.push_back(format);
  merged_.emplace_back(kKeys, -1);
  return static_cast<int>(formatTable_.size()) - 1;
}

}  // namespace platform

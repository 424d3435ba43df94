/*
 * Lays extra formats over paragraphs through their QTextLayout, so the document's own characters
 * stay as they are. A batch copies a paragraph's ranges when it first touches it, changes the
 * copies, and writes them back in its destructor; the free functions are batches of one call.
 */
#include "platform/text_overlay.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace platform {
namespace {

template <class Action>
void ForEachBlock(QTextDocument& document, int start, int end, Action action) {
  for (QTextBlock block = document.findBlock(std::max(0, start)); block.isValid();
       block = block.next()) {
    // The second test lets an empty range still reach the paragraph it starts: Clear(10, 10)
    // visits a paragraph that begins at 10.
    if (block.position() >= end && block.position() > start) break;
    action(block);
  }
}

}  // namespace

void ClearOverlays(QTextDocument& document, int start, int end) {
  OverlayBatch batch(document);
  batch.Clear(start, end);
}

void AddOverlay(QTextDocument& document, int start, int end, const QTextCharFormat& format) {
  OverlayBatch batch(document);
  batch.Add(start, end, format);
}

OverlayBatch::OverlayBatch(QTextDocument& document) : document_(&document) {}

OverlayBatch::~OverlayBatch() {
  if (document_.isNull()) return;
  int first = -1;
  int last = -1;
  // Paragraphs that were looked at but not changed are skipped, so they cause no new layout; -1 in
  // first means none was written.
  for (Paragraph& paragraph : paragraphs_) {
    if (!paragraph.changed || !paragraph.block.isValid() || paragraph.block.layout() == nullptr)
      continue;
    paragraph.block.layout()->setFormats(paragraph.ranges);
    const int start = paragraph.block.position();
    const int end = start + paragraph.block.length();
    first = first < 0 ? start : std::min(first, start);
    last = std::max(last, end);
  }
  // One layout for every paragraph that changed.
  if (first >= 0) document_->markContentsDirty(first, last - first);
}

// The map holds indexes, as push_back may move the vector's elements; for the same reason the
// returned reference is good only until the next call. Keys are block numbers, so paragraphs must
// not be added or removed while a batch is open.
OverlayBatch::Paragraph& OverlayBatch::Pending(const QTextBlock& block) {
  const auto [it, added] = byBlockNumber_.try_emplace(block.blockNumber(), paragraphs_.size());
  if (added) {
    Paragraph paragraph;
    paragraph.block = block;
    if (block.layout() != nullptr) paragraph.ranges = block.layout()->formats();
    paragraphs_.push_back(std::move(paragraph));
  }
  return paragraphs_[it->second];
}

void OverlayBatch::Clear(int start, int end) {
  if (document_.isNull()) return;
  ForEachBlock(*document_, start, end, [this](const QTextBlock& block) {
    if (block.layout() == nullptr) return;
    Paragraph& paragraph = Pending(block);
    if (paragraph.ranges.isEmpty()) return;
    paragraph.ranges.clear();
    paragraph.changed = true;
  });
}

void OverlayBatch::Add(int start, int end, const QTextCharFormat& format) {
  if (document_.isNull() || end <= start) return;
  ForEachBlock(*document_, start, end, [&](const QTextBlock& block) {
    if (block.layout() == nullptr) return;
    // Ranges count from the paragraph's start: for a paragraph at 100, Add(90, 105) gives from 0
    // and to 5.
    const int from = std::max(start, block.position()) - block.position();
    const int to = std::min(end, block.position() + block.length()) - block.position();
    if (to <= from) return;
    Paragraph& paragraph = Pending(block);
    paragraph.ranges.append({from, to - from, format});
    paragraph.changed = true;
  });
}

QTextCharFormat ShownCharFormat(const QTextDocument& document, int position) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  // With a selection the cursor reports the format of the character before its end, so it selects
  // the one character at position. The last valid cursor place is characterCount() - 1, hence the
  // limit.
  cursor.setPosition(position);
  cursor.setPosition(std::min(position + 1, document.characterCount() - 1),
                     QTextCursor::KeepAnchor);
  QTextCharFormat shown = cursor.charFormat();
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid() || block.layout() == nullptr) return shown;
  const int offset = position - block.position();
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    // Merged in list order, so a later range overrides the properties it shares with an earlier
    // one.
    if (offset >= range.start && offset < range.start + range.length) shown.merge(range.format);
  }
  return shown;
}

}  // namespace platform

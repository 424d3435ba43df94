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
    if (block.position() >= end && block.position() > start) break;
    action(block);
  }
}

void Relayout(QTextDocument& document, const QTextBlock& block) {
  document.markContentsDirty(block.position(), block.length());
}

}  // namespace

void ClearOverlays(QTextDocument& document, int start, int end) {
  ForEachBlock(document, start, end, [&document](QTextBlock block) {
    if (block.layout() == nullptr || block.layout()->formats().isEmpty()) return;
    block.layout()->clearFormats();
    Relayout(document, block);
  });
}

void AddOverlay(QTextDocument& document, int start, int end, const QTextCharFormat& format) {
  if (end <= start) return;
  ForEachBlock(document, start, end, [&](QTextBlock block) {
    QTextLayout* layout = block.layout();
    if (layout == nullptr) return;
    const int from = std::max(start, block.position()) - block.position();
    const int to = std::min(end, block.position() + block.length()) - block.position();
    if (to <= from) return;
    QList<QTextLayout::FormatRange> ranges = layout->formats();
    ranges.append({from, to - from, format});
    layout->setFormats(ranges);
    Relayout(document, block);
  });
}

QTextCharFormat ShownCharFormat(const QTextDocument& document, int position) {
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(position);
  cursor.setPosition(std::min(position + 1, document.characterCount() - 1),
                     QTextCursor::KeepAnchor);
  QTextCharFormat shown = cursor.charFormat();
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid() || block.layout() == nullptr) return shown;
  const int offset = position - block.position();
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (offset >= range.start && offset < range.start + range.length) shown.merge(range.format);
  }
  return shown;
}

}  // namespace platform

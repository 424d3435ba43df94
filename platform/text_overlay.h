// Formats laid over a document's text without changing it: they show in every window on the
// document and are written by WriteRtf, but they are no edit, so they never enter the undo
// history and never empty it. The automatic source colouring paints with them while the user
// types; they stay with their paragraph until cleared.
#pragma once

#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform {

// Removes the overlays of every paragraph that holds a character of [start, end).
void ClearOverlays(QTextDocument& document, int start, int end);
// Lays a format over [start, end); later overlays win where they meet earlier ones.
void AddOverlay(QTextDocument& document, int start, int end, const QTextCharFormat& format);
// Gathers overlays and lays them over the document when it ends: each paragraph gets its
// formats in one change, and one layout follows for all of them (a layout per token makes
// colouring a long document take minutes).
class OverlayBatch {
 public:
  explicit OverlayBatch(QTextDocument& document);
  ~OverlayBatch();
  OverlayBatch(const OverlayBatch&) = delete;
  OverlayBatch& operator=(const OverlayBatch&) = delete;

  // As ClearOverlays and AddOverlay.
  void Clear(int start, int end);
  void Add(int start, int end, const QTextCharFormat& format);

 private:
  struct Paragraph {
    QTextBlock block;
    QList<QTextLayout::FormatRange> ranges;
    bool changed = false;
  };
  Paragraph& Pending(const QTextBlock& block);

  QPointer<QTextDocument> document_;
  std::vector<Paragraph> paragraphs_;
  std::unordered_map<int, std::size_t> byBlockNumber_;
};

// The format a character shows: its own, with the overlays over it merged in.
QTextCharFormat ShownCharFormat(const QTextDocument& document, int position);

}  // namespace platform

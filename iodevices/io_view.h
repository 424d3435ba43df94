// One pane of the I/O window: it keeps a picture of the document's extent at the screen's
// scale, draws a pass into it at once when the document updates (the whole picture without a
// hint, only what the hint touches with one), and copies it to the screen when painted.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <cstdint>

#include "iodevices/io_schematics.h"
#include "platform/document.h"

class CIODoc;

class CIOView : public QAbstractScrollArea, public platform::View {
 public:
  explicit CIOView(CIODoc* doc, QWidget* parent = nullptr);

  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;

  CIODoc* Doc() const;
  const QImage& Picture() const { return picture_; }
  const IoHitRects& HitRects() const { return hits_; }
  // Device scale: the screen's logical dots per inch over 96.
  double Scale() const;
  // Rows of devices per grid column for the pane's height.
  int PaneRowsPerColumn() const;
  // A point of the viewport in logical units, with the scroll position.
  IoPoint ToLogical(QPoint viewportPoint) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Only the double click's own part: Qt's default would run the press again.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void DrawPass(std::int32_t hint);
  void UpdateScrollBars();

  QImage picture_;
  IoHitRects hits_;
  bool pictureStale_ = true;
  std::uint32_t irJitter_ = 0;  // never reset: the n-th key press always gets the same timing
};

// One pane of the I/O window: it keeps a picture of the document's extent at the screen's
// scale and copies it to the screen when painted. An update of the document (the device logic
// has run there, on every port change) only marks the picture for drawing: it is drawn whole,
// once, at the next screen refresh (the paint), from the state of the devices at that moment. A
// run that writes a port a million times a second is drawn as often as the screen shows it.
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
  // The picture as the next refresh shows it (drawn now when an update is waiting).
  const QImage& Picture() const;
  const IoHitRects& HitRects() const { return hits_; }
  // Drawing passes made so far.
  int PassesDrawn() const { return passesDrawn_; }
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
  void DrawIfWaiting();
  void UpdateScrollBars();

  QImage picture_;
  IoHitRects hits_;
  bool pictureStale_ = true;  // to be drawn whole at the next paint
  int passesDrawn_ = 0;
  std::uint32_t irJitter_ = 0;  // never reset: the n-th key press always gets the same timing
};

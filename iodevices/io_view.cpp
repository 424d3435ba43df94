/*
 * Shows a device document as a cached picture in a scrolling pane and turns mouse clicks into
 * device actions. OnUpdate only sets a flag and asks for a paint; paintEvent and Picture reach
 * DrawPass through DrawIfWaiting, while a resize calls it directly. DrawPass hands hits_ to the
 * schematics along with the canvas, and the mouse handlers test against the same hits_, after
 * ToLogical has undone the scroll and the scale.
 */
#include "iodevices/io_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "iodevices/io_doc.h"
#include "iodevices/io_mouse.h"
#include "iodevices/io_qt_canvas.h"

CIOView::CIOView(CIODoc* doc, QWidget* parent) : QAbstractScrollArea(parent) {
  if (doc) doc->AddView(this);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setMinimumSize(10, 10);
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover all of it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

CIODoc* CIOView::Doc() const { return dynamic_cast<CIODoc*>(GetDocument()); }

double CIOView::Scale() const { return logicalDpiX() / 96.0; }

// Converts the height to units of 1/96 inch: 900 pixels at 144 dots per inch count as 600.
int CIOView::PaneRowsPerColumn() const { return RowsPerColumn(height() * 96 / logicalDpiY()); }

void CIOView::OnUpdate(platform::View*, long, const std::uint32_t*) {
  // Every update after the first before a paint costs this test only.
  if (pictureStale_) return;
  pictureStale_ = true;
  viewport()->update();
}

// Reading may draw first, hence the const_cast. The reference is to the view's own image, which
// later passes change.
const QImage& CIOView::Picture() const {
  const_cast<CIOView*>(this)->DrawIfWaiting();
  return picture_;
}

void CIOView::DrawIfWaiting() {
  // Without a document the flag stays set, so the drawing is still due once there is one.
  if (pictureStale_ && Doc() != nullptr) DrawPass(kFullPass);
}

void CIOView::DrawPass(std::int32_t hint) {
  CIODoc* doc = Doc();
  if (!doc) return;
  const double scale = Scale();
  // Only a full pass fits the picture to the document's extent and clears the flag; other hints
  // draw over what is there. At scale 1.5 a width of 800 needs 1200 pixels.
  if (hint == kFullPass) {
    const QSize size(static_cast<int>(doc->Devices.viewWidth * scale),
                     static_cast<int>(doc->Devices.viewHeight * scale));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    pictureStale_ = false;
  }
  // A QImage of zero size is null and cannot be painted on; it is also null before the first full
  // pass.
  if (picture_.isNull()) return;
  ++passesDrawn_;
  QPainter painter(&picture_);
  QtIoCanvas canvas(painter, scale);
  IoSchematics(canvas, *doc, hits_).DrawPass(hint, PaneRowsPerColumn());
}

void CIOView::UpdateScrollBars() {
  CIODoc* doc = Doc();
  if (!doc) return;
  const QSize extent(static_cast<int>(doc->Devices.viewWidth * Scale()),
                     static_cast<int>(doc->Devices.viewHeight * Scale()));
  const QSize shown = viewport()->size();
  // The range is the part that does not fit: 1200 pixels in a 500 pixel viewport scroll from 0 to
  // 700.
  horizontalScrollBar()->setRange(0, std::max(0, extent.width() - shown.width()));
  verticalScrollBar()->setRange(0, std::max(0, extent.height() - shown.height()));
  horizontalScrollBar()->setPageStep(shown.width());
  verticalScrollBar()->setPageStep(shown.height());
  horizontalScrollBar()->setSingleStep(std::max(1, extent.width() / 100));
  verticalScrollBar()->setSingleStep(std::max(1, extent.height() / 100));
}

void CIOView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  // The number of rows depends on the pane's height, so the layout is drawn again here; the paint
  // that follows only copies it.
  if (viewport()->width() > 0 && viewport()->height() > 0) DrawPass(kFullPass);
}

void CIOView::scrollContentsBy(int, int) { viewport()->update(); }

void CIOView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  CIODoc* doc = Doc();
  const QColor background = doc ? FromColorRef(doc->Devices.viewColors[0]) : QColor(Qt::black);
  // Covers the area beyond the picture when the pane is larger than it.
  painter.fillRect(viewport()->rect(), background);
  DrawIfWaiting();
  painter.drawImage(-horizontalScrollBar()->value(), -verticalScrollBar()->value(), picture_);
}

// The scroll offset is in screen pixels, so it is added before the division: 100 plus a scroll of
// 50 at scale 1.5 is 100.
IoPoint CIOView::ToLogical(QPoint viewportPoint) const {
  const double scale = Scale();
  return {static_cast<int>((viewportPoint.x() + horizontalScrollBar()->value()) / scale),
          static_cast<int>((viewportPoint.y() + verticalScrollBar()->value()) / scale)};
}

void CIOView::mousePressEvent(QMouseEvent* event) {
  CIODoc* doc = Doc();
  if (doc && event->button() == Qt::LeftButton)
    ClickDevices(*doc, hits_, ToLogical(event->position().toPoint()), irJitter_);
  QAbstractScrollArea::mousePressEvent(event);
}

void CIOView::mouseDoubleClickEvent(QMouseEvent* event) {
  CIODoc* doc = Doc();
  if (doc && event->button() == Qt::LeftButton)
    DoubleClickDevices(*doc, hits_, ToLogical(event->position().toPoint()));
}

void CIOView::contextMenuEvent(QContextMenuEvent* event) {
  // The edit menu: the view handles none of its commands.
  QMenu menu(this);
  for (const char* text : {"Cu&t", "&Copy", "&Paste"}) menu.addAction(text)->setEnabled(false);
  // A menu opened by key has no click position, so it appears just inside the viewport's corner.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                        ? viewport()->mapToGlobal(QPoint(5, 5))
                        : event->globalPos();
  menu.exec(at);
}

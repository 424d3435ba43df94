/*
 * Shows a plot document in a scrolling window and prints it as a page. The view keeps a picture of
 * the whole field: DrawAll rebuilds it from the document, a line hint adds one segment to it, and
 * paintEvent copies it to the viewport at the scroll offset. A mouse drag lives only in the band
 * fields until the release hands it to the document. Screen and page share DrawPlotField, which
 * works in field units, so each caller sets its painter's scale first.
 */
#include "iodevices/plot_view.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "engine/front_end_values.h"
#include "iodevices/io_qt_canvas.h"
#include "iodevices/plot_doc.h"
#include "platform/widgets/page_header.h"

namespace {

constexpr std::uint32_t kWidestPen = 1000;
// Far enough outside the field that a clipped end is never seen.
constexpr double kClipLow = -2000.0, kClipHigh = kPlotExtent + 2000.0;

// Clips the segment to the box (Liang-Barsky); false when nothing of it is inside.
bool ClipToBox(double& x1, double& y1, double& x2, double& y2) {
  // The visible part runs from t0 to t1 along the segment. A negative p enters the box at that
  // edge and raises t0, a positive one leaves it and lowers t1. From x = -4000 to 0 at y = 0, the
  // first edge gives t = -2000 / -4000 = 0.5, so the segment starts at x = -2000.
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - kClipLow, kClipHigh - x1, y1 - kClipLow, kClipHigh - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment is parallel to this edge: it is wholly on one side, and dividing by p would
    // fail.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both ends are computed from the original start, which the next line overwrites.
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

}  // namespace

void DrawPlotLine(QPainter& painter, const CLine& line) {
  double x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
  if (!ClipToBox(x1, y1, x2, y2)) return;
  // At least 1, because Qt takes a pen of width 0 as one pixel wide whatever the scale.
  const int width = static_cast<int>(std::min(std::max(line.width, 1u), kWidestPen));
  // The stored whole numbers are compared, not the clipped ones. A point at 100, 50 with width 16
  // fills x from 92 to 108 and y from 42 to 58.
  if (line.x1 == line.x2 && line.y1 == line.y2) {
    // A point: the square a wide pen leaves (some devices drop a line of no length).
    painter.fillRect(QRectF(x1 - width / 2.0, y1 - width / 2.0, width, width),
                     FromColorRef(line.color));
    return;
  }
  QPen pen(FromColorRef(line.color));
  pen.setWidth(width);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  painter.drawLine(QLineF(x1, y1, x2, y2));
}

void DrawPlotField(QPainter& painter, const CPlotDoc& doc) {
  painter.fillRect(QRect(0, 0, kPlotExtent, kPlotExtent), Qt::white);
  for (std::size_t i = 0; i < doc.GetLineCount(); ++i) DrawPlotLine(painter, doc.GetLine(i));
}

bool PaintPlotPage(QPainter& painter, const QPaintDevice& page, const CPlotDoc& doc) {
  const double headerScale = page.logicalDpiX() / 96.0;
  const std::string when =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat).toStdString();
  // The header is laid out in units of 1/96 inch, so the page width is divided by the scale here
  // and the returned top is multiplied by it below. At 300 dots per inch the scale is 3.125.
  const int top = DrawPageHeader(painter, headerScale,
                                 static_cast<int>(page.width() / headerScale),
                                 {PrintedByLine(GetProgramTitle()), doc.GetPathName(), when});
  painter.save();
  painter.translate(25 * headerScale, top * headerScale);
  // A field unit is 1/100 inch: 300 dots per inch give a scale of 3 and a field 1080 dots wide.
  const double scale = page.logicalDpiX() / 100.0;
  painter.scale(scale, scale);
  // Set after the scaling, so the rectangle is in field units. It keeps wide pens and ends outside
  // the field from marking the rest of the page.
  painter.setClipRect(QRect(0, 0, kPlotExtent, kPlotExtent));
  DrawPlotField(painter, doc);
  painter.restore();
  return true;
}

bool PrintPlotPage(const CPlotDoc& doc, const std::string& path) {
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(300);
  writer.setCreator(QString::fromStdString(GetProgramTitle()));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  QPainter painter;
  // Fails when the output file cannot be opened; nothing is drawn then.
  if (!painter.begin(&writer)) return false;
  PaintPlotPage(painter, writer, doc);
  return painter.end();
}

CPlotView::CPlotView(CPlotDoc* doc, QWidget* parent) : QAbstractScrollArea(parent) {
  if (doc) {
    // The view is attached before the DrawAll at the end, which looks for its document through
    // Doc().
    doc->AddView(this);
    setWindowTitle(QString::fromStdString(doc->GetTitle()));
  }
  // paintEvent covers the whole viewport itself, so Qt need not erase it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  resize(420, 420);
  // Width and colour commands reach the document from the pop-up menu.
  DrawAll();
}

// Null without a document or with one of another class, so callers test the result.
CPlotDoc* CPlotView::Doc() const { return dynamic_cast<CPlotDoc*>(GetDocument()); }

double CPlotView::Scale() const { return logicalDpiX() / 100.0; }

QPoint CPlotView::ToLogical(QPoint p) const {
  const double scale = Scale();
  // The scroll offset is in pixels and must be added before dividing. At 96 dots per inch, x 30
  // scrolled by 20 gives 50 / 0.96, truncated to 52.
  return {static_cast<int>((p.x() + horizontalScrollBar()->value()) / scale),
          static_cast<int>((p.y() + verticalScrollBar()->value()) / scale)};
}

void CPlotView::DrawAll() {
  const double scale = Scale();
  const int side = static_cast<int>(kPlotExtent * scale);
  // A new image is made only when the scale has changed the side; otherwise the old one is wiped
  // and reused.
  if (picture_.width() != side) picture_ = QImage(side, side, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  CPlotDoc* doc = Doc();
  if (!doc) return;
  QPainter painter(&picture_);
  painter.scale(scale, scale);
  DrawPlotField(painter, *doc);
}

void CPlotView::OnUpdate(platform::View*, long hint, const std::uint32_t* hintObject) {
  CPlotDoc* doc = Doc();
  // An index that is out of range, or any other hint, falls back to a full redraw.
  if (doc && hint == kPlotLineHint && hintObject && *hintObject < doc->GetLineCount()) {
    // Only that line, over what is there: its earlier places stay until a full repaint.
    QPainter painter(&picture_);
    painter.scale(Scale(), Scale());
    DrawPlotLine(painter, doc->GetLine(*hintObject));
  } else {
    DrawAll();
  }
  viewport()->update();
}

void CPlotView::UpdateScrollBars() {
  const int side = static_cast<int>(kPlotExtent * Scale());
  // At 96 dots per inch the side is 345 pixels: a viewport 300 wide scrolls over 0 to 45, one 400
  // wide not at all.
  horizontalScrollBar()->setRange(0, std::max(0, side - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, side - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
}

// A resize or a scroll repaints everything: the moved line's earlier places go then.
void CPlotView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  DrawAll();
}

void CPlotView::scrollContentsBy(int, int) {
  DrawAll();
  viewport()->update();
}

void CPlotView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // Fills what the picture does not cover when the viewport is larger than the field.
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  const QPoint origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  painter.drawImage(origin, picture_);
  if (!bandStart_) return;
  // The band is drawn over the copied picture and never into it, so moving it leaves no trace. The
  // shift is in pixels and therefore comes before the scaling; pen width 0 stays one pixel wide.
  painter.translate(origin);
  painter.scale(Scale(), Scale());
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(*bandStart_, bandEnd_);
}

void CPlotView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  bandStart_ = ToLogical(event->position().toPoint());
  bandEnd_ = *bandStart_;
  viewport()->update();
}

void CPlotView::mouseMoveEvent(QMouseEvent* event) {
  if (!bandStart_) return;
  bandEnd_ = ToLogical(event->position().toPoint());
  viewport()->update();
}

void CPlotView::mouseReleaseEvent(QMouseEvent* event) {
  if (!bandStart_ || event->button() != Qt::LeftButton) return;
  const QPoint start = *bandStart_;
  // Cleared before the document is looked up, so a release ends the drag even without one.
  bandStart_.reset();
  const QPoint end = ToLogical(event->position().toPoint());
  CPlotDoc* doc = Doc();
  if (!doc) return;
  const auto index = static_cast<std::uint32_t>(doc->AddLine(start.x(), start.y(), end.x(), end.y()));
  // This view draws the new line itself, then names itself as the sender when the document tells
  // its views.
  OnUpdate(nullptr, kPlotLineHint, &index);
  doc->UpdateAllViews(this, kPlotLineHint, &index);
}

QMenu* CPlotView::BuildContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  CPlotDoc* doc = Doc();
  QMenu* widths = menu->addMenu("&Width");
  for (std::size_t i = 0; i < kPlotWidths.size(); ++i) {
    QAction* action = widths->addAction(kPlotWidths[i].menuText);
    action->setCheckable(true);
    action->setChecked(doc && doc->WidthIndex() == i);
    const unsigned id = kPlotWidthFirst + static_cast<unsigned>(i);
    // The action holds a plain pointer to the document, so the menu must not be used once the
    // document is gone.
    connect(action, &QAction::triggered, this, [doc, id] {
      if (doc) doc->OnCommand(id);
    });
  }
  QMenu* colors = menu->addMenu("&Color");
  for (std::size_t i = 0; i < kPlotColors.size(); ++i) {
    QPixmap swatch(16, 12);
    swatch.fill(FromColorRef(kPlotColors[i].value));
    {
      // Framed, so that white shows on a white menu.
      QPainter frame(&swatch);
      frame.setPen(Qt::darkGray);
      // A one-pixel outline reaches one pixel beyond its rectangle's size, so the rectangle is
      // shrunk to keep the right and bottom edges inside the swatch.
      frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    QAction* action = colors->addAction(QIcon(swatch), kPlotColors[i].menuText);
    action->setCheckable(true);
    action->setChecked(doc && doc->ColorIndex() == i);
    const unsigned id = kPlotColorFirst + static_cast<unsigned>(i);
    connect(action, &QAction::triggered, this, [doc, id] {
      if (doc) doc->OnCommand(id);
    });
  }
  return menu;
}

void CPlotView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu(this);
  // Blocks until the menu closes. The menu is a child of this view, so without the delete each
  // opening would leave one behind until the view goes.
  menu->exec(event->globalPos());
  delete menu;
}


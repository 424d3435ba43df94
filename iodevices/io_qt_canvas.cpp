/*
 * Turns the schematics' drawing calls into QPainter calls. The constructor puts scale and font on
 * the borrowed painter, and these stay in force until the caller restores it. Filled shapes set a
 * brush and take it off again, so that no later outline is filled by accident.
 */
#include "iodevices/io_qt_canvas.h"

#include <QFont>
#include <QPolygon>

QColor FromColorRef(std::uint32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QtIoCanvas::QtIoCanvas(QPainter& painter, double scale) : painter_(painter) {
  // This multiplies into the transform already there, so an offset the caller has set before stays
  // in effect.
  painter_.scale(scale, scale);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  // The size is in logical units and grows with the transform: at scale 3.125 the text is about 31
  // device dots high.
  font.setPixelSize(10);
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::NoAntialias);
  painter_.setFont(font);
}

void QtIoCanvas::Pen(std::uint32_t color, int width) {
  QPen pen(FromColorRef(color));
  pen.setWidth(width);
  // Qt's default square cap would lengthen each end by half the pen width.
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
}

void QtIoCanvas::Lines(std::span<const IoPoint> points, std::uint32_t color, int width) {
  QPolygon line;
  for (const IoPoint& p : points) line << QPoint(p.x, p.y);
  Pen(color, width);
  painter_.drawPolyline(line);
}

void QtIoCanvas::Box(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) {
  if (rect.IsEmpty()) return;
  const QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  painter_.fillRect(area, FromColorRef(fill));
  Pen(outline);
  painter_.setBrush(Qt::NoBrush);
  // Right and bottom are exclusive, but drawRect with a one-unit pen reaches one unit past its
  // size. For left 0 and right 10 the fill covers 0 to 9, and the shrunken outline lands on 0 and
  // 9.
  painter_.drawRect(area.adjusted(0, 0, -1, -1));
}

void QtIoCanvas::Polygon(std::span<const IoPoint> points, std::uint32_t outline,
                         std::uint32_t fill) {
  QPolygon shape;
  for (const IoPoint& p : points) shape << QPoint(p.x, p.y);
  Pen(outline);
  painter_.setBrush(FromColorRef(fill));
  painter_.drawPolygon(shape);
  painter_.setBrush(Qt::NoBrush);
}

void QtIoCanvas::Ellipse(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) {
  if (rect.IsEmpty()) return;
  Pen(outline);
  painter_.setBrush(FromColorRef(fill));
  painter_.drawEllipse(QRect(rect.left, rect.top, rect.right - rect.left - 1,
                             rect.bottom - rect.top - 1));
  painter_.setBrush(Qt::NoBrush);
}

void QtIoCanvas::AndBox(const IoRect& rect, std::uint32_t color) {
  if (rect.IsEmpty()) return;
  // Raster operations need a picture; a printer gets the plain fill, which on the white
  // sheet is the same.
  const bool raster = painter_.device() && painter_.device()->devType() == QInternal::Image;
  // Each colour bit survives only where both have it: white leaves the picture as it is, black
  // clears it.
  if (raster) painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter_.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                    FromColorRef(color));
  // The mode would otherwise stay on the painter and AND everything drawn later.
  if (raster) painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtIoCanvas::Text(int x, int y, std::string_view text, std::uint32_t color) {
  Pen(color);
  // The view need not end in a zero, so its size is passed; y is the text's baseline, not its top.
  painter_.drawText(QPoint(x, y),
                    QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

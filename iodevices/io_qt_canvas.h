// The schematics on a QPainter: a window's picture or a printed page. One logical unit is
// 1/96 inch, scaled to the device; texts in the window's small sans-serif face, unsmoothed.
#pragma once

#include <QColor>
#include <QPainter>

#include "iodevices/io_canvas.h"

// Colours are kept as 0x00BBGGRR.
QColor FromColorRef(std::uint32_t color);

class QtIoCanvas : public IoCanvas {
 public:
  // The painter stays owned by the caller; its transform is set to the scale.
  QtIoCanvas(QPainter& painter, double scale);

  void Lines(std::span<const IoPoint> points, std::uint32_t color, int width) override;
  void Box(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) override;
  void Polygon(std::span<const IoPoint> points, std::uint32_t outline,
               std::uint32_t fill) override;
  void Ellipse(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) override;
  void AndBox(const IoRect& rect, std::uint32_t color) override;
  void Text(int x, int y, std::string_view text, std::uint32_t color) override;

 private:
  void Pen(std::uint32_t color, int width = 1);
  QPainter& painter_;
};

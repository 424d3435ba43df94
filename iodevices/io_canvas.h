// What the device schematics draw with, in logical units (x right, y down) and 0x00BBGGRR
// colours: a painter on the window's picture or the printed page, or a recorder in tests.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct IoPoint {
  int x = 0;
  int y = 0;
  bool operator==(const IoPoint&) const = default;
};

struct IoRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(IoPoint p) const {
    return !IsEmpty() && p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  bool operator==(const IoRect&) const = default;
};

class IoCanvas {
 public:
  virtual ~IoCanvas() = default;
  // A polyline through the points with a pen of the width.
  virtual void Lines(std::span<const IoPoint> points, std::uint32_t color, int width = 1) = 0;
  // Rectangle from (left, top) to (right, bottom), the right and bottom edges outside it, filled
  // with the fill colour and outlined with a 1-unit pen.
  virtual void Box(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) = 0;
  virtual void Polygon(std::span<const IoPoint> points, std::uint32_t outline,
                       std::uint32_t fill) = 0;
  virtual void Ellipse(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) = 0;
  // Combines the colour with what is there by AND (the character LCD's cursor).
  virtual void AndBox(const IoRect& rect, std::uint32_t color) = 0;
  // A text by its left end and baseline.
  virtual void Text(int x, int y, std::string_view text, std::uint32_t color) = 0;

  void Line(int x1, int y1, int x2, int y2, std::uint32_t color, int width = 1) {
    const IoPoint points[] = {{x1, y1}, {x2, y2}};
    Lines(points, color, width);
  }
};

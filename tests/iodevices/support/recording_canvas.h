// A canvas that keeps what was drawn, for the schematics' tests.
#pragma once

#include <string>
#include <vector>

#include "iodevices/io_canvas.h"
#include "iodevices/io_device_table.h"

struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  std::uint32_t color = 0;
};

class RecordingCanvas : public IoCanvas {
 public:
  void Lines(std::span<const IoPoint> points, std::uint32_t color, int width) override;
  void Box(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) override;
  void Polygon(std::span<const IoPoint> points, std::uint32_t outline,
               std::uint32_t fill) override;
  void Ellipse(const IoRect& rect, std::uint32_t outline, std::uint32_t fill) override;
  void AndBox(const IoRect& rect, std::uint32_t color) override;
  void Text(int x, int y, std::string_view text, std::uint32_t color) override;

  // The texts drawn, in order; the first one equal to text (nullptr when none).
  const DrawnText* FindText(std::string_view text) const;
  std::vector<DrawnText> texts;
  std::vector<std::vector<IoPoint>> lines;
  std::vector<std::uint32_t> lineWidths;
  std::vector<IoRect> boxes;
  std::vector<std::uint32_t> boxFills;
  std::vector<std::uint32_t> polygonFills;
  std::vector<IoRect> andBoxes;
  int ellipses = 0;
};

// A pin of the selected derivative by name, resolved as the attach sheet does.
PinBinding ResolvedPin(const std::string& name);

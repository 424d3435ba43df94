/*
 * Stores each drawing call in vectors that tests read afterwards, and builds resolved pins for the
 * schematics they draw. Calls of one kind keep their order, but the order between kinds is not
 * recorded.
 */
#include "tests/iodevices/support/recording_canvas.h"

#include "iodevices/pin_names.h"

// The points are copied because a span does not own them. lines and lineWidths share an index.
void RecordingCanvas::Lines(std::span<const IoPoint> points, std::uint32_t, int width) {
  lines.emplace_back(points.begin(), points.end());
  lineWidths.push_back(static_cast<std::uint32_t>(width));
}

void RecordingCanvas::Box(const IoRect& rect, std::uint32_t, std::uint32_t fill) {
  boxes.push_back(rect);
  boxFills.push_back(fill);
}

void RecordingCanvas::Polygon(std::span<const IoPoint>, std::uint32_t, std::uint32_t fill) {
  polygonFills.push_back(fill);
}

void RecordingCanvas::Ellipse(const IoRect&, std::uint32_t, std::uint32_t) { ++ellipses; }

void RecordingCanvas::AndBox(const IoRect& rect, std::uint32_t) { andBoxes.push_back(rect); }

void RecordingCanvas::Text(int x, int y, std::string_view text, std::uint32_t color) {
  texts.push_back({x, y, std::string(text), color});
}

// The pointer leads into texts, so a later Text call can invalidate it.
const DrawnText* RecordingCanvas::FindText(std::string_view text) const {
  for (const DrawnText& drawn : texts)
    if (drawn.text == text) return &drawn;
  return nullptr;
}

PinBinding ResolvedPin(const std::string& name) {
  PinBinding pin;
  pin.name = name;
  ResolvePinName(pin.name, pin.address, pin.mask);
  return pin;
}

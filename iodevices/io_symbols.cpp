// The schematic symbols and tags that the device renderers chain together.
#include <cstdio>
#include <cstdlib>

#include "engine/memory.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_schematics.h"

namespace {

constexpr int H = kCellHeight;

// Lit segments per digit, a..g in bits 0..6.
constexpr std::array<std::uint8_t, 16> kSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111,
    0b1111111, 0b1101111, 0b1110111, 0b1111100, 0b0111001, 0b1011110, 0b1111001, 0b1110001};

}  // namespace

// Takes hundredths of a volt: 1234 gives "12.34". The sign is carried by the format, not by the
// division, because -5 / 100 is 0 and "-0.05" would lose its minus.
std::string VoltageText(int hundredths) {
  const int v = std::abs(hundredths);
  char text[24];
  std::snprintf(text, sizeof text, hundredths < 0 ? "-%d.%d%d" : "%d.%d%d", v / 100,
                (v % 100) / 10, v % 10);
  return text;
}

// Scales 0..1023 to 0..50 tenths of a volt and truncates: 512 gives 25600 / 1023 = 25, shown as
// "2.5". Only the full 1023 reaches "5.0"; 1022 still gives 49, shown as "4.9".
std::string AnalogVoltageText(std::uint32_t value) {
  const std::uint32_t tenths = 50 * value / 1023;
  char text[24];
  std::snprintf(text, sizeof text, "%u.%u", tenths / 10, tenths % 10);
  return text;
}

// The last character of the name, its bit digit, gives way to the half of the port in use: "PTT0"
// with mask 0x10 becomes "PTT7-4", with 0x01 "PTT3-0". A mask of 0 also counts as the upper half,
// and an empty name leaves the range alone.
std::string NibblePortText(std::string_view portName, std::uint8_t mask) {
  std::string text(portName.substr(0, portName.empty() ? 0 : portName.size() - 1));
  return text + ((mask & 0x0F) == 0 ? "7-4" : "3-0");
}

std::string DacPortText(std::string_view portName, std::uint32_t dacBits) {
  static constexpr std::array<const char*, 8> kRanges = {"0",   "1-0", "2-0", "3-0",
                                                         "4-0", "5-0", "6-0", "7-0"};
  std::string text(portName.substr(0, portName.empty() ? 0 : portName.size() - 1));
  // The width in bits picks the entry one below it: 4 bits give "3-0" and 1 bit gives "0". Every
  // other width, 0 and 8 included, shows the whole port, "7-0".
  return text + (dacBits >= 1 && dacBits <= 7 ? kRanges[dacBits - 1] : kRanges[7]);
}

std::string LevelText(std::int32_t level) {
  switch (level) {
    case 1: return "5";
    case 0: return "0";
    case -1: return "z";
    // Any level besides 1, 0 and -1 ends here, so callers need no range check of their own.
    default: return "f";
  }
}

std::string_view PinLevelText(bool high) { return high ? "5" : "0"; }

// Gives the x of four key columns, where a used column pushes the later ones 19 units right and an
// unused one takes no room. With columns 0, 2 and 3 used the result is 63, 82, 82, 101.
std::array<int, 4> KeyColumns(const std::array<bool, 4>& used) {
  std::array<int, 4> cx = {63, 63, 63, 63};
  // Plain assignment is enough while all the columns still stand at 63, since 82 is 63 + 19. This
  // must stay ahead of the two additions below, or it would wipe them out.
  if (used[0]) cx[1] = cx[2] = cx[3] = 82;
  if (used[1]) cx[2] += 19, cx[3] += 19;
  if (used[2]) cx[3] += 19;
  return cx;
}

std::string_view AnalogShapeName(std::uint32_t shape) {
  static constexpr std::array<std::string_view, 4> kNames = {"Horn", "Sawtooth", "Sine wave",
                                                             "EKG"};
  return shape < kNames.size() ? kNames[shape] : "Pressure";
}

// Only the low four bits count, so 0x1A shows the digit A and the table index stays within 0..15.
std::uint8_t SevenSegmentBits(std::uint32_t value) { return kSegments[value & 0x0F]; }

IoSchematics::IoSchematics(IoCanvas& canvas, const CIODoc& doc, IoHitRects& hits)
    : canvas_(canvas), doc_(doc), hits_(hits) {}

// The four colours are read from the document at each call. The index order is fixed here:
// background, foreground, first accent, second accent.
std::uint32_t IoSchematics::Background() const { return doc_.Devices.viewColors[0]; }
std::uint32_t IoSchematics::Foreground() const { return doc_.Devices.viewColors[1]; }
std::uint32_t IoSchematics::Accent1() const { return doc_.Devices.viewColors[2]; }
std::uint32_t IoSchematics::Accent2() const { return doc_.Devices.viewColors[3]; }

bool IoSchematics::PinLevel(std::uint32_t address, std::uint8_t mask) const {
  // Starting from 0 makes the pin read low if PeekByte stores nothing.
  std::uint8_t value = 0;
  PeekByte(address, value);
  return (value & mask) != 0;
}

void IoSchematics::Triangle(IoPoint a, IoPoint b, IoPoint c) {
  const IoPoint points[] = {a, b, c};
  canvas_.Polygon(points, Foreground(), Background());
}

// The point given is the foot of the stem, where the tag meets the wire; the box stands above it.
// The other tags below use the same anchor and differ in stem length and box width.
void IoSchematics::DrawPinTag(int x, int y, std::string_view text) {
  Wire(x, y, x, y - 7);
  canvas_.Box({x - 5, y - 19, x + 5, y - 7}, Accent1(), Accent2());
  canvas_.Text(x - 3, y - 8, text, Accent1());
}

// The stem is 2 units instead of 7, so this tag sits 5 lower than DrawPinTag's box of the same
// size.
void IoSchematics::DrawLevelTag(int x, int y, std::int32_t level) {
  Wire(x, y, x, y - 2);
  canvas_.Box({x - 5, y - 14, x + 5, y - 2}, Accent1(), Accent2());
  canvas_.Text(x - 3, y - 3, LevelText(level), Accent1());
}

void IoSchematics::DrawWideTag(int x, int y, std::string_view text) {
  Wire(x, y, x, y - 7);
  canvas_.Box({x - 10, y - 19, x + 12, y - 7}, Accent1(), Accent2());
  canvas_.Text(x - 8, y - 8, text, Accent1());
}

void IoSchematics::DrawVoltage(int x, int y, int hundredths) {
  Wire(x, y, x, y - 7);
  canvas_.Box({x - 10, y - 19, x + 19, y - 7}, Accent1(), Accent2());
  canvas_.Text(x - 8, y - 8, VoltageText(hundredths), Accent1());
}

// Builds upward from (x, y) and returns the upper end, where the next symbol is attached. With s =
// 20 the bar is at y - 2, the triangle reaches y - 7 and the returned point is y - 9.
IoPoint IoSchematics::DrawLedSymbol(int x, int y, int s, std::uint32_t color) {
  const int y1 = y - s / 10;
  canvas_.Line(x, y, x, y1, color);
  canvas_.Line(x - s / 4, y1, x + s / 4, y1, color);
  const IoPoint points[] = {{x, y1}, {x - s / 4, y1 - s / 4}, {x + s / 4, y1 - s / 4}};
  canvas_.Polygon(points, color, color);
  const int top = y1 - s / 4 - s / 10;
  canvas_.Line(x, y1 - s / 4, x, top, color);
  return {x, top};
}

// Builds downward and returns the lower end. Only the arm's upper end depends on closed, so the
// symbols chained below stay put when the switch moves. With s = 16 the end is y + 5 in both
// states.
IoPoint IoSchematics::DrawSwitchContact(int x, int y, int s, std::uint32_t color, bool closed) {
  const int e = s / 8;
  canvas_.Line(x, y, x, y + e, color, 2);
  canvas_.Line(closed ? x - 1 : x - e, y + e, x, y + 2 * e, color, 2);
  const int bottom = y + 2 * e + s / 16;
  canvas_.Line(x, y + 2 * e, x, bottom, color, 2);
  return {x, bottom};
}

void IoSchematics::DrawGround(int x, int y) {
  Wire(x, y, x, y + 3);
  Wire(x - 5, y + 3, x + 6, y + 3);
  Wire(x - 3, y + 5, x + 4, y + 5);
  Wire(x - 1, y + 7, x + 2, y + 7);
}

// Builds upward, each y derived from the point before it, so the rounding of the integer divisions
// adds up the same way in the drawing and in the returned end. With s = 50 the heights are 2, 4,
// 6, 8, 10 and 13 above y. Below s = 16 every step rounds to 0 and the end equals the start.
IoPoint IoSchematics::DrawResistor(int x, int y, int s) {
  std::array<IoPoint, 7> zigzag;
  zigzag[0] = {x, y};
  zigzag[1] = {x - s / 8, y - s / 25};
  zigzag[2] = {x + s / 8, zigzag[1].y - s / 20};
  zigzag[3] = {x - s / 8, zigzag[2].y - s / 20};
  zigzag[4] = {x + s / 8, zigzag[3].y - s / 20};
  zigzag[5] = {x, zigzag[4].y - s / 25};
  zigzag[6] = {x, zigzag[5].y - s / 16};
  canvas_.Lines(zigzag, Foreground());
  return zigzag[6];
}

// Runs to the right and returns the end of the output wire. That wire is s / 2 longer than the 10
// units it would need, which leaves room for the bubble of DrawInvertingDriver; with s = 20 the
// tip is at x + 30 and the end at x + 50.
IoPoint IoSchematics::DrawDriver(int x, int y, int s) {
  Wire(x, y, x + 10, y);
  Triangle({x + 10, y - s / 2}, {x + 10, y + s / 2}, {x + 10 + s, y});
  // The buffer's mark: two short strokes.
  const int mx = x + 10 + s / 2, my = y - s / 8;
  Wire(mx, my, mx - 5, my + 5);
  Wire(mx, my + 4, mx - 5, my - 1);
  const int end = x + 20 + s + s / 2;
  Wire(x + 10 + s, y, end, y);
  return {end, y};
}

IoPoint IoSchematics::DrawInvertingDriver(int x, int y, int s) {
  const IoPoint end = DrawDriver(x, y, s);
  // The bubble goes on after the driver because it lies over the output wire, from the tip to s /
  // 2 beyond it. Both kinds of driver therefore end at the same point.
  canvas_.Ellipse({x + 10 + s, y - s / 4, x + 10 + s + s / 2, y + s / 4}, Foreground(),
                  Background());
  return end;
}

IoPoint IoSchematics::DrawLineDriver(int x, int y, int s) {
  Wire(x, y, x + 10, y);
  Triangle({x + 10, y - s / 2}, {x + 10, y + s / 2}, {x + 10 + s, y});
  Label(x + 10 + s / 2, y + s - 4, "1488");
  Wire(x + 10 + s, y, x + 20 + s, y);
  return {x + 20 + s, y};
}

// Mirror of DrawDriver: the room for a bubble, s / 2, is on the input side, before the tip. With s
// = 20 the tip is at x + 15, the base at x + 35 and the end at x + 40.
IoPoint IoSchematics::DrawReceiver(int x, int y, int s) {
  const int apex = x + 5 + s / 2;
  const int base = x + 5 + s + s / 2;
  Wire(x, y, apex, y);
  Triangle({apex, y}, {base, y - s / 2}, {base, y + s / 2});
  // A small step: the receiver's hysteresis.
  const int mx = x + 5 + s, my = y - s / 8;
  const IoPoint step[] = {{mx - 4, my + 4}, {mx, my + 4}, {mx, my}, {mx + 4, my}};
  canvas_.Lines(step, Foreground());
  Wire(base, y, base + 5, y);
  return {base + 5, y};
}

IoPoint IoSchematics::DrawInvertingReceiver(int x, int y, int s) {
  const IoPoint end = DrawReceiver(x, y, s);
  // Fills exactly the gap DrawReceiver leaves between x + 5 and the tip, so these numbers must
  // change together with its apex.
  canvas_.Ellipse({x + 5, y - s / 4, x + 5 + s / 2, y + s / 4}, Foreground(), Background());
  return end;
}

IoPoint IoSchematics::DrawLineReceiver(int x, int y, int s) {
  Wire(x, y, x + 5, y);
  Triangle({x + 5, y}, {x + 5 + s, y - s / 2}, {x + 5 + s, y + s / 2});
  Label(x + 5 - s / 2, y + s - 4, "1489");
  Wire(x + 5 + s, y, x + 10 + s, y);
  return {x + 10 + s, y};
}

void IoSchematics::DrawSevenSegDigit(int x, int y, int h, std::uint32_t value) {
  struct Segment {
    int x1, y1, x2, y2;  // in units of (8, h) from the lower left corner, y up
  };
  // The order must match the bits of kSegments, because the loop uses one index for both.
  static constexpr std::array<Segment, 7> kLines = {{
      {0, 2, 1, 2},  // a top
      {1, 2, 1, 1},  // b upper right
      {1, 1, 1, 0},  // c lower right
      {0, 0, 1, 0},  // d bottom
      {0, 0, 0, 1},  // e lower left
      {0, 1, 0, 2},  // f upper left
      {0, 1, 1, 1},  // g middle
  }};
  const std::uint8_t lit = SevenSegmentBits(value);
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    // Unlit segments are skipped, not erased, so an earlier digit must already be cleared from the
    // canvas. A value of 1 draws only b and c.
    if ((lit & (1u << i)) == 0) continue;
    const Segment& g = kLines[i];
    canvas_.Line(x + 8 * g.x1, y - h * g.y1, x + 8 * g.x2, y - h * g.y2, kBlack, 4);
  }
}

void IoSchematics::DrawKeyButton(std::array<IoRect, 16>& rects, bool pressed, int index, int x,
                                 int y, std::string_view label) {
  // Stores the key's clickable area in the same units as the drawing. The index must be 0 to 15.
  rects[static_cast<std::size_t>(index)] = {x, y - 17, x + 17, y};
  canvas_.Box({x - 1, y - 18, x + 19, y + 2}, kPanelGrey, kPanelGrey);
  // Light edges above and dark ones below make the key look raised; swapping the two makes it look
  // sunk.
  const std::uint32_t lowerRight = pressed ? kWhite : kBlack;
  const std::uint32_t upperLeft = pressed ? kBlack : kWhite;
  // Two nested frames, one unit apart, make an edge two units thick.
  for (int inset = 0; inset <= 1; ++inset) {
    const int l = x + inset, r = x + 17 - inset, t = y - 17 + inset, b = y - inset;
    const IoPoint lower[] = {{l, b}, {r, b}, {r, t}};
    const IoPoint upper[] = {{r, t}, {l, t}, {l, b}};
    canvas_.Lines(lower, lowerRight);
    canvas_.Lines(upper, upperLeft);
  }
  // The label moves one unit right and down while pressed, along with the sunk look.
  const int ox = pressed ? x : x - 1;
  const int oy = pressed ? y : y - 1;
  const std::uint32_t color = pressed ? kPressedKeyText : kWhite;
  // A single character is set in by 5 units; longer labels start near the edge and are cut to two
  // characters, so "Enter" shows as "En".
  if (label.size() == 1)
    canvas_.Text(ox + 5, oy - 3, label, color);
  else
    canvas_.Text(ox + 1, oy - 3, label.substr(0, 2), color);
}

// Without a label the port text stands alone at y; with one, the port moves up to make room for
// the label below it.
void IoSchematics::DeviceNames(int x, int y, std::string_view port, std::string_view label) {
  if (label.empty()) {
    Label(x + 5, y, port);
    return;
  }
  Label(x + 5, y - H / 3 + 4, port);
  Label(x + 5, y + 2, label);
}

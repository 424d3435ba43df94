// The device schematics of the I/O window: the drawing primitives (tags, buffers, LED, switch
// contact, resistor, keys, a seven-segment digit; io_symbols.cpp) in the view's colours, and one
// drawing pass over the layout that asks each placement's model to draw it with them (each
// model's renderers are in its device_*.cpp). Draws on any IoCanvas; changes nothing in the
// machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "iodevices/io_canvas.h"
#include "iodevices/io_layout.h"

class CIODoc;

// The clickable places of one pane, in logical units; set by every drawing pass.
struct IoHitRects {
  IoRect potUp, potDown;
  std::array<IoRect, 8> switches{};
  std::array<IoRect, 16> keypadKeys{};
  std::array<IoRect, 16> remoteKeys{};
  void Clear() { *this = IoHitRects(); }
};

// The texts the schematics show.
std::string VoltageText(int hundredths);            // "-0.05", "12.50"
std::string AnalogVoltageText(std::uint32_t value);  // A/D 0..1023 as "5.0"
std::string NibblePortText(std::string_view portName, std::uint8_t mask);  // "PT7-4", "PT3-0"
std::string DacPortText(std::string_view portName, std::uint32_t dacBits);  // "PT7-0"
std::string LevelText(std::int32_t level);           // "5", "0", "z", "f"
std::string_view PinLevelText(bool high);            // "5", "0"
// The x offsets of the keypad's or remote's four key columns from the cell's left edge.
std::array<int, 4> KeyColumns(const std::array<bool, 4>& used);
std::string_view AnalogShapeName(std::uint32_t shape);
// The lit segments of a hexadecimal digit, bit 0 = a (top) .. bit 6 = g (middle).
std::uint8_t SevenSegmentBits(std::uint32_t value);

inline constexpr std::uint32_t kDarkDevice = 0xC0C0C0;
inline constexpr std::uint32_t kPanelGrey = 0x808080;
inline constexpr std::uint32_t kPotGrey = 0xE0E0E0;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kPressedKeyText = 0x00FFFF;

class IoSchematics {
 public:
  IoSchematics(IoCanvas& canvas, const CIODoc& doc, IoHitRects& hits);

  // One pass: kFullPass fills the document extent with the background and draws every device;
  // a hint redraws only what it touches, over what is there.
  void DrawPass(std::int32_t hint, int rowsPerColumn);

  // The clickable rectangles the pass sets.
  IoHitRects& Hits() { return hits_; }

  // Primitives; those that chain return the point where the next symbol starts.
  void DrawPinTag(int x, int y, std::string_view text);
  void DrawLevelTag(int x, int y, std::int32_t level);
  void DrawWideTag(int x, int y, std::string_view text);
  void DrawVoltage(int x, int y, int hundredths);
  IoPoint DrawLedSymbol(int x, int y, int s, std::uint32_t color);
  IoPoint DrawSwitchContact(int x, int y, int s, std::uint32_t color, bool closed);
  void DrawGround(int x, int y);
  IoPoint DrawResistor(int x, int y, int s);
  IoPoint DrawInvertingDriver(int x, int y, int s);
  IoPoint DrawDriver(int x, int y, int s);
  IoPoint DrawLineDriver(int x, int y, int s);
  IoPoint DrawInvertingReceiver(int x, int y, int s);
  IoPoint DrawReceiver(int x, int y, int s);
  IoPoint DrawLineReceiver(int x, int y, int s);
  void DrawSevenSegDigit(int x, int y, int h, std::uint32_t value);
  void DrawKeyButton(std::array<IoRect, 16>& rects, bool pressed, int index, int x, int y,
                     std::string_view label);

  enum class Part { Full, Update, KeysOnly };
  // The part of a keyed device a pass draws: a skipped pass still draws the keys.
  static constexpr Part KeyedPart(IoPassAction action) {
    if (action == IoPassAction::Skip) return Part::KeysOnly;
    return action == IoPassAction::Update ? Part::Update : Part::Full;
  }

  // The canvas, the view's colours, and the level a pin of the chip has now.
  IoCanvas& Canvas() { return canvas_; }
  std::uint32_t Background() const;
  std::uint32_t Foreground() const;
  std::uint32_t Accent1() const;
  std::uint32_t Accent2() const;
  bool PinLevel(std::uint32_t address, std::uint8_t mask) const;
  void Wire(int x1, int y1, int x2, int y2) { canvas_.Line(x1, y1, x2, y2, Foreground()); }
  void Label(int x, int y, std::string_view text) { canvas_.Text(x, y, text, Foreground()); }
  void Triangle(IoPoint a, IoPoint b, IoPoint c);
  // The port name, with the label under it when there is one.
  void DeviceNames(int x, int y, std::string_view port, std::string_view label);

 private:
  IoCanvas& canvas_;
  const CIODoc& doc_;
  IoHitRects& hits_;
};

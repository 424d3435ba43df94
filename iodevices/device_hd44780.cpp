// The HD44780 character LCD: each port change runs the controller (a transfer on a rising edge
// of E, busy times in simulated time).
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"
#include "iodevices/lcd_glyphs.h"

namespace {

constexpr int H = kCellHeight;
constexpr std::uint32_t kLcdBody = 0xE0E0E0;

// "3-0" .. "7-4" for a nibble mask starting at bit 0 .. 4.
std::string NibbleRange(std::uint8_t mask) {
  static constexpr const char* kRanges[] = {"3-0", "4-1", "5-2", "6-3", "7-4"};
  // The lowest set bit decides: mask 0x3C has bit 2 as its lowest and gives "5-2".
  for (int bit = 0; bit < 4; ++bit)
    if (mask & (1u << bit)) return kRanges[bit];
  // Reached when none of bits 0 to 3 is set, as with 0xF0.
  return kRanges[4];
}

// Drops the last character so that a bit range can take its place: "PA0" becomes "PA" and is then
// shown as "PA3-0". An empty name is returned as it is, since size() - 1 would wrap.
std::string Stem(const std::string& name) {
  return name.empty() ? name : name.substr(0, name.size() - 1);
}

// The sizes of the page's combo box: glyph width and height, characters, lines.
struct SizeRow {
  std::uint32_t glyphWidth, glyphHeight, chars, lines;
};
// A row's position is the index kept in sizeIndex and used by the page's box, so rows may not be
// reordered on their own.
constexpr std::array<SizeRow, 9> kSizeRows = {{{10, 24, 8, 1},
                                               {5, 12, 16, 1},
                                               {5, 12, 16, 2},
                                               {5, 12, 20, 1},
                                               {5, 12, 20, 2},
                                               {5, 12, 24, 1},
                                               {5, 12, 24, 2},
                                               {5, 12, 40, 1},
                                               {5, 12, 40, 2}}};

}  // namespace

std::unique_ptr<IODeviceModel> MakeHd44780Model(CIODoc& doc) {
  return std::make_unique<Hd44780Model>(doc);
}

// Sets the index and the geometry that belongs to it. Index 2, for example, gives 5 by 12 glyphs
// and two lines of 16 characters.
void SelectHd44780Size(Hd44780Slot& lcd, std::uint32_t index) {
  lcd.sizeIndex = index;
  lcd.glyphWidth = 5;
  lcd.glyphHeight = 12;
  lcd.lines = 1;
  // An index beyond the table leaves the defaults set above, one line of 5 by 12 glyphs, and keeps
  // the slot's charsPerLine.
  if (index >= kSizeRows.size()) return;
  const SizeRow& row = kSizeRows[index];
  lcd.glyphWidth = row.glyphWidth;
  lcd.glyphHeight = row.glyphHeight;
  lcd.charsPerLine = row.chars;
  lcd.lines = row.lines;
}

// The inverse of SelectHd44780Size: finds the row whose four values all match the slot.
std::uint32_t Hd44780SizeIndexOf(const Hd44780Slot& slot) {
  for (std::uint32_t i = 0; i < kSizeRows.size(); ++i) {
    const SizeRow& row = kSizeRows[i];
    if (row.glyphWidth == slot.glyphWidth && row.glyphHeight == slot.glyphHeight &&
        row.chars == slot.charsPerLine && row.lines == slot.lines)
      return i;
  }
  // A geometry outside the table keeps the index the slot already had.
  return slot.sizeIndex;
}

// The upper nibble alone decides, because a 4-bit interface uses no lower nibble.
bool Hd44780Model::IsAttached() const { return !Slots().lcd.dataMsNibble.name.empty(); }

// Masks are not compared.
bool Hd44780Model::UsesPort(std::int32_t hint) const {
  const Hd44780Slot& lcd = Slots().lcd;
  const auto address = static_cast<std::uint32_t>(hint);
  // As only addresses count, a change on another pin of the same port also leads here; it is the
  // controller that looks for the edge of E.
  return address == lcd.dataMsNibble.address || address == lcd.dataLsNibble.address ||
         address == lcd.enable.address || address == lcd.registerSelect.address ||
         address == lcd.readWrite.address;
}

// Passes the whole slot whichever port changed, so the controller can read all its lines at the
// given simulated time.
void Hd44780Model::OnPortChange(std::int32_t, std::uint32_t nowNs) { lcd_.Run(Slots().lcd, nowNs); }

void Hd44780Model::OnReset(std::uint32_t) { lcd_.Reset(); }

// Asks for two cells of height and counts two rows, matching the 2 * H by which DrawHd44780
// advances y.
void Hd44780Model::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, 0, UsesPort(planner.Hint()), 2 * kCellHeight);
  planner.Count(2);
}

void Hd44780Model::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawHd44780(s, place.x, y, place.action == IoPassAction::Update);
}

// The page's size box shows the index whose geometry the slot holds.
void Hd44780Model::LoadPage(SheetPages& draft) {
  draft.devices.lcd.sizeIndex = Hd44780SizeIndexOf(draft.devices.lcd);
}

void Hd44780Model::CheckPage(SheetPages& draft, IoPageCheck& check) {
  Hd44780Slot& lcd = draft.devices.lcd;
  // The result of each check is not used, so one bad name does not stop the remaining pins from
  // being resolved.
  for (PinBinding* pin :
       {&lcd.dataMsNibble, &lcd.dataLsNibble, &lcd.enable, &lcd.registerSelect, &lcd.readWrite})
    check.CheckOrReject(pin->name, pin->address, pin->mask, " is not a valid I/O port");
}

void Hd44780Model::DrawGlyph(IoSchematics& sc, int x, int y, int w, int h,
                             std::uint32_t code) const {
  // Clears the cell first, since only lit dots are drawn afterwards and the former character would
  // show through.
  sc.Canvas().Box({x, y, x + w, y + h}, kLcdBody, kLcdBody);
  // Whole pixels per dot: a glyph 10 wide has dots 2 wide, one 5 wide has single pixels.
  const int dx = w / 5, dy = h / kGlyphCellHeight;
  for (int row = 0; row < kGlyphCellHeight; ++row) {
    const std::uint8_t dots = GlyphRow(code, row);
    // The leftmost dot is bit 4: column 0 tests 0x10 and column 4 tests 0x01, so a row of 0x11
    // lights the two outer dots.
    for (int column = 0; column < 5; ++column)
      if (dots & (0x10 >> column))
        sc.Canvas().Box({x + column * dx, y + row * dy, x + (column + 1) * dx, y + (row + 1) * dy},
                        kBlack, kBlack);
  }
}

void Hd44780Model::DrawLcdDisplay(IoSchematics& sc, int x, int y) const {
  const Hd44780Slot& slot = Slots().lcd;
  const Hd44780Controller& lcd = Controller();
  const LcdControllerState& s = lcd.State();
  const int w = static_cast<int>(slot.glyphWidth), h = static_cast<int>(slot.glyphHeight);
  const int chars = static_cast<int>(slot.charsPerLine);
  // At most 24 cells are drawn, so a 40-character panel shows 24 and VisibleColumn chooses which
  // column each cell stands for.
  const int v = chars < 24 ? chars : 24;
  const int lines = slot.lines == 2 ? 2 : 1;
  // Each cell is one pixel larger than its glyph both ways: 16 characters in two lines at 5 by 12
  // take 6 * 16 = 96 by 13 * 2 = 26 pixels.
  const IoRect body{x, y + 35, x + (w + 1) * v, y + 35 + (h + 1) * lines};
  const IoPoint corners[] = {{body.left, body.top},
                             {body.right, body.top},
                             {body.right, body.bottom},
                             {body.left, body.bottom}};
  sc.Canvas().Polygon(corners, kLcdBody, kLcdBody);
  // With the display off only the empty body is painted, one pixel further right and down than
  // when it is on, and neither characters nor cursor follow.
  if (!s.displayOn) {
    const IoPoint wider[] = {{body.left, body.top},
                             {body.right + 1, body.top},
                             {body.right + 1, body.bottom + 1},
                             {body.left, body.bottom + 1}};
    sc.Canvas().Polygon(wider, kLcdBody, kLcdBody);
    return;
  }
  for (int line = 0; line < lines; ++line) {
    // The second line starts h + 1 pixels below the first: with h = 12 they are at y + 36 and y +
    // 49.
    const int top = line == 0 ? y + 36 : y + h + 37;
    for (int cell = 0; cell < v; ++cell) {
      const int left = x + 1 + cell * (w + 1);
      // A negative column marks a cell with no character behind it; it is drawn blank and never
      // used to index displayCopy.
      const int column = VisibleColumn(slot.charsPerLine, cell);
      const std::uint32_t code =
          column < 0 ? kLcdBlank
                     : static_cast<std::uint32_t>(s.displayCopy[lcd.AddressAt(line, column)]);
      DrawGlyph(sc, left, top, w, h, code);
    }
  }
  // The cursor comes after the glyphs, because each DrawGlyph clears its cell and would wipe out
  // the underline.
  if (!s.cursorOn) return;
  int line = 0;
  const int column = lcd.ColumnOfCursor(line);
  // ColumnOfCursor also fills in line, so the test must follow the call. A cursor outside the
  // shown columns or on a line this panel lacks is not drawn.
  if (column < 0 || column >= (chars == 40 ? 21 : chars) || line >= lines) return;
  const int left = x + 1 + column * (w + 1);
  const int top = line == 0 ? y + 36 : y + h + 37;
  // The same dot size as in DrawGlyph, so the underline fits the character's dots. While blinking
  // is on, the loop draws dots 0, 2 and 4 instead of all five.
  const int dx = w / 5, dy = h / kGlyphCellHeight;
  // The cursor sheet is white but for its underline: AND leaves the rest as it is.
  for (int dot = 0; dot < 5; dot += s.blinkOn ? 2 : 1)
    sc.Canvas().AndBox({left + dot * dx, top + kCursorRow * dy, left + (dot + 1) * dx,
                        top + (kCursorRow + 1) * dy},
                       kBlack);
}

void Hd44780Model::DrawHd44780(IoSchematics& sc, int x, int& y, bool update) const {
  const Hd44780Slot& slot = Slots().lcd;
  // Labels and wires are drawn only in a full pass; an update repaints just the display below,
  // since the pins don't change with the picture.
  if (!update) {
    sc.Label(x + 5, y - 5, "Data: ");
    const auto wire = [&](std::initializer_list<IoPoint> points) {
      // Room for three points, which is the most that one call may pass; the points are offsets
      // from the cell's x and y.
      std::array<IoPoint, 3> line{};
      std::size_t n = 0;
      for (IoPoint p : points) line[n++] = {x + p.x, y + p.y};
      sc.Canvas().Lines(std::span<const IoPoint>(line.data(), n), sc.Foreground());
    };
    if (!slot.dataMsNibble.name.empty()) {
      sc.Label(x + 5, y + 7, Stem(slot.dataMsNibble.name) + NibbleRange(slot.dataMsNibble.mask));
      // The wires end at y + 35, the top edge of the body in DrawLcdDisplay. Each signal comes
      // down in its own column, from 45 to 65 in steps of 5, so they don't overlap there.
      wire({{42, 4}, {50, 4}, {50, 35}});
    }
    if (!slot.dataLsNibble.name.empty()) {
      // The lower nibble has only two positions, so a set bit among 0 to 3 means "3-0" and
      // anything else "7-4".
      sc.Label(x + 5, y + 19,
               Stem(slot.dataLsNibble.name) + ((slot.dataLsNibble.mask & 0x0F) ? "3-0" : "7-4"));
      wire({{42, 16}, {45, 16}, {45, 35}});
    }
    if (!slot.registerSelect.name.empty()) {
      sc.Label(x + 80, y + 7, "RS: " + slot.registerSelect.name);
      wire({{77, 4}, {60, 4}, {60, 35}});
    }
    if (!slot.readWrite.name.empty()) {
      sc.Label(x + 80, y + 19, "R/W: " + slot.readWrite.name);
      wire({{77, 16}, {65, 16}, {65, 35}});
    }
    if (!slot.enable.name.empty()) {
      sc.Label(x + 80, y - 5, "E: " + slot.enable.name);
      wire({{77, -8}, {55, -8}, {55, 35}});
    }
    if (!slot.label.empty()) sc.Label(x + 70, y + 34, slot.label);
  }
  DrawLcdDisplay(sc, x, y);
  y += 2 * H;
}

// The HD44780 character LCD: each port change runs the controller (a transfer on a rising edge
// of E, busy times in simulated time).
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

namespace {

// The sizes of the page's combo box: glyph width and height, characters, lines.
struct SizeRow {
  std::uint32_t glyphWidth, glyphHeight, chars, lines;
};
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

void SelectHd44780Size(Hd44780Page& page, std::uint32_t index) {
  page.sizeIndex = index;
  page.glyphWidth = 5;
  page.glyphHeight = 12;
  page.lines = 1;
  if (index >= kSizeRows.size()) return;
  const SizeRow& row = kSizeRows[index];
  page.glyphWidth = row.glyphWidth;
  page.glyphHeight = row.glyphHeight;
  page.charsPerLine = row.chars;
  page.lines = row.lines;
}

std::uint32_t Hd44780SizeIndexOf(const Hd44780Slot& slot) {
  for (std::uint32_t i = 0; i < kSizeRows.size(); ++i) {
    const SizeRow& row = kSizeRows[i];
    if (row.glyphWidth == slot.glyphWidth && row.glyphHeight == slot.glyphHeight &&
        row.chars == slot.charsPerLine && row.lines == slot.lines)
      return i;
  }
  return slot.sizeIndex;
}

bool Hd44780Model::IsAttached() const { return !Slots().lcd.dataMsNibble.name.empty(); }

// Masks are not compared.
bool Hd44780Model::UsesPort(std::int32_t hint) const {
  const Hd44780Slot& lcd = Slots().lcd;
  const auto address = static_cast<std::uint32_t>(hint);
  return address == lcd.dataMsNibble.address || address == lcd.dataLsNibble.address ||
         address == lcd.enable.address || address == lcd.registerSelect.address ||
         address == lcd.readWrite.address;
}

void Hd44780Model::OnPortChange(std::int32_t, std::uint32_t nowNs) { lcd_.Run(Slots().lcd, nowNs); }

void Hd44780Model::OnReset(std::uint32_t) { lcd_.Reset(); }

void Hd44780Model::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, IoDeviceKind::Hd44780, 0, UsesPort(planner.Hint()), 2 * kCellHeight);
  planner.Count(2);
}

void Hd44780Model::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  s.DrawHd44780(place.x, y, place.action == IoPassAction::Update);
}

void Hd44780Model::LoadPage(SheetPages& pages) {
  const Hd44780Slot& l = Slots().lcd;
  Hd44780Page& h = pages.hd44780;
  h.label = l.label;
  h.dataMsNibble = l.dataMsNibble;
  h.dataLsNibble = l.dataLsNibble;
  h.enable = l.enable;
  h.registerSelect = l.registerSelect;
  h.readWrite = l.readWrite;
  h.glyphWidth = l.glyphWidth;
  h.glyphHeight = l.glyphHeight;
  h.charsPerLine = l.charsPerLine;
  h.lines = l.lines;
  h.sizeIndex = Hd44780SizeIndexOf(l);
  h.busyMode = l.busyMode;
}

void Hd44780Model::CheckPage(SheetPages& pages, IoPageCheck& check) {
  Hd44780Page& h = pages.hd44780;
  Hd44780Slot& lcd = Slots().lcd;
  for (auto [field, slot] : {std::pair{&h.dataMsNibble, &lcd.dataMsNibble},
                             std::pair{&h.dataLsNibble, &lcd.dataLsNibble},
                             std::pair{&h.enable, &lcd.enable},
                             std::pair{&h.registerSelect, &lcd.registerSelect},
                             std::pair{&h.readWrite, &lcd.readWrite}})
    check.CheckOrReject(field->name, slot->address, slot->mask, " is not a valid I/O port");
}

void Hd44780Model::StorePage(SheetPages& pages, IoPageCheck&) {
  const Hd44780Page& h = pages.hd44780;
  Hd44780Slot& lcd = Slots().lcd;
  lcd.dataMsNibble.name = h.dataMsNibble.name;
  lcd.dataLsNibble.name = h.dataLsNibble.name;
  lcd.enable.name = h.enable.name;
  lcd.registerSelect.name = h.registerSelect.name;
  lcd.readWrite.name = h.readWrite.name;
  lcd.label = h.label;
  lcd.glyphWidth = h.glyphWidth;
  lcd.glyphHeight = h.glyphHeight;
  lcd.charsPerLine = h.charsPerLine;
  lcd.lines = h.lines;
  lcd.sizeIndex = h.sizeIndex;
  lcd.busyMode = h.busyMode;
}

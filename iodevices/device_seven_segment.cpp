// The seven-segment display: four nibble ports shown as sign, decimal points and three digits.
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

bool SevenSegmentModel::IsAttached() const {
  for (const PinBinding& port : Slots().display.ports)
    if (!port.name.empty()) return true;
  return false;
}

// Masks are not compared.
bool SevenSegmentModel::UsesPort(std::int32_t hint) const {
  for (const PinBinding& port : Slots().display.ports)
    if (port.address == static_cast<std::uint32_t>(hint)) return true;
  return false;
}

void SevenSegmentModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, IoDeviceKind::SevenSegment, 0, UsesPort(planner.Hint()), kCellHeight);
  planner.Count(1);
}

void SevenSegmentModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  s.DrawSevenSegDisplay(place.x, y, place.action == IoPassAction::Update);
}

void SevenSegmentModel::LoadPage(SheetPages& pages) {
  pages.lcd.ports = Slots().display.ports;
  pages.lcd.label = Slots().display.label;
}

void SevenSegmentModel::CheckPage(SheetPages& pages, IoPageCheck& check) {
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint8_t discarded = 0;
    check.CheckOrReject(pages.lcd.ports[i].name, Slots().display.ports[i].address, discarded,
                        " is not a valid I/O port for the LCD display");
  }
}

void SevenSegmentModel::StorePage(SheetPages& pages, IoPageCheck&) {
  SevenSegmentSlot& display = Slots().display;
  display.label = pages.lcd.label;
  for (std::size_t i = 0; i < 4; ++i) {
    display.ports[i].name = pages.lcd.ports[i].name;
    display.ports[i].mask = pages.lcd.ports[i].mask;
  }
}

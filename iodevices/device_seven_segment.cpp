// The seven-segment display: four nibble ports shown as sign, decimal points and three digits.
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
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

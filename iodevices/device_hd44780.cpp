// The HD44780 character LCD: each port change runs the controller (a transfer on a rising edge
// of E, busy times in simulated time).
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_schematics.h"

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

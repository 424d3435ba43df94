// The LEDs: each shows its output pin's level through a driver.
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

bool LedModel::IsAttached() const {
  for (const LedSlot& led : Slots().leds)
    if (!led.pin.name.empty()) return true;
  return false;
}

bool LedModel::UsesPort(std::int32_t hint) const {
  for (const LedSlot& led : Slots().leds)
    if (!led.pin.name.empty() && led.pin.address == static_cast<std::uint32_t>(hint)) return true;
  return false;
}

void LedModel::Place(IoLayoutPlanner& planner) const {
  const auto address = static_cast<std::uint32_t>(planner.Hint());
  for (std::size_t i = 0; i < kLedCount; ++i) {
    const PinBinding& pin = Slots().leds[i].pin;
    if (pin.name.empty()) continue;
    planner.Place(*this, IoDeviceKind::Led, static_cast<int>(i), address == pin.address,
                  kCellHeight);
    planner.Count(1);
  }
}

void LedModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  s.DrawLed(place.index, place.x, y, place.action == IoPassAction::Update);
}

void LedModel::LoadPage(SheetPages& pages) {
  LoadSwitchPage(Slots().leds, Slots().ledLogic, pages.leds);
}

void LedModel::CheckPage(SheetPages& pages, IoPageCheck& check) {
  for (std::size_t i = 0; i < kLedCount; ++i)
    check.CheckOrReject(pages.leds.pins[i].name, Slots().leds[i].pin.address,
                        Slots().leds[i].pin.mask, " is not a valid I/O port for an LED");
}

void LedModel::StorePage(SheetPages& pages, IoPageCheck&) {
  IoDevices& d = Slots();
  for (std::size_t i = 0; i < kLedCount; ++i) {
    d.leds[i].pin.name = pages.leds.pins[i].name;
    d.leds[i].label = pages.leds.labels[i];
    d.leds[i].color = ColorOf(pages.leds.colors[i]);
  }
  d.ledLogic = pages.leds.logic;
}

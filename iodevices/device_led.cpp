// The LEDs: each shows its output pin's level through a driver.
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

namespace {

constexpr int H = kCellHeight;

}  // namespace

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

void IoSchematics::DrawLed(int index, int x, int& y, bool update) {
  const LedSlot& led = doc_.Devices.leds[static_cast<std::size_t>(index)];
  const bool negative = doc_.Devices.ledLogic != 0;
  const bool high = PinLevel(led.pin.address, led.pin.mask);
  const bool lit = high != negative;
  const int s = H / 2;
  const int end = x + 42 + 20 + s + s / 2;
  const std::string_view output = negative ? (high ? "z" : "0") : (high ? "0" : "z");
  if (!update) {
    DeviceNames(x, y, led.pin.name, led.label);
    Wire(x + 40, y, x + 42, y);
  }
  DrawPinTag(x + 42, y, PinLevelText(high));
  if (!update) {
    if (negative)
      DrawDriver(x + 42, y, s);
    else
      DrawInvertingDriver(x + 42, y, s);
  }
  DrawPinTag(end, y, output);
  if (!update) Wire(end, y, end + H / 2, y);
  const IoPoint top = DrawLedSymbol(end + H / 2, y, H, lit ? led.color : kDarkDevice);
  if (!update) DrawResistor(top.x, top.y, H);
  y += H;
}

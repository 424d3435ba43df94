// The LEDs: each shows its output pin's level through a driver.
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

// Eight LEDs lit by output pins, through a driver of the chosen logic.
class LedModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::Led; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& draft) override;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;

 private:
  // One LED's schematic, drawn with the schematics' primitives: x is the cell's left edge, y
  // the row line (in and out).
  void DrawLed(IoSchematics& sc, int index, int x, int& y, bool update) const;
};

namespace {

constexpr int H = kCellHeight;

}  // namespace

std::unique_ptr<IODeviceModel> MakeLedModel(CIODoc& doc) { return std::make_unique<LedModel>(doc); }

bool LedModel::IsAttached() const {
  // One named pin is enough; the others may stay empty.
  for (const LedSlot& led : Slots().leds)
    if (!led.pin.name.empty()) return true;
  return false;
}

bool LedModel::UsesPort(std::int32_t hint) const {
  // The name is tested first, so an address left in an unnamed LED can't match the hint.
  for (const LedSlot& led : Slots().leds)
    if (!led.pin.name.empty() && led.pin.address == static_cast<std::uint32_t>(hint)) return true;
  return false;
}

void LedModel::Place(IoLayoutPlanner& planner) const {
  const auto address = static_cast<std::uint32_t>(planner.Hint());
  for (std::size_t i = 0; i < kLedCount; ++i) {
    const PinBinding& pin = Slots().leds[i].pin;
    if (pin.name.empty()) continue;
    // The LED's index travels with the placement and comes back in Draw as place.index. Unnamed
    // LEDs take no cell, so the named ones close up while keeping their index.
    planner.Place(*this, static_cast<int>(i), address == pin.address, kCellHeight);
    planner.Count(1);
  }
}

void LedModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  // A skipped LED still has its place in the layout; it just isn't painted in this pass.
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawLed(s, place.index, place.x, y, place.action == IoPassAction::Update);
}

void LedModel::LoadPage(SheetPages& draft) {
  for (LedSlot& led : draft.devices.leds) led.color = PageColorOf(led.color);
}

void LedModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  // CheckOrReject is given the name, address and mask of the draft itself, so the slots in use
  // aren't touched by the check.
  for (LedSlot& led : draft.devices.leds)
    check.CheckOrReject(led.pin.name, led.pin.address, led.pin.mask,
                        " is not a valid I/O port for an LED");
}

void LedModel::DrawLed(IoSchematics& sc, int index, int x, int& y, bool update) const {
  const LedSlot& led = Slots().leds[static_cast<std::size_t>(index)];
  const bool negative = Slots().ledLogic != 0;
  const bool high = sc.PinLevel(led.pin.address, led.pin.mask);
  // Positive logic lights on a high pin, negative logic on a low one. The driver sinks the LED's
  // current, so its output reads 0 exactly when the LED is lit and z otherwise: a high pin gives 0
  // with positive logic and z with negative.
  const bool lit = high != negative;
  const int s = H / 2;
  const int end = x + 42 + 20 + s + s / 2;
  const std::string_view output = negative ? (high ? "z" : "0") : (high ? "0" : "z");
  // An update repaints only what depends on the level: the two tags and the LED symbol. Names,
  // wires, driver and resistor remain from the full drawing.
  if (!update) {
    sc.DeviceNames(x, y, led.pin.name, led.label);
    sc.Wire(x + 40, y, x + 42, y);
  }
  sc.DrawPinTag(x + 42, y, PinLevelText(high));
  if (!update) {
    if (negative)
      sc.DrawDriver(x + 42, y, s);
    else
      sc.DrawInvertingDriver(x + 42, y, s);
  }
  sc.DrawPinTag(end, y, output);
  if (!update) sc.Wire(end, y, end + H / 2, y);
  // Drawn in both passes because its colour carries the state. The returned point is where the
  // resistor attaches.
  const IoPoint top = sc.DrawLedSymbol(end + H / 2, y, H, lit ? led.color : kDarkDevice);
  if (!update) sc.DrawResistor(top.x, top.y, H);
  y += H;
}

// The switches: levels forced onto input pins, a click flips one.
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/front_end_values.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"
#include "iodevices/pin_names.h"
#include "output/document_registry.h"

namespace {

// Keeps a state for each switch and forces the matching level onto its input pin. A click goes
// through OnClick to FlipSwitch, which toggles the state and writes the pin; DriveSwitches writes
// the levels again after a port change, so that a switch keeps holding its pin. Both paths combine
// the state with the shared switchLogic flag, and both report the new level through
// InputPinChanged after the byte is in memory. Draw records the click rectangles that OnClick
// later tests, so a switch must have been drawn before it can be clicked.
constexpr int H = kCellHeight;

// Sets the switch's level on its pin; a pin the chip drives gets a simulation error first.
void FlipSwitch(IoDevices& d, std::size_t i) {
  d.switchStates[i] = d.switchStates[i] ? 0 : 1;
  const PinBinding& pin = d.switches[i].pin;
  // The lookup gets a copy, so the name stored in the slot stays as it is whatever happens to the
  // argument.
  std::string name = pin.name;
  std::uint32_t directionAddress = 0;
  std::uint8_t directionMask = 0;
  ResolvePinDirection(name, directionAddress, directionMask);
  std::uint8_t direction = 0;
  if (directionAddress != 0) PeekByte(directionAddress, direction);
  // A pin counts as driven by the chip when its direction bit is set, or when it has no direction
  // register and is marked output-only. The error does not end the flip: the level is still
  // written below.
  if (directionAddress != 0 && (direction & directionMask) != 0)
    SetSimError("The " + pin.name + " output pin is connected to a switch");
  else if (directionAddress == 0 && directionMask == kOutputOnlyMask)
    SetSimError("The " + pin.name + " fixed output is connected to a switch");
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  // Negative logic inverts the level: an on switch gives 1 when switchLogic is 0, and 0 otherwise.
  const bool high = (d.switchStates[i] != 0) != (d.switchLogic != 0);
  // Only the bits of the pin's mask change; the other pins of the port keep their values.
  value = high ? (value | pin.mask) : (value & ~pin.mask);
  PokeByte(pin.address, value);
  InputPinChanged(pin.address, value, pin.mask);
}

}  // namespace

std::unique_ptr<IODeviceModel> MakeSwitchModel(CIODoc& doc) {
  return std::make_unique<SwitchModel>(doc);
}

bool SwitchModel::IsAttached() const {
  for (const SwitchSlot& sw : Slots().switches)
    if (!sw.pin.name.empty()) return true;
  return false;
}

void SwitchModel::OnPortChange(std::int32_t, std::uint32_t) { DriveSwitches(); }

void SwitchModel::DriveSwitches() {
  IoDevices& d = Slots();
  const bool negative = d.switchLogic != 0;
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    const PinBinding& pin = d.switches[i].pin;
    if (pin.name.empty()) continue;
    std::uint8_t value = 0;
    PeekByte(pin.address, value);
    const bool on = d.switchStates[i] != 0;
    const std::uint8_t driven = (on != negative) ? (value | pin.mask) : (value & ~pin.mask);
    // A pin already at its level is left alone, so a port change that did not disturb it causes no
    // write, no pin event and no refresh.
    if (driven == value) continue;
    PokeByte(pin.address, driven);
    InputPinChanged(pin.address, driven, pin.mask);
    RefreshUCDoc();
  }
}

void SwitchModel::Place(IoLayoutPlanner& planner) const {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (Slots().switches[i].pin.name.empty()) continue;
    // The cell carries the slot number as its index, which Draw needs to find the switch and its
    // hit rectangle again.
    planner.Place(*this, static_cast<int>(i), false, H);
    planner.Count(1);
  }
}

void SwitchModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  int y = place.y;
  // The rectangle is stored for skipped cells too, so they stay clickable, and it is built before
  // DrawSwitch moves y on by a cell.
  s.Hits().switches[static_cast<std::size_t>(place.index)] = {place.x, y - H / 2,
                                                              place.x + kCellWidth, y + H / 4};
  if (place.action != IoPassAction::Skip) DrawSwitch(s, place.index, place.x, y);
}

void SwitchModel::OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t&) {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (!hits.switches[i].Contains(p)) continue;
    // Without a microcontroller document the state is not flipped; the devices are only notified.
    if (GetUCDoc() == nullptr) {
      Doc().OnDevicesChanged();
      continue;
    }
    FlipSwitch(Slots(), i);
    RefreshUCDoc();
    Doc().OnDevicesChanged();
  }
}

void SwitchModel::LoadPage(SheetPages& draft) {
  for (SwitchSlot& sw : draft.devices.switches) sw.color = PageColorOf(sw.color);
}

void SwitchModel::CheckPage(SheetPages& draft, IoPageCheck& check) {
  for (SwitchSlot& sw : draft.devices.switches)
    check.CheckOrReject(sw.pin.name, sw.pin.address, sw.pin.mask,
                        " is not a valid I/O port for a switch");
}

// The stored switches are driven onto their pins at once.
void SwitchModel::PageStored(const SheetPages&, IoPageCheck&) { Doc().OnDevicesChanged(); }

void SwitchModel::DrawSwitch(IoSchematics& sc, int index, int x, int& y) const {
  const std::size_t i = static_cast<std::size_t>(index);
  const SwitchSlot& sw = Slots().switches[i];
  const bool negative = Slots().switchLogic != 0;
  const bool on = Slots().switchStates[i] != 0;
  const int s = H / 2;
  sc.DeviceNames(x, y, sw.pin.name, sw.label);
  sc.Wire(x + 40, y, x + 42, y);
  sc.DrawPinTag(x + 42, y, PinLevelText(on != negative));
  // The receiver matches the logic: a closed contact pulls its input to 0, which the inverting one
  // turns into a 1 on the pin and the plain one passes on as 0.
  const IoPoint e =
      negative ? sc.DrawReceiver(x + 42, y, s) : sc.DrawInvertingReceiver(x + 42, y, s);
  sc.Wire(e.x, y, e.x + 4, y);
  sc.DrawPinTag(e.x + 4, y, on ? "0" : "5");
  const IoPoint bend[] = {{e.x + 4, y}, {e.x + 19, y}, {e.x + 19, y - 5}};
  sc.Canvas().Lines(bend, sc.Foreground());
  sc.DrawResistor(e.x + 19, y - 5, H);
  const IoPoint bottom = sc.DrawSwitchContact(e.x + 19, y, H, on ? sw.color : kDarkDevice, on);
  sc.DrawGround(bottom.x, bottom.y);
  y += H;
}

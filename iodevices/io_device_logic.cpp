// The I/O document's share of every update: the device logic that changes the simulated
// machine runs once here, then the views paint what it left.
#include "engine/memory.h"
#include "engine/pin_interrupts.h"
#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "iodevices/plot_doc.h"
#include "engine/time_base.h"
#include "iodevices/io_doc.h"

// A call that arrives while an update is running is queued with just its hint; its sender and hint
// code are dropped, as ServeUpdate passes null and 0.
void CIODoc::UpdateAllViews(platform::View* sender, long hint, const std::uint32_t* hintObject) {
  const PendingUpdate update{hintObject != nullptr, hintObject ? *hintObject : 0};
  if (updating_) {
    // Served entries stay in the list until the round ends, so an equal update is queued at most
    // once and devices that keep raising it cannot keep the loop going.
    if (std::find(pendingUpdates_.begin(), pendingUpdates_.end(), update) == pendingUpdates_.end())
      pendingUpdates_.push_back(update);
    return;
  }
  updating_ = true;
  if (!IsReal9S12Mode()) RunDeviceLogic();
  Document::UpdateAllViews(sender, hint, hintObject);
  // Served in order; serving one may queue more.
  for (std::size_t i = 0; i < pendingUpdates_.size(); ++i) {
    const PendingUpdate next = pendingUpdates_[i];
    ServeUpdate(next);
  }
  pendingUpdates_.clear();
  updating_ = false;
}

void CIODoc::ServeUpdate(const PendingUpdate& update) {
  if (!IsReal9S12Mode()) RunDeviceLogic();
  Document::UpdateAllViews(nullptr, 0, update.hasHint ? &update.hint : nullptr);
}

void CIODoc::RunDeviceLogic() {
  // The LCD and the car run before the switches write their levels into the ports; the keypad scan
  // comes last.
  lcd_.Run(Devices.lcd, GetElapsedTime());
  robot_.Step(Devices.robot, dynamic_cast<CPlotDoc*>(GetFirstPlotDoc()), GetElapsedTime());
  DriveSwitches();
  if (IsKeypadAttached()) ScanKeypad();
}

void CIODoc::DriveSwitches() {
  const bool negative = Devices.switchLogic != 0;
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    const PinBinding& pin = Devices.switches[i].pin;
    if (pin.name.empty()) continue;
    std::uint8_t value = 0;
    PeekByte(pin.address, value);
    const bool on = Devices.switchStates[i] != 0;
    // With switchLogic 0, a closed switch on mask 0x08 turns 0x01 into 0x09; with negative logic
    // the same switch clears the bit.
    const std::uint8_t driven = (on != negative) ? (value | pin.mask) : (value & ~pin.mask);
    // A pin already at its level causes no write, pin event or refresh.
    if (driven == value) continue;
    PokeByte(pin.address, driven);
    InputPinChanged(pin.address, driven, pin.mask);
    RefreshUCDoc();
  }
}

void CIODoc::ResetWorld() {
  lcd_.Reset();
  robot_.Reset(Devices.robot, dynamic_cast<CPlotDoc*>(GetFirstPlotDoc()), GetElapsedTime());
}

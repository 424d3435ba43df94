#include "iodevices/io_mouse.h"

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/registry.h"
#include "iodevices/io_doc.h"
#include "iodevices/pin_names.h"
#include "output/document_registry.h"

namespace {

constexpr std::uint32_t kPotMax = 1023;
constexpr std::uint32_t kCoarseStep = 64;

std::uint32_t StepJitter(std::uint32_t jitter) { return jitter * 7123u + 567891u; }

void FlipSwitch(CIODoc& doc, std::size_t i) {
  IoDevices& d = doc.Devices;
  d.switchStates[i] = d.switchStates[i] ? 0 : 1;
  const PinBinding& pin = d.switches[i].pin;
  std::string name = pin.name;
  std::uint32_t directionAddress = 0;
  std::uint8_t directionMask = 0;
  ResolvePinDirection(name, directionAddress, directionMask);
  std::uint8_t direction = 0;
  if (directionAddress != 0) PeekByte(directionAddress, direction);
  if (directionAddress != 0 && (direction & directionMask) != 0)
    SetSimError("The " + pin.name + " output pin is connected to a switch");
  else if (directionAddress == 0 && directionMask == kOutputOnlyMask)
    SetSimError("The " + pin.name + " fixed output is connected to a switch");
  std::uint8_t value = 0;
  PeekByte(pin.address, value);
  const bool high = (d.switchStates[i] != 0) != (d.switchLogic != 0);
  value = high ? (value | pin.mask) : (value & ~pin.mask);
  PokeByte(pin.address, value);
  InputPinChanged(pin.address, value, pin.mask);
}

void RefreshWindows(CIODoc& doc) {
  RefreshUCDoc();
  doc.UpdateAllViews(nullptr);
}

}  // namespace

IrKeyTiming NextIrKeyTiming(std::uint32_t& jitter, std::uint32_t period, std::uint32_t variation,
                            std::uint32_t timingMode) {
  std::int64_t bitTime = period;
  if (variation != 0) {
    jitter = StepJitter(jitter);
    bitTime += static_cast<std::int64_t>(jitter % (2u * variation)) - variation;
  }
  jitter = StepJitter(jitter);
  IrKeyTiming timing;
  // A variation above the period must not wrap around: the shortest bit lasts 1 us.
  timing.bitTime = bitTime < 1 ? 1u : static_cast<std::uint32_t>(bitTime);
  switch (timingMode) {
    case 1:
      timing.acceleration = static_cast<std::int32_t>(jitter % 25);
      break;
    case 2:
      timing.acceleration = 5;
      break;
    case 4:
      timing.acceleration = -5;
      break;
    case 5:
      timing.acceleration = static_cast<std::int32_t>(jitter % 50) - 25;
      break;
    default:
      timing.acceleration = 0;
      break;
  }
  return timing;
}

void ClickDevices(CIODoc& doc, const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) {
  if (hits.potUp.Contains(p) && GetSlidePotValue() + 1 <= kPotMax)
    SetSlidePotValue(GetSlidePotValue() + 1);
  if (hits.potDown.Contains(p) && GetSlidePotValue() >= 1)
    SetSlidePotValue(GetSlidePotValue() - 1);
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (!hits.switches[i].Contains(p)) continue;
    if (GetUCDoc() == nullptr) {
      doc.UpdateAllViews(nullptr);
      continue;
    }
    FlipSwitch(doc, i);
    RefreshWindows(doc);
  }
  for (std::uint32_t k = 0; k < kKeyCount; ++k) {
    if (hits.keypadKeys[k].Contains(p)) {
      SetKeypadKeyState(k, GetKeypadKeyState(k) == 0 ? 1 : 0);
      doc.ScanKeypad();
      StartKeyBounce(k);
      RefreshWindows(doc);
    }
    if (hits.remoteKeys[k].Contains(p)) {
      const IrRemoteSlot& ir = doc.Devices.ir;
      const IrKeyTiming timing = NextIrKeyTiming(irJitter, ir.period, ir.variation, ir.timingMode);
      SetRemoteKeyState(k, 1);
      PatternStart(timing.bitTime, timing.acceleration, ir.expandedPatterns[k]);
      RefreshWindows(doc);
    }
  }
}

void DoubleClickDevices(const IoHitRects& hits, IoPoint p) {
  if (hits.potUp.Contains(p) && GetSlidePotValue() + kCoarseStep < kPotMax)
    SetSlidePotValue(GetSlidePotValue() + kCoarseStep);
  if (hits.potDown.Contains(p) && GetSlidePotValue() >= kCoarseStep)
    SetSlidePotValue(GetSlidePotValue() - kCoarseStep);
}

/*
 * Turns a new level on an input pin into status flags and interrupt requests. InputPinChanged
 * offers the level to strobe A, key wake-up and input capture in turn, and each filters by
 * address, mask and selected edge. A matching edge sets the flag in the I/O registers even with
 * the interrupt disabled; the enable bit decides only whether a request is also posted in the
 * shared InterruptsState. The Clear functions withdraw requests and then call
 * UpdateInterruptPending.
 */
#include "engine/pin_interrupts.h"

#include "engine/chip_description.h"
#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/settings.h"

namespace {

InterruptsState& Irq() { return Engine().interrupts; }

void OrIntoRegister(std::uint32_t address, std::uint8_t bits) {
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) | bits));
}

// Requests of the pins in requestMask, through the group's vector.
void RaiseKeyWakeup(std::uint32_t group, std::uint32_t vector, std::uint8_t requestMask) {
  // With no enabled pin the group's vector and pending state stay as they were; only the flag
  // register shows the edge.
  if (requestMask == 0) return;
  InterruptsState& irq = Irq();
  irq.keyWakeupVector[group] = vector;
  for (std::uint32_t bit = 0; bit < kKeyWakeupPins; ++bit) {
    if ((requestMask >> bit) & 1) irq.keyWakeupRequest[group][bit] = 1;
  }
  irq.keyWakeupPending[group] = 1;
  irq.interruptPending = 1;
}

void ClearKeyWakeup(std::uint32_t group, std::uint8_t bits) {
  for (std::uint32_t bit = 0; bit < kKeyWakeupPins; ++bit) {
    if ((bits >> bit) & 1) Irq().keyWakeupRequest[group][bit] = 0;
  }
  // interruptPending is shared with the other sources, so it is not simply zeroed here: one of
  // them may still be waiting.
  UpdateInterruptPending();
}

// --- 6811 strobe A ------------------------------------------------------------------------------

void StrobeA(std::uint32_t address, bool high, std::uint8_t mask) {
  const ChipStrobeA& strobe = Chip().strobeA;
  if (strobe.input == kNoRegister || mask != 0x01 || address != strobe.input) return;
  const std::uint8_t control = ReadIO(strobe.control);
  const bool risingSelected = (control & 0x02) != 0;  // EGA
  if (risingSelected != high) return;
  WriteIO(strobe.control, static_cast<std::uint8_t>(control | 0x80));  // STAF
  WriteIO(strobe.portCLatch, ReadIO(strobe.portC));                    // PORTCL = PORTC
  if (control & 0x40) {                                                // STAI
    Irq().irqRequest = 1;
    Irq().interruptPending = 1;
  }
}

// --- Key wake-up ports
// ----------------------------------------------------------------------------

void KeyWakeup(std::uint32_t address, bool high, std::uint8_t mask) {
  for (const ChipKeyWakeupPort& port : Chip().keyWakeupPorts) {
    if (port.data != address) continue;
    // A set direction bit marks an output, whose level changes raise no wake-up.
    if (port.direction != 0 && (mask & ReadIO(port.direction)) != 0) return;  // an output
    bool active;
    if (port.polarity == 0) {
      active = !high;
    } else {
      // For a one-pin mask this is either mask or 0: with mask 0x04 and polarity 0x14 it is 0x04,
      // so only a high level counts as active.
      const std::uint8_t rising = ReadIO(port.polarity) & mask;
      active = (rising == mask && high) || (rising == 0 && !high);
    }
    if (!active) return;
    OrIntoRegister(port.flags, mask);
    const auto requesting =
        static_cast<std::uint8_t>(mask & ReadIO(port.enables) & port.requestPins);
    RaiseKeyWakeup(port.group, port.vector, requesting);
    return;
  }
}

// --- Input captures ---------------------------------------------------------------------------

void InputCaptures(std::uint32_t address, bool high, std::uint8_t mask) {
  const TimerChannelsState& timer = Engine().timerChannels;
  if (!timer.anyInputCaptureEnabled || timer.icPort != address) return;
  const bool singleEdgeBit = Chip().timer.singleLevelBits;
  for (std::uint32_t channel = 0; channel < kTimerChannelCount; ++channel) {
    const InputCaptureChannel& ic = timer.inputCapture[channel];
    // The loop goes on after a match, since several channels may watch the same pin.
    if (!ic.enabled || ic.pinMask != mask) continue;
    const std::uint8_t edges = ReadIO(ic.edgeRegister);
    const bool rising = (edges & ic.edgeAMask) != 0;
    // The MC68HC05C8's IEDG bit selects rising edges when set, falling edges when clear.
    const bool falling = singleEdgeBit ? !rising : (edges & ic.edgeBMask) != 0;
    // With both edge bits set, either level captures; with neither, the channel stays idle.
    if (!((rising && high) || (falling && !high))) continue;
    WriteIO(ic.captureRegister, ReadIO(timer.icCounterRegister));
    WriteIO(ic.captureRegister + 1, ReadIO(timer.icCounterRegister + 1));
    OrIntoRegister(ic.flagRegister, ic.flagMask);
    if ((ReadIO(ic.enableRegister) & ic.enableMask) != 0) {
      Irq().icRequest[channel] = 1;
      Irq().interruptPending = 1;
    }
  }
}

}  // namespace

// No previous level is compared: the new level itself stands for the edge, so call this only when
// the pin has really changed. Value 0x24 with mask 0x04 is a rising edge.
void InputPinChanged(std::uint32_t address, std::uint32_t value, std::uint8_t mask) {
  const bool high = (value & mask) != 0;
  StrobeA(address, high, mask);
  KeyWakeup(address, high, mask);
  InputCaptures(address, high, mask);
}

void ClearIrqRequest() {
  Irq().irqRequest = 0;
  UpdateInterruptPending();
}

// Each set bit drops one pin's request: 0x05 drops pins 0 and 2 and leaves the others waiting.
void ClearKeyWakeupD(std::uint8_t bits) { ClearKeyWakeup(kKeyWakeupGroupD, bits); }
void ClearKeyWakeupH(std::uint8_t bits) { ClearKeyWakeup(kKeyWakeupGroupH, bits); }
void ClearKeyWakeupJ(std::uint8_t bits) { ClearKeyWakeup(kKeyWakeupGroupJ, bits); }
void ClearKeyWakeupP(std::uint8_t bits) { ClearKeyWakeup(kKeyWakeupGroupP, bits); }

/*
 * Turns counter matches and elapsed cycles into flags, interrupt requests and pin levels. Set-up
 * calls store a channel's register addresses and masks in the engine state, so the steps need no
 * knowledge of the chip family beyond the chip description. After each count that may match, the
 * scan compares enabled channels with the time base's counter, and a match may clear that counter.
 * The real-time interrupt instead waits for an absolute cycle. Whatever can bring an event earlier
 * must be reported to the time base, which otherwise passes over cycles it believes quiet.
 */
#include "engine/timer_channels.h"

#include "engine/chip_description.h"
#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

TimerChannelsState& Timer() { return Engine().timerChannels; }
InterruptsState& Irq() { return Engine().interrupts; }

// Guards the channel tables: callers test it before indexing, and a number out of range makes
// their call do nothing or return 0.
bool IsChannel(std::uint32_t channel) { return channel < kTimerChannelCount; }

// A channel set-up's interrupt: the vector, and the request withdrawn when the channel is off.
void SetChannelInterrupt(std::uint32_t& vectorSlot, std::uint32_t& request, std::uint32_t vector,
                         bool enabled) {
  vectorSlot = vector;
  // Enabling leaves a request that already stands untouched; only switching off withdraws it.
  if (enabled) return;
  request = 0;
  UpdateInterruptPending();
}

// A flag write: the channel's request withdrawn when the bits hold the channel's flag.
template <class Channels, class Requests>
void ClearRequestOnFlag(std::uint8_t bits, std::uint32_t channel, const Channels& channels,
                        Requests& requests) {
  if (IsChannel(channel) && (bits & channels[channel].flagMask) != 0) requests[channel] = 0;
  UpdateInterruptPending();
}

std::uint8_t SetBits(std::uint32_t address, std::uint8_t bits) {
  const auto value = static_cast<std::uint8_t>(ReadIO(address) | bits);
  WriteIO(address, value);
  return value;
}

// The chip's compare that drives a group of pins (CPU12 channel 7 with TCRE set: the counter
// restarts at 0 first; 6811 OC1): the masked pins take the data register's levels. True when
// the port byte changed.
bool ComparePortAction() {
  const ChipComparePortAction& action = Chip().comparePortAction;
  if (action.counterResetRegister != kNoRegister) {
    // With the reset bit clear, neither the counter nor the masked pins are touched.
    if ((ReadIO(action.counterResetRegister) & action.counterResetMask) == 0) return false;
    const std::uint32_t counterHigh = Chip().timer.counterHigh;
    // The time base takes its counter back from here after the scan, so counting goes on from 0.
    // Channels scanned later in the same pass compare with 0 as well.
    SetTimerCounter(0);
    WriteIO(counterHigh, 0);
    WriteIO(counterHigh + 1, 0);
  }
  const auto mask = static_cast<std::uint8_t>(ReadIO(action.maskRegister) & action.maskBits);
  if (mask == 0) return false;
  const std::uint8_t old = ReadIO(action.port);
  // Unmasked pins keep their level: old 0xF0, mask 0x0F and data 0x05 give 0xF5.
  const auto updated =
      static_cast<std::uint8_t>((old & ~mask) | (ReadIO(action.dataRegister) & mask));
  WriteIO(action.port, updated);
  return updated != old;
}

// Recounted over the whole table, because switching one channel off says nothing about the others.
void RecomputeAnyOutputCompare() {
  TimerChannelsState& timer = Timer();
  timer.anyOutputCompareEnabled = 0;
  for (const OutputCompareChannel& oc : timer.outputCompare) {
    if (oc.enabled) timer.anyOutputCompareEnabled = 1;
  }
}

void RecomputeAnyInputCapture() {
  TimerChannelsState& timer = Timer();
  timer.anyInputCaptureEnabled = 0;
  for (const InputCaptureChannel& ic : timer.inputCapture) {
    if (ic.enabled) timer.anyInputCaptureEnabled = 1;
  }
}

// Rescales a period so that it lasts the same simulated time at the current cycle time: 8192
// cycles at base 500 become 16384 at 250. If either time is 0 the period stays unscaled, which
// also avoids a division by zero.
std::uint32_t DerivedRtiPeriod(std::uint32_t basePeriod) {
  const std::uint64_t base = GetBaseCycleTime();
  const std::uint64_t current = GetCycleTime();
  if (base == 0 || current == 0 || base == current) return basePeriod;
  // Whole cycles: the quotient is truncated.
  const std::uint64_t cycles = basePeriod * base / current;
  // A period truncated to 0 would put the next event on the current cycle, which comes round again
  // only after 2^32 cycles.
  if (cycles == 0 && basePeriod != 0) return 1;
  return cycles > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cycles);
}

}  // namespace

// --- Output compares ---------------------------------------------------------------------------

void SetOutputCompareValue(std::uint32_t value, std::uint32_t channel) {
  if (!IsChannel(channel)) return;
  // The counter has 16 bits, so higher bits could never match.
  Timer().outputCompare[channel].compareValue = value & 0xFFFF;
  CompareScheduleChanged();
}

std::uint32_t GetOutputCompareValue(std::uint32_t channel) {
  return IsChannel(channel) ? Timer().outputCompare[channel].compareValue : 0;
}

// Leaves the compare value alone, so it may be set before or after the wiring.
void SetupOutputCompare(std::uint32_t enabled, std::uint32_t channel,
                        const OutputCompareWiring& w) {
  if (!IsChannel(channel)) return;
  TimerChannelsState& timer = Timer();
  OutputCompareChannel& oc = timer.outputCompare[channel];
  oc.enabled = enabled ? 1 : 0;
  oc.compareRegister = w.compareRegister;
  oc.controlRegister = w.controlRegister;
  oc.omMask = w.omMask;
  oc.olMask = w.olMask;
  oc.flagRegister = w.flagRegister;
  oc.flagMask = w.flagMask;
  oc.enableRegister = w.enableRegister;
  oc.enableMask = w.enableMask;
  oc.pinMask = w.pinMask;
  oc.hasDirection = w.hasDirection;
  oc.directionMask = w.directionMask;
  SetChannelInterrupt(Irq().ocVector[channel], Irq().ocRequest[channel], w.vector, enabled != 0);
  // These registers are shared by all channels: the last enabled set-up decides them, and
  // switching a channel off must not take them from those still running.
  if (enabled) {
    timer.ocCounterRegister = w.counterRegister;
    timer.ocPort = w.port;
    timer.ocDirectionRegister = w.directionRegister;
  }
  RecomputeAnyOutputCompare();
  CompareScheduleChanged();
}

void ClearOcRequest(std::uint8_t bits, std::uint32_t channel) {
  ClearRequestOnFlag(bits, channel, Timer().outputCompare, Irq().ocRequest);
}

// Channels run in ascending order, each reading the counter afresh, so a reset by one is seen by
// those after it.
void ScanOutputCompares() {
  for (std::uint32_t channel = 0; channel < kTimerChannelCount; ++channel) {
    if (Timer().outputCompare[channel].enabled) OutputCompareStep(channel);
  }
}

void OutputCompareStep(std::uint32_t channel) {
  if (!IsChannel(channel)) return;
  const TimerChannelsState& timer = Timer();
  const OutputCompareChannel& oc = timer.outputCompare[channel];
  // Only an exact match counts; a compare value that the counter has jumped past is not made up
  // for.
  if (oc.compareValue != GetTimerCounter()) return;

  SetBits(oc.flagRegister, oc.flagMask);
  const std::uint8_t control = ReadIO(oc.controlRegister);
  // A single OL bit (MC68HC05C8) is the output level itself.
  const bool om = Chip().timer.singleLevelBits || (control & oc.omMask) != 0;
  // OM and OL choose the pin action: 0/0 none, 0/1 toggle, 1/0 low, 1/1 high. With single level
  // bits OM counts as set, so OL alone picks low or high.
  const bool ol = (control & oc.olMask) != 0;

  // Runs before the channel's own pin action, which therefore starts from the updated port and has
  // the last word on its pin.
  const bool portChangedByExtra =
      channel == Chip().comparePortAction.channel && ComparePortAction();

  // The flag is set on every match; the request needs the enable bit too.
  if ((ReadIO(oc.enableRegister) & oc.enableMask) != 0) {
    Irq().ocRequest[channel] = 1;
    Irq().interruptPending = 1;
  }

  // Without a direction register the mask itself is the answer: nonzero makes the pin an output.
  const std::uint8_t direction =
      oc.hasDirection
          ? static_cast<std::uint8_t>(ReadIO(timer.ocDirectionRegister) & oc.directionMask)
          : oc.directionMask;
  // An input or disconnected pin ends the step without a redraw, even after channel 7 or OC1
  // changed the port.
  if (direction == 0 || (!om && !ol)) return;

  const std::uint8_t old = ReadIO(timer.ocPort);
  std::uint8_t updated;
  if (!om) {
    updated = static_cast<std::uint8_t>(old ^ oc.pinMask);
  } else if (!ol) {
    updated = static_cast<std::uint8_t>(old & ~oc.pinMask);
  } else {
    updated = static_cast<std::uint8_t>(old | oc.pinMask);
  }
  if (updated != old) WriteIO(timer.ocPort, updated);
  // One report covers both changes to the port.
  if (updated != old || portChangedByExtra) {
    ReportPortChange(static_cast<std::int32_t>(timer.ocPort));
  }
}

bool IsAnyOutputCompareEnabled() { return Timer().anyOutputCompareEnabled; }

// --- Input captures ---------------------------------------------------------------------------

void SetupInputCapture(std::uint32_t enabled, std::uint32_t channel, const InputCaptureWiring& w) {
  if (!IsChannel(channel)) return;
  TimerChannelsState& timer = Timer();
  InputCaptureChannel& ic = timer.inputCapture[channel];
  ic.enabled = enabled ? 1 : 0;
  ic.captureRegister = w.captureRegister;
  ic.edgeRegister = w.edgeRegister;
  ic.edgeBMask = w.edgeBMask;
  ic.edgeAMask = w.edgeAMask;
  ic.flagRegister = w.flagRegister;
  ic.flagMask = w.flagMask;
  ic.enableRegister = w.enableRegister;
  ic.enableMask = w.enableMask;
  ic.pinMask = w.pinMask;
  SetChannelInterrupt(Irq().icVector[channel], Irq().icRequest[channel], w.vector, enabled != 0);
  // As with the compares, switching a channel off keeps the shared registers for the others.
  if (enabled) {
    timer.icCounterRegister = w.counterRegister;
    timer.icPort = w.port;
  }
  RecomputeAnyInputCapture();
}

void ClearIcRequest(std::uint8_t bits, std::uint32_t channel) {
  ClearRequestOnFlag(bits, channel, Timer().inputCapture, Irq().icRequest);
}

bool IsAnyInputCaptureEnabled() { return Timer().anyInputCaptureEnabled; }

// --- Overflow ---------------------------------------------------------------------------------

void SetTimerOverflowEnabled(std::uint32_t on) { Irq().timerOverflowEnabled = on; }

void ClearTimerOverflowRequest(std::uint8_t bits) {
  if ((bits & 0x80) != 0) Irq().timerOverflowRequest = 0;
  UpdateInterruptPending();
}

// --- Real-time interrupt ----------------------------------------------------------------------

void SetupRti(std::uint32_t enabled, std::uint32_t period, std::uint32_t enableRegister,
              std::uint8_t enableMask, std::uint32_t flagRegister, std::uint8_t flagMask,
              std::uint32_t vector) {
  RealTimeInterrupt& rti = Timer().rti;
  rti.enableRegister = enableRegister;
  rti.enableMask = enableMask;
  rti.flagRegister = flagRegister;
  rti.flagMask = flagMask;
  Irq().rtiVector = vector;
  rti.enabled = enabled ? 1 : 0;
  // Switching off keeps the old period and next event; they are set anew when it is enabled again.
  if (!enabled) {
    Irq().rtiRequest = 0;
  } else {
    rti.basePeriodCycles = period;
    rti.periodCycles = DerivedRtiPeriod(period);
    // Each enabling set-up restarts the period from the current cycle, even if the interrupt was
    // already running.
    rti.nextEventCycle = GetCycleCounter() + rti.periodCycles;
    DeviceScheduleChanged();
    if ((ReadIO(enableRegister) & enableMask) == 0) Irq().rtiRequest = 0;
  }
  UpdateInterruptPending();
}

void ClearRtiRequest(std::uint8_t bits) {
  if ((bits & Timer().rti.flagMask) != 0) Irq().rtiRequest = 0;
  UpdateInterruptPending();
}

// Does its work only in the exact cycle that is due, so it may be called in cycles where another
// model has work.
void RtiTick() {
  RealTimeInterrupt& rti = Timer().rti;
  if (rti.nextEventCycle != GetCycleCounter()) return;
  // Counted from the due cycle, so the period does not drift.
  rti.nextEventCycle += rti.periodCycles;
  SetBits(rti.flagRegister, rti.flagMask);
  if ((ReadIO(rti.enableRegister) & rti.enableMask) != 0) {
    Irq().rtiRequest = 1;
    Irq().interruptPending = 1;
  } else {
    // With the interrupt disabled the flag is still set, but a standing request is withdrawn.
    Irq().rtiRequest = 0;
    UpdateInterruptPending();
  }
}

bool IsRtiEnabled() { return Timer().rti.enabled; }
std::uint32_t GetRtiPeriodCycles() { return Timer().rti.periodCycles; }
std::uint32_t GetRtiNextEventCycle() { return Timer().rti.nextEventCycle; }

// The event already scheduled keeps its cycle; the new period applies after it. If the next event
// is at 1000 and the period goes from 100 to 200, events come at 1000 and 1200.
void UpdateRtiTiming() {
  RealTimeInterrupt& rti = Timer().rti;
  rti.periodCycles = DerivedRtiPeriod(rti.basePeriodCycles);
}

// --- Whole model --------------------------------------------------------------------------------

void ResetTimerModel() {
  for (std::uint32_t channel = 0; channel < kTimerChannelCount; ++channel) {
    SetOutputCompareValue(0, channel);
    SetupOutputCompare(0, channel);
    SetupInputCapture(0, channel);
  }
  // The set-ups above, being disabled, leave the shared registers as they were, so they are
  // cleared here.
  TimerChannelsState& timer = Timer();
  timer.ocCounterRegister = 0;
  timer.ocPort = 0;
  timer.ocDirectionRegister = 0;
  timer.icCounterRegister = 0;
  timer.icPort = 0;
  SetupRti(0, 0, 0, 0, 0, 0, 0);
  SetTimerOverflowEnabled(0);
  // 0x80 is the bit this call tests; without it the request would stay.
  ClearTimerOverflowRequest(0x80);
}

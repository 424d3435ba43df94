#include "engine/time_base.h"

#include <algorithm>

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/plant.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/scope_slots.h"
#include "engine/time_base_impl.h"
#include "engine/timer_channels.h"

namespace {

// The key whose bounce toggles first, as the cycle of that toggle (now when no key bounces).
std::uint32_t NextBounceToggle() {
  const EngineState& engine = Engine();
  const std::uint32_t now = engine.timeBase.cycleCounter;
  const KeypadBounce& keypad = engine.bouncePattern.keypad;
  std::uint32_t nearest = time_base::kNoEvent;
  std::uint32_t cycle = now;
  for (std::uint32_t key = 0; key < kKeypadKeyCount; ++key) {
    if (keypad.bouncing[key] == 0) continue;
    const std::uint32_t cycles = time_base::CyclesUntil(now, keypad.nextToggleCycle[key]);
    if (cycles < nearest) {
      nearest = cycles;
      cycle = keypad.nextToggleCycle[key];
    }
  }
  return cycle;
}

// The engine's timer channels and device models as the time base steps them.
struct EngineDevices {
  static bool OutputComparesEnabled() {
    return Engine().timerChannels.anyOutputCompareEnabled != 0;
  }
  static void ScanOutputCompares() { ::ScanOutputCompares(); }

  // Each compare is due only when the counter reaches its value.
  static std::uint32_t CountsToNextCompare(std::uint32_t counter, std::uint32_t period) {
    std::uint32_t nearest = time_base::kNoEvent;
    for (const OutputCompareChannel& oc : Engine().timerChannels.outputCompare) {
      if (oc.enabled) {
        nearest = std::min(nearest, time_base::CountsToValue(counter, oc.compareValue, period));
      }
    }
    return nearest;
  }

  // The device models in the order a cycle steps them: whether each has work, its step, and
  // the cycle it keeps for its next event.
  static constexpr time_base::DeviceModel kModels[] = {
      // SCI transmitter and receiver
      {[] { return Engine().sci.transmitterActive != 0; }, SciTransmitTick,
       [] { return Engine().sci.txNextCycle; }},
      {[] { return Engine().sci.receiverBusy != 0; }, SciReceiveTick,
       [] { return Engine().sci.rxNextCycle; }},
      // Analog source and its noise
      {[] { return Engine().atd.source.active != 0; }, AnalogSourceTick,
       [] { return Engine().atd.source.nextStepCycle; }},
      {[] { return Engine().atd.source.noiseActive != 0; }, NoiseTick,
       [] { return Engine().atd.source.nextNoiseCycle; }},
      // Closed-loop plant
      {[] { return Engine().plant.active != 0; }, PlantTick,
       [] { return Engine().plant.nextSampleCycle; }},
      // A/D conversion in progress
      {[] { return Engine().atd.conversionActive != 0; }, AtdConversionTick,
       [] { return Engine().atd.nextConversionCycle; }},
      // Oscilloscope slots 0 and 1, while they hold a document
      {[] { return Engine().scopeSlots.scopes[0].doc != nullptr; }, ScopeSampleTick0,
       [] { return Engine().scopeSlots.scopes[0].nextSampleCycle; }},
      {[] { return Engine().scopeSlots.scopes[1].doc != nullptr; }, ScopeSampleTick1,
       [] { return Engine().scopeSlots.scopes[1].nextSampleCycle; }},
      // A keypad key bounces
      {[] { return Engine().bouncePattern.keypad.anyBouncing != 0; }, BounceTick,
       NextBounceToggle},
      // Bit-pattern generator
      {[] { return Engine().bouncePattern.pattern.active != 0; }, PatternTick,
       [] { return Engine().bouncePattern.pattern.nextBitCycle; }},
      // Real-time interrupt
      {[] { return Engine().timerChannels.rti.enabled != 0; }, RtiTick,
       [] { return Engine().timerChannels.rti.nextEventCycle; }},
  };
};

}  // namespace

// Out of line: the executors call them from many places, and a copy of the charge in each
// would crowd the step's other work out of the inliner's budget.
[[gnu::noinline]] void Hc05AddCycles(std::uint32_t n) {
  time_base::Hc05AddCyclesWith<EngineDevices>(n);
}
[[gnu::noinline]] void Hc08AddCycles(std::uint32_t n) {
  time_base::Hc08AddCyclesWith<EngineDevices>(n);
}
[[gnu::noinline]] void Hc11AddCycles(std::uint32_t n) {
  time_base::Hc11AddCyclesWith<EngineDevices>(n);
}
[[gnu::noinline]] void Cpu12AddCycles(std::uint32_t n) {
  time_base::Cpu12AddCyclesWith<EngineDevices>(n);
}
void TickDevices(std::uint32_t n) { time_base::TickDevicesWith<EngineDevices>(n); }

void WritePendingTimerCounter() { time_base::WritePendingCounter(); }

void CloseTimerWindow() {
  SyncTimerCounter();
  Engine().timeBase.lazyFamily = 0;
}

void TimerSettingsChanged() {
  CloseTimerWindow();
  TimeBaseState& tb = Engine().timeBase;
  tb.timerFamily = 0;
  tb.plainTimerFamily = 0;
  tb.quietCounts = 0;
}
void CompareScheduleChanged() {
  CloseTimerWindow();
  Engine().timeBase.quietCounts = 0;
}
void DeviceScheduleChanged() {
  CloseTimerWindow();
  Engine().timeBase.quietCycles = 0;
}

std::uint32_t GetElapsedTime() { return Engine().timeBase.cycleCounter * GetCycleTime(); }

std::uint32_t GetCycleCounter() { return Engine().timeBase.cycleCounter; }
std::uint32_t GetTimerCounter() {
  SyncTimerCounter();
  return Engine().timeBase.timerCounter;
}
void SetTimerCounter(std::uint32_t value) {
  CloseTimerWindow();
  Engine().timeBase.timerCounter = value;
}
std::uint32_t GetTimerResidue() {
  SyncTimerCounter();
  return Engine().timeBase.timerResidue;
}

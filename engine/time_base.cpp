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

// The engine's device models as the time base steps them: each one's activity test is a plain
// flag of its state, and its step the call named beside it.
struct EngineDevices {
  // Timer channels: Engine().timerChannels.anyOutputCompareEnabled / ScanOutputCompares().
  static bool OutputComparesEnabled() {
    return Engine().timerChannels.anyOutputCompareEnabled != 0;
  }
  static void ScanOutputCompares() { ::ScanOutputCompares(); }

  // SCI transmitter: Engine().sci.transmitterActive / SciTransmitTick().
  static bool SciTransmitterActive() { return Engine().sci.transmitterActive != 0; }
  static void StepSciTransmitter() { SciTransmitTick(); }
  // SCI receiver: Engine().sci.receiverBusy / SciReceiveTick().
  static bool SciReceiverActive() { return Engine().sci.receiverBusy != 0; }
  static void StepSciReceiver() { SciReceiveTick(); }
  // Analog source: its active flag in Engine().atd / AnalogSourceTick().
  static bool AnalogSourceActive() { return Engine().atd.source.active != 0; }
  static void StepAnalogSource() { AnalogSourceTick(); }
  // Analog source noise: its noise-active flag in Engine().atd / NoiseTick().
  static bool NoiseActive() { return Engine().atd.source.noiseActive != 0; }
  static void StepNoise() { NoiseTick(); }
  // Closed-loop plant: Engine().plant active flag / PlantTick().
  static bool PlantActive() { return Engine().plant.active != 0; }
  static void StepPlant() { PlantTick(); }
  // A/D conversion in progress: Engine().atd conversion flag / AtdConversionTick().
  static bool AtdConversionActive() { return Engine().atd.conversionActive != 0; }
  static void StepAtdConversion() { AtdConversionTick(); }
  // Scope slot 0 holds a document: Engine().scopeSlots / ScopeSampleTick0().
  static bool ScopeSlot0Active() { return Engine().scopeSlots.scopes[0].doc != nullptr; }
  static void StepScopeSlot0() { ScopeSampleTick0(); }
  // Scope slot 1 holds a document: Engine().scopeSlots / ScopeSampleTick1().
  static bool ScopeSlot1Active() { return Engine().scopeSlots.scopes[1].doc != nullptr; }
  static void StepScopeSlot1() { ScopeSampleTick1(); }
  // A keypad key bounces: Engine().bouncePattern anyBouncing / BounceTick().
  static bool BounceActive() { return Engine().bouncePattern.keypad.anyBouncing != 0; }
  static void StepBounce() { BounceTick(); }
  // Bit-pattern generator: Engine().bouncePattern pattern active / PatternTick().
  static bool PatternActive() { return Engine().bouncePattern.pattern.active != 0; }
  static void StepPattern() { PatternTick(); }
  // Real-time interrupt: Engine().timerChannels RTI enabled / RtiTick().
  static bool RtiActive() { return Engine().timerChannels.rti.enabled != 0; }
  static void StepRti() { RtiTick(); }

  // The schedule: each model above is due only at the cycle it keeps for its next event (a
  // bouncing key at its next toggle), each compare only when the counter reaches its value.
  static std::uint32_t CountsToNextCompare(std::uint32_t counter, std::uint32_t period) {
    std::uint32_t nearest = time_base::kNoEvent;
    for (const OutputCompareChannel& oc : Engine().timerChannels.outputCompare) {
      if (oc.enabled) {
        nearest = std::min(nearest, time_base::CountsToValue(counter, oc.compareValue, period));
      }
    }
    return nearest;
  }

  static std::uint32_t CyclesToNextDeviceEvent() {
    const EngineState& engine = Engine();
    const std::uint32_t now = engine.timeBase.cycleCounter;
    std::uint32_t nearest = time_base::kNoEvent;
    auto due = [&](bool active, std::uint32_t cycle) {
      if (active) nearest = std::min(nearest, time_base::CyclesUntil(now, cycle));
    };
    due(SciTransmitterActive(), engine.sci.txNextCycle);
    due(SciReceiverActive(), engine.sci.rxNextCycle);
    due(AnalogSourceActive(), engine.atd.source.nextStepCycle);
    due(NoiseActive(), engine.atd.source.nextNoiseCycle);
    due(PlantActive(), engine.plant.nextSampleCycle);
    due(AtdConversionActive(), engine.atd.nextConversionCycle);
    due(ScopeSlot0Active(), engine.scopeSlots.scopes[0].nextSampleCycle);
    due(ScopeSlot1Active(), engine.scopeSlots.scopes[1].nextSampleCycle);
    if (BounceActive()) {
      const KeypadBounce& keypad = engine.bouncePattern.keypad;
      for (std::uint32_t key = 0; key < kKeypadKeyCount; ++key) {
        due(keypad.bouncing[key] != 0, keypad.nextToggleCycle[key]);
      }
    }
    due(PatternActive(), engine.bouncePattern.pattern.nextBitCycle);
    due(RtiActive(), engine.timerChannels.rti.nextEventCycle);
    return nearest;
  }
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

#include "engine/time_base.h"

#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/registers.h"
#include "engine/scope_slots.h"
#include "engine/time_base_impl.h"
#include "engine/timer_channels.h"

namespace {

// The engine's device models as the time base steps them. Each model joins here when its area
// lands: its activity test becomes the plain flag named in the comment and its step the call
// named beside it. Until then the model is idle and costs nothing.
struct EngineDevices {
  // Timer channels: Engine().timerChannels.anyOutputCompareEnabled / ScanOutputCompares().
  static bool OutputComparesEnabled() {
    return Engine().timerChannels.anyOutputCompareEnabled != 0;
  }
  static void ScanOutputCompares() { ::ScanOutputCompares(); }

  // SCI transmitter: Engine().sci.transmitterActive / SciTransmitTick().
  static bool SciTransmitterActive() { return false; }
  static void StepSciTransmitter() {}
  // SCI receiver: Engine().sci.receiverBusy / SciReceiveTick().
  static bool SciReceiverActive() { return false; }
  static void StepSciReceiver() {}
  // Analog source: its active flag in Engine().atd / AnalogSourceTick().
  static bool AnalogSourceActive() { return false; }
  static void StepAnalogSource() {}
  // Analog source noise: its noise-active flag in Engine().atd / NoiseTick().
  static bool NoiseActive() { return false; }
  static void StepNoise() {}
  // Closed-loop plant: Engine().plant active flag / PlantTick().
  static bool PlantActive() { return false; }
  static void StepPlant() {}
  // A/D conversion in progress: Engine().atd conversion flag / AtdConversionTick().
  static bool AtdConversionActive() { return false; }
  static void StepAtdConversion() {}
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
};

}  // namespace

void Hc05AddCycles(std::uint32_t n) { time_base::Hc05AddCyclesWith<EngineDevices>(n); }
void Hc08AddCycles(std::uint32_t n) { time_base::Hc08AddCyclesWith<EngineDevices>(n); }
void Hc11AddCycles(std::uint32_t n) { time_base::Hc11AddCyclesWith<EngineDevices>(n); }
void Cpu12AddCycles(std::uint32_t n) { time_base::Cpu12AddCyclesWith<EngineDevices>(n); }
void TickDevices(std::uint32_t n) { time_base::TickDevicesWith<EngineDevices>(n); }

std::uint32_t GetElapsedTime() { return Engine().timeBase.cycleCounter * GetCycleTime(); }

std::uint32_t GetCycleCounter() { return Engine().timeBase.cycleCounter; }
std::uint32_t GetTimerCounter() { return Engine().timeBase.timerCounter; }
void SetTimerCounter(std::uint32_t value) { Engine().timeBase.timerCounter = value; }
std::uint32_t GetTimerResidue() { return Engine().timeBase.timerResidue; }

#include "engine/time_base.h"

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

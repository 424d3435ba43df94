// The time base written once over a set of device models. time_base.cpp instantiates it with
// the engine's own models (EngineDevices); the tests instantiate it with models that record the
// order in which they are stepped.
//
// A Devices type provides, as static functions:
//   bool OutputComparesEnabled();   void ScanOutputCompares();
// and, in the order TickDevices steps them, eleven pairs "bool <model>Active(); void
// Step<model>();":
//   SciTransmitter, SciReceiver, AnalogSource, Noise, Plant, AtdConversion, ScopeSlot0,
//   ScopeSlot1, Bounce, Pattern, Rti.
// Each test is a plain flag read; while every model is idle a charge costs one combined test.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"

namespace time_base {

// Where a family's free-running counter and its overflow flag live, and how it counts.
struct FreeRunningTimer {
  std::uint32_t counterHigh;  // high byte; the low byte follows
  bool hasMirror;             // MC68HC05C8: the value also goes to the alternate counter
  std::uint32_t mirrorHigh;
  std::uint32_t flagRegister;
  std::uint8_t flagMask;
  bool flagWritesWhole;  // CPU12: the flag register is written with the mask alone
  std::uint32_t vector;
  std::uint32_t prescaleShift;  // one count per 2^shift cycles
  std::uint32_t period;         // the counter runs 0 .. period - 1
};

inline constexpr std::uint32_t kJ1aOverflowCycles = 1024;
inline constexpr std::uint32_t kJ1aFlagRegister = 0x0008;
inline constexpr std::uint32_t kJ1aCounterRegister = 0x0009;
inline constexpr std::uint32_t kJ1aVector = 0x07F8;

inline void RaiseTimerOverflow(std::uint32_t vector) {
  InterruptsState& irq = Engine().interrupts;
  if (!irq.timerOverflowEnabled) return;
  irq.timerOverflowVector = vector;
  irq.timerOverflowRequest = 1;
  irq.interruptPending = 1;
}

inline void SignalOverflow(const FreeRunningTimer& timer) {
  const std::uint8_t flags =
      timer.flagWritesWhole
          ? timer.flagMask
          : static_cast<std::uint8_t>(ReadIO(timer.flagRegister) | timer.flagMask);
  WriteIO(timer.flagRegister, flags);
  RaiseTimerOverflow(timer.vector);
}

// counts counts at once; true in wrapped when the counter passed through 0 at least once (the
// flag and the request only need setting once).
inline std::uint32_t AdvanceCounter(std::uint32_t counter, std::uint32_t counts,
                                    std::uint32_t period, bool& wrapped) {
  wrapped = false;
  if (counts == 0) return counter;
  if (period == 0) period = 1;
  const std::uint32_t toFirstWrap = counter + 1 >= period ? 1 : period - counter;
  if (counts < toFirstWrap) return counter + counts;
  wrapped = true;
  return (counts - toFirstWrap) % period;
}

// Every test is read (no branch between them): with all models idle that is cheaper than
// stopping at the first active one.
template <class Devices>
bool AnyDeviceActive() {
  return (Devices::SciTransmitterActive() | Devices::SciReceiverActive() |
          Devices::AnalogSourceActive() | Devices::NoiseActive() | Devices::PlantActive() |
          Devices::AtdConversionActive() | Devices::ScopeSlot0Active() |
          Devices::ScopeSlot1Active() | Devices::BounceActive() | Devices::PatternActive() |
          Devices::RtiActive()) != 0;
}

template <class Devices>
[[gnu::noinline]] void StepDevicesEachCycle(std::uint32_t n) {
  std::uint32_t& cycleCounter = Engine().timeBase.cycleCounter;
  for (; n != 0; --n) {
    ++cycleCounter;
    if (Devices::SciTransmitterActive()) Devices::StepSciTransmitter();
    if (Devices::SciReceiverActive()) Devices::StepSciReceiver();
    if (Devices::AnalogSourceActive()) Devices::StepAnalogSource();
    if (Devices::NoiseActive()) Devices::StepNoise();
    if (Devices::PlantActive()) Devices::StepPlant();
    if (Devices::AtdConversionActive()) Devices::StepAtdConversion();
    if (Devices::ScopeSlot0Active()) Devices::StepScopeSlot0();
    if (Devices::ScopeSlot1Active()) Devices::StepScopeSlot1();
    if (Devices::BounceActive()) Devices::StepBounce();
    if (Devices::PatternActive()) Devices::StepPattern();
    if (Devices::RtiActive()) Devices::StepRti();
  }
}

template <class Devices>
[[gnu::always_inline]] inline void TickDevicesWith(std::uint32_t n) {
  // With every model idle none can wake another, so the cycles pass at once.
  if (!AnyDeviceActive<Devices>()) {
    Engine().timeBase.cycleCounter += n;
    return;
  }
  StepDevicesEachCycle<Devices>(n);
}

// The counter's two bytes, straight from the register image when the block holds both (the
// other addresses read 0 and take no write, as through ReadIO and WriteIO).
inline std::uint32_t ReadCounterBytes(std::uint32_t high) {
  const MemoryState& mem = Engine().memory;
  if (high >= mem.ioRegion.start && high < mem.ioRegion.end) {
    const std::uint32_t at = high - mem.ioRegion.start;
    return (std::uint32_t{mem.ioRegisters[at]} << 8) | mem.ioRegisters[at + 1];
  }
  return (std::uint32_t{ReadIO(high)} << 8) | ReadIO(high + 1);
}

inline void WriteCounterBytes(std::uint32_t high, std::uint32_t counter) {
  const auto highByte = static_cast<std::uint8_t>(counter >> 8);
  const auto lowByte = static_cast<std::uint8_t>(counter);
  MemoryState& mem = Engine().memory;
  if (high >= mem.ioRegion.start && high < mem.ioRegion.end) {
    const std::uint32_t at = high - mem.ioRegion.start;
    mem.ioRegisters[at] = highByte;
    mem.ioRegisters[at + 1] = lowByte;
    return;
  }
  WriteIO(high, highByte);
  WriteIO(high + 1, lowByte);
}

// The compares see every value of the counter, and a compare may clear it.
template <class Devices>
[[gnu::noinline]] std::uint32_t CountThroughCompares(const FreeRunningTimer& timer,
                                                     std::uint32_t counter, std::uint32_t counts) {
  TimeBaseState& tb = Engine().timeBase;
  for (; counts != 0; --counts) {
    std::uint32_t next = counter + 1;
    if (next >= timer.period) {
      next = 0;
      SignalOverflow(timer);
    }
    counter = next;
    if (Devices::OutputComparesEnabled()) {
      tb.timerCounter = counter;
      Devices::ScanOutputCompares();
      counter = tb.timerCounter;
    }
  }
  return counter;
}

// One charge of n cycles on a 16-bit free-running counter, then the device cycles.
template <class Devices>
[[gnu::always_inline]] inline void RunFreeRunningTimer(const FreeRunningTimer& timer,
                                                       std::uint32_t n) {
  if (timer.counterHigh == kNoRegister) {  // no derivative selected
    TickDevicesWith<Devices>(n);
    return;
  }
  TimeBaseState& tb = Engine().timeBase;
  std::uint32_t counter = ReadCounterBytes(timer.counterHigh);

  std::uint32_t counts = n;
  if (timer.prescaleShift != 0) {
    tb.timerResidue = (tb.timerResidue & ((1u << timer.prescaleShift) - 1)) + n;
    counts = tb.timerResidue >> timer.prescaleShift;
  }

  if (Devices::OutputComparesEnabled()) {
    counter = CountThroughCompares<Devices>(timer, counter, counts);
  } else {
    bool wrapped = false;
    counter = AdvanceCounter(counter, counts, timer.period, wrapped);
    if (wrapped) SignalOverflow(timer);
  }

  tb.timerCounter = counter;
  WriteCounterBytes(timer.counterHigh, counter);
  if (timer.hasMirror) WriteCounterBytes(timer.mirrorHigh, counter);
  TickDevicesWith<Devices>(n);
}

// MC68HC705J1A: a 1024-cycle overflow period whose position / 4 shows in $0009.
template <class Devices>
void RunJ1aTimer(std::uint32_t n) {
  TimeBaseState& tb = Engine().timeBase;
  tb.timerResidue += n;
  if (tb.timerResidue >= kJ1aOverflowCycles) {
    tb.timerResidue %= kJ1aOverflowCycles;
    WriteIO(kJ1aFlagRegister, static_cast<std::uint8_t>(ReadIO(kJ1aFlagRegister) | 0x80));
    RaiseTimerOverflow(kJ1aVector);
  }
  WriteIO(kJ1aCounterRegister, static_cast<std::uint8_t>(tb.timerResidue / 4));
  TickDevicesWith<Devices>(n);
}

inline constexpr std::uint32_t kFullPeriod = 0x10000;

// The selected derivative's counter registers, counting as its family does.
inline FreeRunningTimer ChipTimerCounting(std::uint32_t prescaleShift, std::uint32_t period) {
  const ChipTimer& timer = Engine().chip.timer;
  return {timer.counterHigh,
          timer.mirrorHigh != kNoRegister,
          timer.mirrorHigh,
          timer.overflowFlagRegister,
          timer.overflowFlagMask,
          timer.overflowFlagWrittenAlone,
          timer.overflowVector,
          prescaleShift,
          period};
}

inline FreeRunningTimer Hc05C8Timer() { return ChipTimerCounting(2, kFullPeriod); }

inline FreeRunningTimer Hc08Timer() {
  const std::uint32_t prescaler = GetTimerPrescaler();
  return ChipTimerCounting(prescaler <= 6 ? prescaler : 0, GetTimerModulo());
}

inline FreeRunningTimer Hc11Timer() {
  // Prescaler 1, 2, 3 divide by 4, 8, 16.
  static constexpr std::uint32_t kShifts[4] = {0, 2, 3, 4};
  const std::uint32_t prescaler = GetTimerPrescaler();
  return ChipTimerCounting(prescaler < 4 ? kShifts[prescaler] : 0, kFullPeriod);
}

inline FreeRunningTimer Cpu12Timer() {
  const std::uint32_t prescaler = GetTimerPrescaler();
  return ChipTimerCounting(prescaler <= 7 ? prescaler : 0, kFullPeriod);
}

template <class Devices>
void Hc05AddCyclesWith(std::uint32_t n) {
  // The MC68HC705J1A has no 16-bit counter, only its overflow divider.
  if (Engine().chip.timer.counterHigh != kNoRegister) {
    RunFreeRunningTimer<Devices>(Hc05C8Timer(), n);
  } else {
    RunJ1aTimer<Devices>(n);
  }
}

template <class Devices>
void Hc08AddCyclesWith(std::uint32_t n) {
  RunFreeRunningTimer<Devices>(Hc08Timer(), n);
}

template <class Devices>
void Hc11AddCyclesWith(std::uint32_t n) {
  RunFreeRunningTimer<Devices>(Hc11Timer(), n);
}

template <class Devices>
void Cpu12AddCyclesWith(std::uint32_t n) {
  RunFreeRunningTimer<Devices>(Cpu12Timer(), n);
}

}  // namespace time_base

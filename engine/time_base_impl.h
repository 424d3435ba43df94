// The time base written once over a set of device models. time_base.cpp instantiates it with
// the engine's own models (EngineDevices); the tests instantiate it with models that record the
// order in which they are stepped.
//
// A Devices type provides, as static members:
//   bool OutputComparesEnabled();   void ScanOutputCompares();
//   constexpr DeviceModel kModels[];  its device models, in the order TickDevices steps them
// It may also tell when its compares next have work:
//   std::uint32_t CountsToNextCompare(std::uint32_t counter, std::uint32_t period);
//     counts from counter until it first equals the value of an enabled compare (kNoEvent for
//     none);
// and when every model gives its next event, the time base knows when its models next have work.
// Then the compares are scanned only at a count that matches and the models stepped only in a
// cycle in which one is due, and the charges between such events cost a few adds; without them,
// the compares are scanned after every count and the active models stepped in every cycle.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"

namespace time_base {

inline constexpr std::uint32_t kNoEvent = 0xFFFFFFFFu;

// One device model as the time base steps it.
struct DeviceModel {
  bool (*active)();  // it has work (a plain flag of its state)
  void (*step)();    // one cycle of it
  // The cycle (an absolute cycle-counter value) of its next event, asked while it is active;
  // null when the model keeps no schedule.
  std::uint32_t (*nextEvent)() = nullptr;
};

template <class Devices>
concept SchedulesCompares = requires(std::uint32_t value) {
  { Devices::CountsToNextCompare(value, value) } -> std::same_as<std::uint32_t>;
};

template <class Devices>
inline constexpr std::size_t kModelCount = std::size(Devices::kModels);

template <class Devices>
inline constexpr bool SchedulesDevices =
    std::ranges::all_of(Devices::kModels, [](const DeviceModel& m) { return m.nextEvent; });

// Cycles from now until the cycle due comes round (a due cycle equal to now comes round only
// after 2^32 cycles: as good as never).
inline std::uint32_t CyclesUntil(std::uint32_t now, std::uint32_t due) {
  const std::uint32_t cycles = due - now;
  return cycles == 0 ? kNoEvent : cycles;
}

// Counts from counter until it wraps to 0 (a counter at or above the period wraps on its next
// count).
inline std::uint32_t CountsToWrap(std::uint32_t counter, std::uint32_t period) {
  return counter + 1 >= period ? 1 : period - counter;
}

// Counts from counter until it first shows value; a value at or above the period never comes.
inline std::uint32_t CountsToValue(std::uint32_t counter, std::uint32_t value,
                                   std::uint32_t period) {
  if (value >= period) return kNoEvent;
  if (counter + 1 >= period) return value + 1;
  return value > counter ? value - counter : period - counter + value;
}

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
  const std::uint32_t toFirstWrap = CountsToWrap(counter, period);
  if (counts < toFirstWrap) return counter + counts;
  wrapped = true;
  return (counts - toFirstWrap) % period;
}

// The loops over the models are unrolled at compile time: each model's functions are known
// where they are called, so they inline as if written out one by one.

// Every test is read (no branch between them): with all models idle that is cheaper than
// stopping at the first active one.
template <class Devices, std::size_t... I>
[[gnu::always_inline]] inline bool AnyDeviceActive(std::index_sequence<I...>) {
  return (static_cast<unsigned>(Devices::kModels[I].active()) | ...) != 0;
}
template <class Devices>
[[gnu::always_inline]] inline bool AnyDeviceActive() {
  return AnyDeviceActive<Devices>(std::make_index_sequence<kModelCount<Devices>>{});
}

// One cycle of every active model, in the table's order.
template <class Devices, std::size_t... I>
[[gnu::always_inline]] inline void StepActiveDevices(std::index_sequence<I...>) {
  ((Devices::kModels[I].active() ? Devices::kModels[I].step() : void()), ...);
}

template <class Devices>
[[gnu::noinline]] void StepDevicesEachCycle(std::uint32_t n) {
  std::uint32_t& cycleCounter = Engine().timeBase.cycleCounter;
  for (; n != 0; --n) {
    ++cycleCounter;
    StepActiveDevices<Devices>(std::make_index_sequence<kModelCount<Devices>>{});
  }
}

// Cycles from now until the first cycle in which an active model is due; kNoEvent for none.
template <class Devices, std::size_t... I>
std::uint32_t CyclesToNextDeviceEvent(std::index_sequence<I...>) {
  const std::uint32_t now = Engine().timeBase.cycleCounter;
  std::uint32_t nearest = kNoEvent;
  ((Devices::kModels[I].active()
        ? void(nearest = std::min(nearest, CyclesUntil(now, Devices::kModels[I].nextEvent())))
        : void()),
   ...);
  return nearest;
}
template <class Devices>
std::uint32_t CyclesToNextDeviceEvent() {
  return CyclesToNextDeviceEvent<Devices>(std::make_index_sequence<kModelCount<Devices>>{});
}

// The cycles pass at once up to each cycle in which a model is due; that cycle steps every
// active model in the fixed order, as a cycle always did.
template <class Devices>
[[gnu::noinline]] void StepDevicesAtEvents(std::uint32_t n) {
  TimeBaseState& tb = Engine().timeBase;
  for (;;) {
    const std::uint32_t toEvent = CyclesToNextDeviceEvent<Devices>();
    if (n < toEvent) {
      tb.quietCyclesFrom = tb.cycleCounter;
      tb.quietCycles = toEvent;
      tb.cycleCounter += n;
      return;
    }
    tb.cycleCounter += toEvent - 1;
    n -= toEvent;
    StepDevicesEachCycle<Devices>(1);
  }
}

template <class Devices>
[[gnu::always_inline]] inline void TickDevicesWith(std::uint32_t n) {
  TimeBaseState& tb = Engine().timeBase;
  if constexpr (SchedulesDevices<Devices>) {
    if (std::uint64_t{tb.cycleCounter - tb.quietCyclesFrom} + n < tb.quietCycles) {
      assert(CyclesToNextDeviceEvent<Devices>() > n && "a device event came without a reschedule");
      tb.cycleCounter += n;
      return;
    }
    StepDevicesAtEvents<Devices>(n);
  } else {
    // With every model idle none can wake another, so the cycles pass at once.
    if (!AnyDeviceActive<Devices>()) {
      tb.cycleCounter += n;
      return;
    }
    StepDevicesEachCycle<Devices>(n);
  }
}

// The counter's two bytes, straight from the register image when the block holds both (the
// other addresses read 0 and take no write, as through ReadIO and WriteIO).
inline std::uint32_t ReadCounterBytes(std::uint32_t high, std::uint32_t index) {
  if (index != kCounterOutsideImage) {
    const auto& image = Engine().memory.ioRegisters;
    return (std::uint32_t{image[index]} << 8) | image[index + 1];
  }
  return (std::uint32_t{ReadIO(high)} << 8) | ReadIO(high + 1);
}

inline void WriteCounterBytes(std::uint32_t high, std::uint32_t index, std::uint32_t counter) {
  const auto highByte = static_cast<std::uint8_t>(counter >> 8);
  const auto lowByte = static_cast<std::uint8_t>(counter);
  if (index != kCounterOutsideImage) {
    auto& image = Engine().memory.ioRegisters;
    image[index] = highByte;
    image[index + 1] = lowByte;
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

// The counts pass at once up to each wrap and each count that meets a compare; there the
// overflow is signalled and the compares scanned, as after every count. Leaves the span of
// quiet counts from where the charge ends.
template <class Devices>
[[gnu::noinline]] std::uint32_t CountToEvents(const FreeRunningTimer& timer, std::uint32_t counter,
                                              std::uint32_t counts) {
  TimeBaseState& tb = Engine().timeBase;
  const std::uint32_t period = timer.period;
  if (!Devices::OutputComparesEnabled()) {
    bool wrapped = false;
    counter = AdvanceCounter(counter, counts, period, wrapped);
    if (wrapped) SignalOverflow(timer);
    tb.quietCountsFrom = counter;
    tb.quietCounts = CountsToWrap(counter, period);
    return counter;
  }
  for (;;) {
    const std::uint32_t toWrap = CountsToWrap(counter, period);
    const std::uint32_t toCompare = Devices::CountsToNextCompare(counter, period);
    const std::uint32_t toEvent = toWrap < toCompare ? toWrap : toCompare;
    if (counts < toEvent) {
      tb.quietCountsFrom = counter;
      tb.quietCounts = toEvent;
      return counter + counts;
    }
    counts -= toEvent;
    if (toEvent == toWrap) {
      counter = 0;
      SignalOverflow(timer);
    } else {
      counter += toEvent;
    }
    if (toEvent == toCompare) {
      tb.timerCounter = counter;
      Devices::ScanOutputCompares();
      counter = tb.timerCounter;
    }
  }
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
  std::uint32_t counter = ReadCounterBytes(timer.counterHigh, timer.counterIndex);

  std::uint32_t counts = n;
  if (timer.prescaleShift != 0) {
    tb.timerResidue = (tb.timerResidue & ((1u << timer.prescaleShift) - 1)) + n;
    counts = tb.timerResidue >> timer.prescaleShift;
  }

  if constexpr (SchedulesCompares<Devices>) {
    // A counter written since (by a program or a window) below the span's start finds no
    // schedule: the difference wraps.
    if (std::uint64_t{counter - tb.quietCountsFrom} + counts < tb.quietCounts) {
      assert(CountsToWrap(counter, timer.period) > counts &&
             (!Devices::OutputComparesEnabled() ||
              Devices::CountsToNextCompare(counter, timer.period) > counts) &&
             "a compare came without a reschedule");
      counter += counts;
    } else {
      counter = CountToEvents<Devices>(timer, counter, counts);
    }
  } else if (Devices::OutputComparesEnabled()) {
    counter = CountThroughCompares<Devices>(timer, counter, counts);
  } else {
    bool wrapped = false;
    counter = AdvanceCounter(counter, counts, timer.period, wrapped);
    if (wrapped) SignalOverflow(timer);
  }

  tb.timerCounter = counter;
  WriteCounterBytes(timer.counterHigh, timer.counterIndex, counter);
  if (timer.hasMirror) WriteCounterBytes(timer.mirrorHigh, timer.mirrorIndex, counter);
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
  // The counter register straight into the image, as WriteIO writes it.
  MemoryState& memory = Engine().memory;
  if (memory.ioRegion.Contains(kJ1aCounterRegister)) {
    memory.ioRegisters[kJ1aCounterRegister - memory.ioRegion.start] =
        static_cast<std::uint8_t>(tb.timerResidue / 4);
  }
  TickDevicesWith<Devices>(n);
}

// --- The counter of each family, described once per change of what it depends on ----------

inline constexpr std::uint32_t kFullPeriod = 0x10000;

enum TimerFamily : std::uint32_t { kHc05Timer = 1, kHc08Timer, kHc11Timer, kCpu12Timer };

// Where the high byte sits in the register image when the block holds both bytes.
inline std::uint32_t CounterImageIndex(std::uint32_t high) {
  const MemoryRegion& block = Engine().memory.ioRegion;
  if (high >= block.start && high < block.end) return high - block.start;
  return kCounterOutsideImage;
}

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
          period == 0 ? 1 : period,  // a counter of period 0 stays at 0, as one of period 1
          CounterImageIndex(timer.counterHigh),
          CounterImageIndex(timer.mirrorHigh)};
}

inline FreeRunningTimer DescribeTimer(TimerFamily family) {
  const std::uint32_t prescaler = GetTimerPrescaler();
  switch (family) {
    case kHc05Timer:
      return ChipTimerCounting(2, kFullPeriod);
    case kHc08Timer:
      return ChipTimerCounting(prescaler <= 6 ? prescaler : 0, GetTimerModulo());
    case kHc11Timer: {
      // Prescaler 1, 2, 3 divide by 4, 8, 16.
      static constexpr std::uint32_t kShifts[4] = {0, 2, 3, 4};
      return ChipTimerCounting(prescaler < 4 ? kShifts[prescaler] : 0, kFullPeriod);
    }
    case kCpu12Timer:
      break;
  }
  return ChipTimerCounting(prescaler <= 7 ? prescaler : 0, kFullPeriod);
}

[[gnu::noinline]] inline void Redescribe(TimerFamily family) {
  TimeBaseState& tb = Engine().timeBase;
  tb.timer = DescribeTimer(family);
  tb.timerFamily = family;
  const bool plain = tb.timer.counterHigh != kNoRegister &&
                     tb.timer.counterIndex != kCounterOutsideImage && !tb.timer.hasMirror;
  tb.plainTimerFamily = plain ? static_cast<std::uint32_t>(family) : 0u;
  tb.quietCounts = 0;
}

template <TimerFamily kFamily>
[[gnu::always_inline]] inline const FreeRunningTimer& CurrentTimer() {
  TimeBaseState& tb = Engine().timeBase;
  if (tb.timerFamily != kFamily) [[unlikely]] {
    Redescribe(kFamily);
  }
  return tb.timer;
}

// Writes the counter the window's charges have made: the counts the prescaler made of the
// cycles charged since lazyFrom, and the residue as the last charge left it (the unreduced sum
// of that charge and what the earlier ones left over). The window goes on from here, shortened
// by the cycles that passed (a cycle counter moved by someone else may close it).
inline void WritePendingCounter() {
  TimeBaseState& tb = Engine().timeBase;
  if (!tb.lazyPending) return;
  tb.lazyPending = false;
  const std::uint32_t cycles = tb.lazyPendingCycles;
  tb.lazyPendingCycles = 0;
  const std::uint32_t shift = tb.timer.prescaleShift;
  std::uint32_t counts = cycles;
  std::uint32_t residue = tb.lazyResidue;
  if (shift != 0) {
    const std::uint32_t mask = (1u << shift) - 1;
    const std::uint64_t total = std::uint64_t{tb.lazyResidue & mask} + cycles;
    counts = static_cast<std::uint32_t>(total >> shift);
    residue = static_cast<std::uint32_t>((total - tb.lastCharge) & mask) + tb.lastCharge;
  }
  const std::uint32_t counter = tb.lazyCounter + counts;
  tb.timerCounter = counter;
  tb.timerResidue = residue;
  WriteCounterBytes(tb.timer.counterHigh, tb.timer.counterIndex, counter);
  const std::uint32_t passed = tb.cycleCounter - tb.lazyFrom;
  if (passed >= tb.lazyCycles) {
    tb.lazyFamily = 0;
    return;
  }
  tb.lazyCycles -= passed;
  tb.lazyFrom = tb.cycleCounter;
  tb.lazyCounter = counter;
  tb.lazyResidue = residue;
}

// After a charge through the events: the cycles from now on that neither bring the counter to
// the end of its quiet counts nor a model to its next event.
template <TimerFamily kFamily>
void OpenWindow() {
  TimeBaseState& tb = Engine().timeBase;
  tb.lazyFamily = 0;
  if (tb.plainTimerFamily != kFamily) return;
  const std::uint32_t counter = ReadCounterBytes(tb.timer.counterHigh, tb.timer.counterIndex);
  const std::uint32_t countsUsed = counter - tb.quietCountsFrom;
  const std::uint32_t cyclesUsed = tb.cycleCounter - tb.quietCyclesFrom;
  if (countsUsed >= tb.quietCounts || cyclesUsed >= tb.quietCycles) return;
  // Counts stay below quietCounts - countsUsed while the prescaler's residue plus the cycles
  // stays below that many whole divisions.
  const std::uint32_t shift = tb.timer.prescaleShift;
  const std::uint32_t residue = shift != 0 ? tb.timerResidue & ((1u << shift) - 1) : 0;
  const std::uint64_t counterRoom =
      (std::uint64_t{tb.quietCounts - countsUsed} << shift) - residue;
  const std::uint64_t deviceRoom = tb.quietCycles - cyclesUsed;
  const std::uint64_t room = counterRoom < deviceRoom ? counterRoom : deviceRoom;
  if (room == 0) return;
  tb.lazyCycles = room > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(room);
  tb.lazyFrom = tb.cycleCounter;
  tb.lazyCounter = counter;
  tb.lazyResidue = tb.timerResidue;
  tb.timerCounter = counter;
  tb.lazyPending = false;
  tb.lazyPendingCycles = 0;
  tb.lazyFamily = kFamily;
}

template <class Devices, TimerFamily kFamily>
[[gnu::noinline]] void ChargeThroughEvents(std::uint32_t n) {
  WritePendingCounter();
  RunFreeRunningTimer<Devices>(CurrentTimer<kFamily>(), n);
  if constexpr (SchedulesCompares<Devices> && SchedulesDevices<Devices>) OpenWindow<kFamily>();
}

// A charge within the window (a counter in the register image with no second copy, no event
// of the counter or of a model before the window's end) adds its cycles and nothing else: the
// counter they make is written when someone reads it. Every other charge takes the whole path.
template <class Devices, TimerFamily kFamily>
[[gnu::always_inline]] inline void Charge(std::uint32_t n) {
  if constexpr (SchedulesCompares<Devices> && SchedulesDevices<Devices>) {
    TimeBaseState& tb = Engine().timeBase;
    const std::uint32_t cycle = tb.cycleCounter;
    if (tb.lazyFamily == kFamily && std::uint64_t{cycle - tb.lazyFrom} + n < tb.lazyCycles) {
      tb.cycleCounter = cycle + n;
      tb.lazyPendingCycles += n;
      tb.lastCharge = n;
      tb.lazyPending = true;
      return;
    }
  }
  ChargeThroughEvents<Devices, kFamily>(n);
}

// Always inside Hc05AddCycles, whatever else the inliner weighs: a call more per charge would
// cost every 6805 step.
template <class Devices>
[[gnu::always_inline]] inline void Hc05AddCyclesWith(std::uint32_t n) {
  // The MC68HC705J1A has no 16-bit counter, only its overflow divider.
  if (Engine().chip.timer.counterHigh != kNoRegister) {
    Charge<Devices, kHc05Timer>(n);
  } else {
    RunJ1aTimer<Devices>(n);
  }
}

template <class Devices>
void Hc08AddCyclesWith(std::uint32_t n) {
  Charge<Devices, kHc08Timer>(n);
}

template <class Devices>
void Hc11AddCyclesWith(std::uint32_t n) {
  Charge<Devices, kHc11Timer>(n);
}

template <class Devices>
void Cpu12AddCyclesWith(std::uint32_t n) {
  Charge<Devices, kCpu12Timer>(n);
}

}  // namespace time_base

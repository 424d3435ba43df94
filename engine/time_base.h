// Simulated time: the cycle counter, the free-running timer of each CPU family and the
// per-cycle step of the device models.
//
// Every executor (and the interrupt entry) charges its cycles through its family's add-cycles
// function before its bus cycles. That function first runs the free-running timer for all the
// cycles of the charge (prescaler, overflow flag and request, output compares), then lets
// TickDevices advance the cycle counter. Both keep a schedule: counts that neither wrap the
// counter nor meet a compare pass at once, and so do cycles in which no device model has work;
// the compares are scanned at the count that matches, and the device models are stepped, in
// their fixed order, at each cycle in which one of them is due.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

// MC68HC05C8 ($0018:$0019) or MC68HC705J1A (every other code) timer.
void Hc05AddCycles(std::uint32_t n);
// MC68HC708XL36, MC68HC08AB32 TIM counter ($0022:$0023) with its modulo.
void Hc08AddCycles(std::uint32_t n);
// 6811 TCNT ($100E:$100F, or $000E:$000F on codes 211, 411, 611).
void Hc11AddCycles(std::uint32_t n);
// 68HC12 TCNT ($0084:$0085) or 9S12 TCNT ($0044:$0045).
void Cpu12AddCycles(std::uint32_t n);

// Advances the cycle counter by n, stepping the device models at each cycle in which one is
// due. Called only by the add-cycles functions.
void TickDevices(std::uint32_t n);

// What the schedule must hear of. A change of the chip description, the prescaler, the modulo
// or the register block's place:
void TimerSettingsChanged();
// A compare value set, a compare enabled or disabled:
void CompareScheduleChanged();
// A device model started, or its next event set (a step of the model during a charge needs no
// call):
void DeviceScheduleChanged();

// Writes the counter that the charges since it was last written have made into the register
// image, timerCounter and timerResidue. Everything that reads or writes the register image or
// these values calls it first (the raw accesses do); a charge that meets no event only adds its
// cycles.
inline void SyncTimerCounter();
// After a write into the register image at address: a write of the counter's bytes closes the
// window (the next charge starts from the bytes written).
inline void TimerImageWritten(std::uint32_t address);
// SyncTimerCounter, and the next charge takes the whole path (the counter bytes were written, or
// what the window depends on changed).
void CloseTimerWindow();

// Simulated nanoseconds since reset, CycleCounter x CycleTime modulo 2^32; callers work with
// differences of two readings.
std::uint32_t GetElapsedTime();

std::uint32_t GetCycleCounter();
// The counter value the last add-cycles call left; the output compares may clear it.
std::uint32_t GetTimerCounter();
void SetTimerCounter(std::uint32_t value);
std::uint32_t GetTimerResidue();

[[gnu::noinline]] void WritePendingTimerCounter();

inline void SyncTimerCounter() {
  if (Engine().timeBase.lazyPending) WritePendingTimerCounter();
}

inline void TimerImageWritten(std::uint32_t address) {
  TimeBaseState& tb = Engine().timeBase;
  if (tb.lazyFamily != 0 && address - tb.timer.counterHigh < 2) tb.lazyFamily = 0;
}

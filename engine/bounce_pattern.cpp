/*
 * Simulates contact bounce on keypad keys and plays a string of characters onto up to two input
 * pins. Both parts live in the engine's bouncePattern state and work by appointment: a step stores
 * the cycle of the next event, and the tick acts only when the counter equals it. A key goes from
 * StartKeyBounce through ScheduleBounce to repeated BounceKeyStep calls. A pattern needs
 * PatternSetup for its pins and PatternStart for its string; PatternTick then writes one character
 * per bit time until PatternNextBit finds the end.
 */
#include "engine/bounce_pattern.h"

#include <algorithm>
#include <limits>

#include "engine/cycle_scaling.h"
#include "engine/engine_state.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/pin_interrupts.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/time_base.h"

namespace {

KeypadBounce& Keypad() { return Engine().bouncePattern.keypad; }
PatternGenerator& Generator() { return Engine().bouncePattern.pattern; }
std::uint32_t Now() { return Engine().timeBase.cycleCounter; }

// A new schedule restarts every key's clock: its next toggle comes this many cycles on.
constexpr std::uint32_t kFirstToggleDelay = 10;

void RecomputeAnyBouncing() {
  KeypadBounce& keypad = Keypad();
  keypad.anyBouncing = 0;
  for (std::uint32_t flag : keypad.bouncing) keypad.anyBouncing |= flag != 0 ? 1 : 0;
}

// --- Pattern pins -------------------------------------------------------------------------------

std::uint8_t Peek(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

// The pattern may drive a pin only while the chip has it as an input.
bool CanDrive(const PatternOutput& output) {
  if (output.enabled == 0) return false;
  // Without a direction register the mask stands in for the register's content, so a mask of 0
  // lets the pin be driven at any time and a non-zero mask blocks it for good.
  const std::uint8_t direction =
      output.directionRegister != 0 ? Peek(output.directionRegister) : output.directionMask;
  return (direction & output.directionMask) == 0;
}

std::uint8_t WithLevel(std::uint8_t byte, std::uint8_t mask, bool high) {
  return static_cast<std::uint8_t>(high ? byte | mask : byte & ~mask);
}

// Bit time of character index along the string: (L x 100 - i x A) x B / (L x 100), in 64 bits
// so that long strings and slow bits do not wrap, and at least one cycle when the acceleration
// would shrink it to nothing.
std::uint32_t BitDuration(const PatternGenerator& generator) {
  if (generator.acceleration == 0) return std::max<std::uint32_t>(generator.bitCycles, 1);
  // With length 10, acceleration 50 and 1000 cycles per bit, the character at index 4 gets (1000 -
  // 200) x 1000 / 1000 = 800 cycles; acceleration -50 stretches it to 1200. The divisor is not
  // zero because PatternStart turns empty strings away.
  const std::int64_t whole = std::int64_t{generator.length} * 100;
  const std::int64_t share = whole - std::int64_t{generator.bitIndex} * generator.acceleration;
  const std::int64_t cycles = share * generator.bitCycles / whole;
  constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(cycles, 1, kMax));
}

void StopPattern() {
  Generator().active = 0;
  // State 0 releases every remote key, whichever key is named, since the setter clears them all
  // first.
  SetRemoteKeyState(0, 0);
}

}  // namespace

// --- Keypad and bounce ------------------------------------------------------------------------

void SetKeypadKeyState(std::uint32_t key, std::uint32_t state) {
  if (key < kKeypadKeyCount) Keypad().keyState[key] = state;
}

std::uint32_t GetKeypadKeyState(std::uint32_t key) {
  return key < kKeypadKeyCount ? Keypad().keyState[key] : 0;
}

void SetBounceTime(std::uint32_t microseconds) {
  KeypadBounce& keypad = Keypad();
  const std::uint32_t cycleTime = GetCycleTime();
  const std::uint32_t t20 = CyclesOf(microseconds, 50, cycleTime);
  const std::uint32_t t10 = CyclesOf(microseconds, 100, cycleTime);
  const std::uint32_t t5 = CyclesOf(microseconds, 200, cycleTime);
  if (t20 < 2) {
    // Too short to be seen: keys stop where they are.
    keypad.bounceTimeMicroseconds = 0;
    keypad.anyBouncing = 0;
    keypad.bouncing.fill(0);
  } else {
    keypad.bounceTimeMicroseconds = microseconds;
    keypad.bounceIntervals = {t10, t5, t20, t10, t5, t20, t10, t5};
  }
  keypad.nextToggleCycle.fill(Now() + kFirstToggleDelay);
  DeviceScheduleChanged();
}

std::uint32_t GetBounceTime() { return Keypad().bounceTimeMicroseconds; }

void StartKeyBounce(std::uint32_t key) {
  if (key >= kKeypadKeyCount) return;
  KeypadBounce& keypad = Keypad();
  if (keypad.bounceTimeMicroseconds != 0) {
    keypad.bouncing[key] = 1;
    keypad.togglesDone[key] = 0;
    ScheduleBounce(key);
  } else {
    keypad.bouncing[key] = 0;
  }
  RecomputeAnyBouncing();
}

// togglesDone counts the toggles scheduled so far, so its value before the increment picks the
// interval. The interval is raised to at least one cycle because a toggle due in the current cycle
// could be missed by the equality test in BounceKeyStep.
void ScheduleBounce(std::uint32_t key) {
  if (key >= kKeypadKeyCount) return;
  KeypadBounce& keypad = Keypad();
  const std::uint32_t toggle = std::min(keypad.togglesDone[key], kBounceToggleCount - 1);
  keypad.nextToggleCycle[key] = Now() + std::max<std::uint32_t>(keypad.bounceIntervals[toggle], 1);
  ++keypad.togglesDone[key];
  DeviceScheduleChanged();
}

void BounceKeyStep(std::uint32_t key) {
  if (key >= kKeypadKeyCount) return;
  KeypadBounce& keypad = Keypad();
  if (keypad.nextToggleCycle[key] != Now()) return;
  keypad.keyState[key] = keypad.keyState[key] == 0 ? 1 : 0;
  // StartKeyBounce has already counted the first toggle, so the key flips exactly
  // kBounceToggleCount times: the last flip finds the count reached and ends the bounce. An even
  // count leaves the key in the state it started from.
  if (keypad.togglesDone[key] < kBounceToggleCount) {
    ScheduleBounce(key);
  } else {
    keypad.bouncing[key] = 0;
  }
  ReportPortChange(kIOHintBouncingKey);
}

void BounceTick() {
  const KeypadBounce& keypad = Keypad();
  for (std::uint32_t key = 0; key < kKeypadKeyCount; ++key) {
    if (keypad.bouncing[key] != 0) BounceKeyStep(key);
  }
}

bool IsAnyKeyBouncing() { return Keypad().anyBouncing; }

bool IsKeyBouncing(std::uint32_t key) {
  return key < kKeypadKeyCount && Keypad().bouncing[key] != 0;
}

void BounceReset() {
  Keypad().bouncing.fill(0);
  Keypad().anyBouncing = 0;
}

// --- Remote keys and the pattern generator ----------------------------------------------------

void SetRemoteKeyState(std::uint32_t key, std::uint32_t state) {
  auto& keys = Engine().bouncePattern.remoteKeyState;
  // At most one remote key is down at a time: setting one releases the others, and a key number
  // out of range just releases them all.
  keys.fill(0);
  if (key < kRemoteKeyCount) keys[key] = state;
}

std::uint32_t GetRemoteKeyState(std::uint32_t key) {
  return key < kRemoteKeyCount ? Engine().bouncePattern.remoteKeyState[key] : 0;
}

void PatternSetup(std::uint32_t enabled1, std::uint32_t port1, std::uint8_t pinMask1,
                  std::uint32_t directionRegister1, std::uint8_t directionMask1,
                  std::uint32_t enabled2, std::uint32_t port2, std::uint8_t pinMask2,
                  std::uint32_t directionRegister2, std::uint8_t directionMask2,
                  char idleCharacter) {
  PatternGenerator& generator = Generator();
  generator.outputs[0] = {enabled1, port1, pinMask1, directionRegister1, directionMask1};
  generator.outputs[1] = {enabled2, port2, pinMask2, directionRegister2, directionMask2};
  generator.idleLevel = idleCharacter == '1' ? 1 : 0;
  SetRemoteKeyState(0, 0);
  PatternDriveIdle();
}

// Writes a port only when the pin's level differs, and unlike PatternTick it neither signals a pin
// change nor refreshes the display.
void PatternDriveIdle() {
  const PatternGenerator& generator = Generator();
  for (const PatternOutput& output : generator.outputs) {
    if (!CanDrive(output)) continue;
    const std::uint8_t before = Peek(output.port);
    const std::uint8_t after = WithLevel(before, output.pinMask, generator.idleLevel == 1);
    if (after != before) PokeByte(output.port, after);
  }
}

void PatternStart(std::uint32_t bitTimeMicroseconds, std::int32_t acceleration,
                  const std::string& pattern) {
  PatternGenerator& generator = Generator();
  generator.pattern = pattern;
  generator.length = static_cast<std::uint32_t>(
      std::min<std::size_t>(pattern.size(), std::numeric_limits<std::uint32_t>::max()));
  if (generator.length == 0) {
    StopPattern();
    return;
  }
  generator.bitCycles = IntervalCyclesOf(bitTimeMicroseconds, 1000, GetCycleTime());
  generator.bitIndex = 0;
  generator.acceleration = acceleration;
  generator.active = 1;
  // This books the first bit time and moves the index to 1 without writing a pin. For "101", the
  // ticks write the characters at index 1 and 2, and the pattern ends in the tick that writes the
  // last one. A string of one character ends here at once.
  PatternNextBit();
}

std::uint32_t PatternNextBit() {
  PatternGenerator& generator = Generator();
  // The duration must be taken before the index moves on, since it belongs to the character now on
  // the pins.
  generator.nextBitCycle = Now() + BitDuration(generator);
  DeviceScheduleChanged();
  ++generator.bitIndex;
  if (generator.bitIndex < generator.length) return 0;
  StopPattern();
  return 1;
}

void PatternTick() {
  PatternGenerator& generator = Generator();
  if (generator.active == 0 || generator.nextBitCycle != Now()) return;
  if (generator.bitIndex >= generator.length) {
    StopPattern();
    return;
  }
  // Any character other than '1' drives the pins low.
  const bool high = generator.pattern[generator.bitIndex] == '1';
  bool changed = false;
  for (const PatternOutput& output : generator.outputs) {
    if (!CanDrive(output)) continue;
    const std::uint8_t before = Peek(output.port);
    const std::uint8_t after = WithLevel(before, output.pinMask, high);
    if (after == before) continue;
    PokeByte(output.port, after);
    // The pin change is signalled after the port holds the new byte, and only for pins whose level
    // really moved.
    InputPinChanged(output.port, after, output.pinMask);
    changed = true;
  }
  const std::uint32_t ended = PatternNextBit();
  // The end of the pattern is reported even when no pin moved, because StopPattern has just
  // released the remote keys.
  if (changed || ended != 0) {
    RefreshUCDoc();
    ReportPortChange(static_cast<std::int32_t>(generator.outputs[0].port));
  }
}

bool IsPatternActive() { return Generator().active; }

// The pin setup and idle level are kept, so the idle level can be driven again right after the
// stop.
void PatternReset() {
  StopPattern();
  PatternDriveIdle();
}

// State of the engine's time base area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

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
  // Where the counter's high byte sits in the register image, while the register block holds
  // both bytes (kCounterOutsideImage otherwise: the bytes then read 0 and take no write).
  std::uint32_t counterIndex;
  std::uint32_t mirrorIndex;
};

inline constexpr std::uint32_t kCounterOutsideImage = 0xFFFFFFFFu;

struct TimeBaseState {
  // Bus cycles since the last ResetSimulation; advanced by the add-cycles functions only.
  // Device schedules are absolute values of it.
  std::uint32_t cycleCounter = 0;
  // The free-running counter as the last add-cycles call left it (16 bits); the output
  // compares read it and may clear it.
  std::uint32_t timerCounter = 0;
  // Cycles the prescaler has not yet turned into counts, kept unreduced; on the MC68HC705J1A
  // the position within its 1024-cycle overflow period.
  std::uint32_t timerResidue = 0;

  // The selected chip's counter as the charges use it; timerFamily names the add-cycles
  // function that described it, 0 when a setting it depends on has changed since.
  FreeRunningTimer timer{};
  std::uint32_t timerFamily = 0;
  // The same family while the counter sits in the register image and has no second copy (the
  // charges between events then take the short path), else 0.
  std::uint32_t plainTimerFamily = 0;

  // The schedule: counts from the counter value quietCountsFrom, fewer than quietCounts,
  // neither wrap the counter nor meet an enabled compare; cycles after quietCyclesFrom, fewer
  // than quietCycles, give no device model work. A charge within both is a few adds; a change
  // that may bring an event earlier sets the span to 0.
  std::uint32_t quietCountsFrom = 0;
  std::uint32_t quietCounts = 0;
  std::uint32_t quietCyclesFrom = 0;
  std::uint32_t quietCycles = 0;

  // The window of charges that only add cycles: while lazyFamily is set, a charge that keeps the
  // cycles since lazyFrom below lazyCycles meets no event of the counter or of a model, so it
  // only adds its cycles; the counter they make is written into the register image (and
  // timerCounter, timerResidue) when someone reads the image or the counter (SyncTimerCounter).
  std::uint32_t lazyFamily = 0;         // the family whose charges the window serves; 0: closed
  std::uint32_t lazyFrom = 0;           // cycleCounter when the counter was last written
  std::uint32_t lazyCycles = 0;         // cycles from lazyFrom that stay within the window
  std::uint32_t lazyCounter = 0;        // the counter at lazyFrom
  std::uint32_t lazyResidue = 0;        // timerResidue at lazyFrom
  std::uint32_t lazyPendingCycles = 0;  // cycles charged since then, not yet counted
  std::uint32_t lastCharge = 0;         // the cycles of the last charge (timerResidue keeps them)
  bool lazyPending = false;             // charges since lazyFrom not yet written into the counter
};

// State of the engine's time base area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

struct TimeBaseState {
  // Bus cycles since the last ResetSimulation; advanced one by one by TickDevices only. Device
  // schedules are absolute values of it.
  std::uint32_t cycleCounter = 0;
  // The free-running counter as the last add-cycles call left it (16 bits); the output
  // compares read it and may clear it.
  std::uint32_t timerCounter = 0;
  // Cycles the prescaler has not yet turned into counts, kept unreduced; on the MC68HC705J1A
  // the position within its 1024-cycle overflow period.
  std::uint32_t timerResidue = 0;
};

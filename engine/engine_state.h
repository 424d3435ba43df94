// All of the simulated machine's shared state in one object, so that a test can start from a
// fresh machine. The CPU families keep their own state in their own folders.
#pragma once

#include "engine/messages_state.h"
#include "engine/front_end_values_state.h"
#include "engine/log_and_history_state.h"
#include "engine/settings_state.h"
#include "engine/memory_state.h"
#include "engine/registers_state.h"
#include "engine/bus_cycles_state.h"
#include "engine/trace_text_state.h"
#include "engine/tables_state.h"
#include "engine/time_base_state.h"
#include "engine/interrupts_state.h"
#include "engine/execution_state.h"
#include "engine/markers_state.h"
#include "engine/sci_state.h"
#include "engine/scope_slots_state.h"
#include "engine/atd_state.h"
#include "engine/plant_state.h"
#include "engine/timer_channels_state.h"
#include "engine/bounce_pattern_state.h"
#include "engine/pin_interrupts_state.h"
#include "engine/chip_description.h"
#include "engine/engine_output_state.h"

struct EngineState {
  MessagesState messages;
  FrontEndValuesState frontEndValues;
  LogAndHistoryState logAndHistory;
  SettingsState settings;
  MemoryState memory;
  RegistersState registers;
  BusCyclesState busCycles;
  TraceTextState traceText;
  TablesState tables;
  TimeBaseState timeBase;
  InterruptsState interrupts;
  ExecutionState execution;
  MarkersState markers;
  SciState sci;
  ScopeSlotsState scopeSlots;
  AtdState atd;
  PlantState plant;
  TimerChannelsState timerChannels;
  BouncePatternState bouncePattern;
  PinInterruptsState pinInterrupts;
  ChipDescription chip;  // the selected derivative's, installed by SetMicrocomputer
  // Last, so that the front end's output goes first, while the rest of the machine still stands.
  EngineOutputState output;
};

// The current state, at a fixed address that the code reaches directly (hidden: no indirection
// through a pointer or the global offset table on every access of the step).
[[gnu::visibility("hidden")]] extern EngineState g_engineState;
inline EngineState& Engine() { return g_engineState; }

// Replaces the whole engine state by a fresh one, as the program image holds it before
// start-up. Tests call it before each case.
void ResetEngineState();

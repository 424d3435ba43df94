// The slots of the plot and oscilloscope windows. Up to four plots and two oscilloscopes may be
// open; each oscilloscope is sampled at its own period of simulated time, counted in bus cycles
// from the cycle time in force.
#pragma once

#include <cstdint>

#include "engine/scope_slots_state.h"

// --- Plots ------------------------------------------------------------------------------------

// Puts doc into the first free slot: 1, or 0 when all four are used or doc is null. A document
// already in a slot keeps it (1).
std::uint32_t RegisterPlotDoc(platform::Document* doc);
// Empties every slot holding doc; with null, all four.
void UnregisterPlotDoc(platform::Document* doc);
// The first occupied slot's document; null when none (the robot car draws there).
platform::Document* GetFirstPlotDoc();
std::uint32_t HasFreePlotSlot();
bool IsPlotRegistryEmpty();

// --- Oscilloscopes ----------------------------------------------------------------------------

// Puts doc into the first free of slots 0 and 1 with the function that samples it: 1, or 0 when
// both are used or doc is null. The period and next sample are not touched. A document already
// in a slot keeps it (1): it must not be sampled twice per period.
std::uint32_t RegisterScopeDoc(platform::Document* doc, ScopeSampleFunction sampleChannels);
// For every slot holding doc (every slot when null): empty, period 0; the next sample cycle is
// left.
void UnregisterScopeDoc(platform::Document* doc);
std::uint32_t HasFreeScopeSlot();
bool IsScopeRegistryEmpty();

// The oscilloscope view's period, in microseconds; with a cycle time, the next sample is
// scheduled from now. A document in no slot changes nothing.
void SetScopeSamplePeriod(platform::Document* doc, std::uint32_t microseconds);
// Schedules both slots afresh from their periods (reset, change of the cycle time).
void UpdateScopeTiming();

// Per-cycle steps of slot 0 and slot 1; TickDevices runs them while the slot holds a document.
void ScopeSampleTick0();
void ScopeSampleTick1();

// For the time base and the views; slot is 0 or 1 (others read as empty).
bool IsScopeSlotOccupied(std::uint32_t slot);
std::uint32_t GetScopeSamplePeriod(std::uint32_t slot);
std::uint32_t GetScopeNextSampleCycle(std::uint32_t slot);

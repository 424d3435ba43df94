/*
 * Keeps two small fixed tables, one of plot documents and one of oscilloscope documents with their
 * sample functions, all inside the engine state and none owned. An oscilloscope's document is
 * registered first and its period set afterwards, since the period is looked up by document.
 * Setting it turns microseconds into an absolute cycle number, and the per-cycle tick compares the
 * counter with that number, schedules the next sample and calls the document's function. Whatever
 * moves a sample cycle also reports a changed device schedule.
 */
#include "engine/scope_slots.h"

#include <algorithm>

#include "engine/cycle_scaling.h"
#include "engine/engine_state.h"
#include "engine/registers.h"
#include "engine/time_base.h"

namespace {

ScopeSlotsState& Slots() { return Engine().scopeSlots; }

// At least one cycle ahead, so a period below one cycle (or 0) samples every cycle.
void ScheduleSample(ScopeSlot& slot) {
  slot.nextSampleCycle =
      Engine().timeBase.cycleCounter + IntervalCyclesOf(slot.samplePeriod, 1000, GetCycleTime());
  DeviceScheduleChanged();
}

void ScopeSampleTick(ScopeSlot& slot) {
  // The test is for equality, so it keeps working when the 32-bit counter wraps. A slot whose
  // cycle has gone by is not sampled again until it is rescheduled or the counter comes round.
  if (Engine().timeBase.cycleCounter != slot.nextSampleCycle) return;
  // Scheduling comes before sampling, so a period set from within the sample function stays in
  // force instead of being overwritten here.
  ScheduleSample(slot);
  if (slot.sampleChannels != nullptr) slot.sampleChannels(slot.doc);
}

}  // namespace

// --- Plots ------------------------------------------------------------------------------------

std::uint32_t RegisterPlotDoc(platform::Document* doc) {
  if (doc == nullptr) return 0;
  auto& plots = Slots().plotDocs;
  if (std::find(plots.begin(), plots.end(), doc) != plots.end()) return 1;
  // Gaps are refilled: with slots 0 to 2 taken and slot 1 released, the next document goes into
  // slot 1, ahead of the one in slot 2.
  const auto free = std::find(plots.begin(), plots.end(), nullptr);
  if (free == plots.end()) return 0;
  *free = doc;
  return 1;
}

void UnregisterPlotDoc(platform::Document* doc) {
  for (platform::Document*& slot : Slots().plotDocs) {
    if (doc == nullptr || slot == doc) slot = nullptr;
  }
}

platform::Document* GetFirstPlotDoc() {
  for (platform::Document* doc : Slots().plotDocs) {
    if (doc != nullptr) return doc;
  }
  return nullptr;
}

std::uint32_t HasFreePlotSlot() {
  const auto& plots = Slots().plotDocs;
  return std::find(plots.begin(), plots.end(), nullptr) != plots.end() ? 1 : 0;
}

bool IsPlotRegistryEmpty() { return GetFirstPlotDoc() == nullptr; }

// --- Oscilloscopes ----------------------------------------------------------------------------

std::uint32_t RegisterScopeDoc(platform::Document* doc, ScopeSampleFunction sampleChannels) {
  if (doc == nullptr) return 0;
  auto& scopes = Slots().scopes;
  // Both slots are searched for the document before a free one is taken; otherwise a document in
  // slot 1 would be entered again in an empty slot 0. A repeated registration keeps the sample
  // function given first.
  for (const ScopeSlot& slot : scopes) {
    if (slot.doc == doc) return 1;
  }
  for (ScopeSlot& slot : scopes) {
    if (slot.doc == nullptr) {
      slot.doc = doc;
      slot.sampleChannels = sampleChannels;
      DeviceScheduleChanged();
      return 1;
    }
  }
  return 0;
}

void UnregisterScopeDoc(platform::Document* doc) {
  for (ScopeSlot& slot : Slots().scopes) {
    if (doc != nullptr && slot.doc != doc) continue;
    slot.doc = nullptr;
    slot.sampleChannels = nullptr;
    slot.samplePeriod = 0;
  }
}

std::uint32_t HasFreeScopeSlot() {
  for (const ScopeSlot& slot : Slots().scopes) {
    if (slot.doc == nullptr) return 1;
  }
  return 0;
}

bool IsScopeRegistryEmpty() {
  for (const ScopeSlot& slot : Slots().scopes) {
    if (slot.doc != nullptr) return false;
  }
  return true;
}

void SetScopeSamplePeriod(platform::Document* doc, std::uint32_t microseconds) {
  if (doc == nullptr) return;
  for (ScopeSlot& slot : Slots().scopes) {
    if (slot.doc != doc) continue;
    slot.samplePeriod = microseconds;
    // Without a cycle time the period is only stored; UpdateScopeTiming turns it into a sample
    // cycle later.
    if (GetCycleTime() != 0) ScheduleSample(slot);
  }
}

void UpdateScopeTiming() {
  if (GetCycleTime() == 0) return;
  for (ScopeSlot& slot : Slots().scopes) ScheduleSample(slot);
}

void ScopeSampleTick0() { ScopeSampleTick(Slots().scopes[0]); }
void ScopeSampleTick1() { ScopeSampleTick(Slots().scopes[1]); }

bool IsScopeSlotOccupied(std::uint32_t slot) {
  // The range test must stay first: it keeps an index of 2 or more from reaching the array.
  return slot < kScopeSlotCount && Slots().scopes[slot].doc != nullptr;
}

std::uint32_t GetScopeSamplePeriod(std::uint32_t slot) {
  return slot < kScopeSlotCount ? Slots().scopes[slot].samplePeriod : 0;
}

std::uint32_t GetScopeNextSampleCycle(std::uint32_t slot) {
  return slot < kScopeSlotCount ? Slots().scopes[slot].nextSampleCycle : 0;
}

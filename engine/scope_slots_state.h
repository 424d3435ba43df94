// State of the engine's scope slots area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Document;
}

// Takes one sample of the oscilloscope document's channels (CScopeDoc::SampleChannels); called
// only when a sample is due.
using ScopeSampleFunction = void (*)(platform::Document* doc);

struct ScopeSlot {
  platform::Document* doc = nullptr;  // not owned; null when the slot is free
  ScopeSampleFunction sampleChannels = nullptr;
  std::uint32_t samplePeriod = 0;     // microseconds of simulated time
  std::uint32_t nextSampleCycle = 0;  // CycleCounter of the next sample
};

inline constexpr std::uint32_t kPlotSlotCount = 4;
inline constexpr std::uint32_t kScopeSlotCount = 2;

struct ScopeSlotsState {
  // Plot documents, not owned; searched from slot 0 upward.
  std::array<platform::Document*, kPlotSlotCount> plotDocs{};
  std::array<ScopeSlot, kScopeSlotCount> scopes{};
};

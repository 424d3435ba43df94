// State of the engine's markers area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

#include "engine/listing_lane.h"

// No 16-bit address equals it.
inline constexpr std::uint32_t kNoRunToCursor = 100000;

struct MarkersState {
  std::uint32_t runToCursorAddress = kNoRunToCursor;
  ListingLane lane;  // the PC marker's place and moves in the listing
};

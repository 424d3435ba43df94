// The run-to-cursor target and the PC marker in the listing window, as the engine moves them.
// The listing is the simulator's source view: every listing line starts with its address as four
// hexadecimal digits at ListingAddressColumn (A), and a marker character is inserted at column
// A + 5, just behind the address and the blank that follows it. The engine reports the marker
// moves to its output (engine/engine_output.h), which writes them into the listing; setting
// breakpoints and the target from the listing is the window side's (output/listing_markers.h).
//
// Without a listing window the listing is left alone; the run-to-cursor address is still kept.
#pragma once

#include <cstdint>

#include "engine/markers_state.h"

// Removes every run-to-cursor marker; no target afterwards.
void ClearRunToCursor();
std::uint32_t GetRunToCursorAddress();
// The target alone, without a marker (SetRunToCursor in output/listing_markers.h marks it).
void SetRunToCursorAddress(std::uint32_t address);
// 1 (and the target cleared) when address is the target.
bool IsRunToCursorReached(std::uint32_t address);
// 1 (and the target cleared) when address lies within 4 of the target, either way.
bool IsRunToCursorNear(std::uint32_t address);

// Moves the PC marker to the first listing line of PC that carries code. With recolour, and
// Follow PC and colouring by execution count on, the line the marker leaves takes the next
// colour of the execution colour cycle.
// While a run goes on, the marker moves are written into the listing by FlushListingMarkers:
// when the run ends, before any other listing operation and when the windows are refreshed.
void MarkPcInListing(std::uint32_t recolour);
// MarkPcInListing(1) after a step with Follow PC on, when the listing lane is closed. A run's
// steps move the marker in the lane (ListingLane::MoveInLane), a few instructions each;
// the lane closes when the run ends, the listing window's view changes, or the address column
// or colouring by execution count is set (CloseListingLane).
void MarkPcAfterStep();
void CloseListingLane();
void FlushListingMarkers();

// The execution colour cycle: black, purple, blue, teal, green, olive, lime, red, grey; grey and
// any colour outside the cycle stay as they are.
std::uint32_t NextExecutionColor(std::uint32_t color);

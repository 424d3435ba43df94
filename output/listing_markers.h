// Breakpoints and the run-to-cursor target set from the listing window, and the window side of
// the PC marker's moves that the engine reports (engine/markers.h). Without a listing window the
// listing is left alone; the breakpoint list and the run-to-cursor address are still kept.
#pragma once

#include <cstdint>
#include <string>

// Marks the first listing line of the address that carries code, unless the address is already
// a breakpoint, and adds it to the breakpoint list.
void AddBreakpoint(std::uint32_t address);
// Removes every breakpoint marker and empties the breakpoint list.
void ClearBreakpoints();

// Takes the caret line of the listing as the run-to-cursor target and marks it; 0 when that
// line has no address (nothing changes then).
std::uint32_t SetRunToCursor();

// The caret line's label, else "$" and its four address characters as they stand; empty when
// the line has no address (address is then not written).
std::string GetCursorLineAddress(std::uint32_t& address);

// --- What the window output does with the engine's reports.
// Moves the PC marker to the first listing line of pc that carries code (the line it leaves
// takes the next execution colour with recolourLeftLine); with openLane the run's next steps
// move it in the lane. Wherever the marker is written, with Follow PC on, the listing's windows
// bring it into view when they do not show it.
void MovePcMarkerInListing(std::uint32_t pc, bool recolourLeftLine, bool openLane);
// Writes the lane's pending moves into the listing.
void FlushListingIndex();
void RemoveRunToCursorMarkers();
// Takes the execution colouring off the whole listing.
void BlackenListing();

/*
 * Keeps the run-to-cursor address in the engine state and hands marker changes to the output,
 * which is called here only while the listing window is open. Both tests of the target use it up:
 * a hit goes through ClearRunToCursor, so a second test finds no target until one is set again.
 */
#include "engine/markers.h"

#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "platform/color_ref.h"

namespace {

bool ListingOpen() { return Engine().output.listingWindowOpen; }

}  // namespace

std::uint32_t NextExecutionColor(std::uint32_t color) {
  using platform::MakeColorRef;
  static constexpr std::uint32_t kCycle[] = {
      MakeColorRef(0, 0, 0),     MakeColorRef(128, 0, 128), MakeColorRef(0, 0, 255),
      MakeColorRef(0, 128, 128), MakeColorRef(0, 128, 0),   MakeColorRef(128, 128, 0),
      MakeColorRef(0, 255, 0),   MakeColorRef(255, 0, 0),   MakeColorRef(128, 128, 128),
  };
  constexpr std::size_t kLast = std::size(kCycle) - 1;
  // Stopping before the last entry keeps i + 1 inside the table: blue at index 2 gives teal at
  // index 3, while the last entry falls through unchanged.
  for (std::size_t i = 0; i < kLast; ++i) {
    if (kCycle[i] == color) return kCycle[i + 1];
  }
  return color;
}

void ClearRunToCursor() {
  if (ListingOpen()) Output().RemoveRunToCursorMarkers();
  Engine().markers.runToCursorAddress = kNoRunToCursor;
}

std::uint32_t GetRunToCursorAddress() { return Engine().markers.runToCursorAddress; }

void SetRunToCursorAddress(std::uint32_t address) {
  Engine().markers.runToCursorAddress = address;
}

bool IsRunToCursorReached(std::uint32_t address) {
  if (address != Engine().markers.runToCursorAddress) return false;
  ClearRunToCursor();
  return true;
}

bool IsRunToCursorNear(std::uint32_t address) {
  // The signed 64-bit difference keeps an address below the target from wrapping. With target
  // 0x1000, 0x0FFE gives -2 and hits, 0x0FFB gives -5 and misses. Without a target, a 16-bit
  // address is at least 34465 away.
  const auto difference = static_cast<std::int64_t>(address) -
                          static_cast<std::int64_t>(Engine().markers.runToCursorAddress);
  if (difference < -4 || difference > 4) return false;
  ClearRunToCursor();
  return true;
}

void MarkPcInListing(std::uint32_t recolour) {
  if (!ListingOpen()) return;
  const bool recolourLeftLine = recolour && GetFollowPc() && GetColorByExecutionCount();
  Output().MovePcMarker(GetRegPC(), recolourLeftLine, false);
}

void MarkPcAfterStep() {
  if (!ListingOpen()) return;
  const bool recolourLeftLine = GetFollowPc() && GetColorByExecutionCount();
  // Unlike MarkPcInListing, this also tells the output whether a run is going on.
  Output().MovePcMarker(GetRegPC(), recolourLeftLine, IsRunning() != 0);
}

void CloseListingLane() { Engine().markers.lane.CloseLane(); }

void FlushListingMarkers() {
  if (ListingOpen()) Output().FlushListingMarkers();
}

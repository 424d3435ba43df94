// Starting the board's program with up to two hardware breakpoints, and the View Box words on
// which no breakpoint may go.
#include <algorithm>

#include "board/board_format.h"
#include "board/board_messages.h"
#include "board/board_session.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "engine/markers_state.h"
#include "platform/monotonic_clock.h"

// Collects the even address of each word in the range, skipping words already in the list. Address
// 0x1001 with count 2 gives 0x1000 and 0x1002. Once kMaxViewBoxAddresses words are stored, further
// ones are dropped without a message.
void BoardSession::AddViewBoxRange(std::uint32_t address, std::uint32_t count) {
  const std::uint32_t last = (address + count) & 0xFFFE;
  for (std::uint32_t w = address & 0xFFFE; w <= last; w += 2) {
    if (viewBoxAddresses_.size() >= kMaxViewBoxAddresses) return;
    if (!InViewBox(w)) viewBoxAddresses_.push_back(static_cast<std::uint16_t>(w));
  }
}

// Bit 0 is ignored because the comparators are armed with it cleared: a breakpoint at an odd
// address would land on the even word.
bool BoardSession::InViewBox(std::uint32_t address) const {
  const std::uint16_t word = static_cast<std::uint16_t>(address & 0xFFFE);
  return std::find(viewBoxAddresses_.begin(), viewBoxAddresses_.end(), word) !=
         viewBoxAddresses_.end();
}

// A refused address sends nothing to the board. Retry gives the number of the try that succeeded,
// turned into 1 here.
std::uint32_t BoardSession::SetBoardBreakpoint(std::uint32_t address) {
  if (InViewBox(address)) {
    LogError(BoardFormat(boardtext::kBreakpointInViewBox, address & 0xFFFF));
    return 0;
  }
  return Retry(3, [&] { return link_.SetBreakpoint(address); }) ? 1 : 0;
}

std::uint32_t BoardSession::SetBoardBreakpoints(std::uint32_t first, std::uint32_t second) {
  // Both addresses are checked before anything is sent, so one refused address leaves neither
  // breakpoint set.
  for (std::uint32_t address : {first, second}) {
    if (InViewBox(address)) {
      LogError(BoardFormat(boardtext::kBreakpointInViewBox, address & 0xFFFF));
      return 0;
    }
  }
  return Retry(3, [&] { return link_.SetBreakpoints(first, second); }) ? 1 : 0;
}

std::uint32_t BoardSession::RunBoard() {
  // Three single steps must succeed before any breakpoint is set; a failed one ends the start.
  for (int i = 0; i < 3; ++i) {
    if (!TraceBoardInstruction()) return 0;
  }
  const std::vector<std::uint32_t>& list = GetBreakpointList();
  const std::size_t n = list.size();
  const std::uint32_t r = GetRunToCursorAddress();
  const bool breakMode = GetBreakMode() == 1;
  // Without a run-to-cursor address, both comparators are free for the user's list. An empty list
  // sets nothing and goes straight on to the start.
  if (r >= kNoRunToCursor) {
    if (n == 1) {
      const std::uint32_t b1 = list[0];
      if (!SetBoardBreakpoint(b1)) return LogError(BoardFormat(boardtext::kCouldNotSetBreakpoint, b1)), 0;
      LogInfo(BoardFormat(breakMode ? boardtext::kBreakpointActive : boardtext::kScanpointActive, b1));
    } else if (n >= 2) {
      const std::uint32_t b1 = list[0], b2 = list[1];
      if (!SetBoardBreakpoints(b1, b2)) {
        return LogError(BoardFormat(boardtext::kCouldNotSetBreakpoints, b1, b2)), 0;
      }
      LogInfo(BoardFormat(breakMode ? boardtext::kBreakpointsActive : boardtext::kScanpointsActive,
                          b1, b2));
      // Entries past the second are reported, but the run still starts with the first two.
      if (n > 2) LogError(boardtext::kTwoBreakpointsOnly);
    }
  } else if (n == 0) {
    if (!SetBoardBreakpoint(r)) return LogError(BoardFormat(boardtext::kCouldNotSetBreakpoint, r)), 0;
    // Run to cursor stops in either mode, so this message does not depend on breakMode.
    LogInfo(BoardFormat(boardtext::kBreakpointActive, r));
  } else {
    // The cursor address takes one comparator, which leaves room for the first list entry only.
    const std::uint32_t b1 = list[0];
    if (!SetBoardBreakpoints(r, b1)) {
      return LogError(BoardFormat(boardtext::kCouldNotSetBreakpoints, b1, r)), 0;
    }
    LogInfo(BoardFormat(breakMode ? boardtext::kBreakpointsActive : boardtext::kScanAndBreakActive,
                        b1, r));
    if (n > 1) LogError(boardtext::kOneBesideRunToCursor);
  }
  // Both times are set before the start, so update and poll periods count from the same moment.
  const std::uint32_t t = platform::ClockMs();
  SetLastBoardUpdate(t);
  SetLastBoardPoll(t);
  return Retry(3, [this] { return link_.CmdGo(); }) ? 1 : 0;
}

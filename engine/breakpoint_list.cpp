// The breakpoint list that every CPU access tests. The list keeps its order (newest first) for
// the callers; a bit per address answers the test without a search.
#include "engine/engine_state.h"
#include "engine/memory.h"

namespace {
MemoryState& Mem() { return Engine().memory; }
}  // namespace

bool IsBreakpoint(std::uint32_t address) {
  if (address > 0xFFFF) return false;  // the list holds 16-bit addresses only
  return Mem().breakpointBits.test(address);
}

std::uint32_t AddBreakpointAddress(std::uint32_t address) {
  const std::uint32_t a = address & 0xFFFF;
  MemoryState& mem = Mem();
  if (mem.breakpointBits.test(a)) return 0;
  mem.breakpointList.insert(mem.breakpointList.begin(), a);
  mem.breakpointBits.set(a);
  mem.DropPlainPage(a >> 8);
  return 1;
}

void ClearBreakpointList() {
  MemoryState& mem = Mem();
  mem.breakpointList.clear();
  mem.breakpointBits.reset();
  mem.RoutePages();
}

const std::vector<std::uint32_t>& GetBreakpointList() { return Mem().breakpointList; }

/*
 * Keeps the port listeners packed at the front of a fixed array, so that the count alone bounds
 * every search and notification.
 */
#include "engine/io_notify.h"

#include <algorithm>

#include "engine/engine_output.h"
#include "engine/engine_state.h"

namespace {

EngineOutputState& State() { return Engine().output; }

}  // namespace

bool AddPortListener(PortListener* listener) {
  EngineOutputState& s = State();
  const auto end = s.portListeners.begin() + s.portListenerCount;
  // Checked before the capacity, so adding a listener already present succeeds even when the list
  // is full.
  if (std::find(s.portListeners.begin(), end, listener) != end) return true;
  if (s.portListenerCount == s.portListeners.size()) return false;
  s.portListeners[s.portListenerCount++] = listener;
  return true;
}

void RemovePortListener(PortListener* listener) {
  EngineOutputState& s = State();
  const auto end = s.portListeners.begin() + s.portListenerCount;
  const auto found = std::find(s.portListeners.begin(), end, listener);
  if (found == end) return;
  // Closes the gap by shifting the later listeners down, which keeps the order in which they are
  // notified.
  std::copy(found + 1, end, found);
  s.portListeners[--s.portListenerCount] = nullptr;
}

void ReportPortChange(std::int32_t hint) {
  EngineOutputState& s = State();
  // A listener may add or remove one while it hears the change: the count is read each time.
  for (std::size_t i = 0; i < s.portListenerCount; ++i) s.portListeners[i]->OnPortChange(hint);
  Output().PortChanged(hint);
}

void ReportSimulationReset() {
  EngineOutputState& s = State();
  // Unlike a port change, the reset is not passed on to the engine's output here.
  for (std::size_t i = 0; i < s.portListenerCount; ++i) s.portListeners[i]->OnSimulationReset();
}

/*
 * Keeps the latest values of a fixed number of traces in rings and reads them back by age. Readers
 * get 0 for a trace or index out of range.
 */
#include "platform/strip_traces.h"

namespace platform {

void StripTraces::Append(std::uint32_t trace, double value) {
  if (trace >= kTraceCount) return;
  Ring& ring = rings_[trace];
  ring.values[ring.next] = value;
  ring.next = (ring.next + 1) % kTraceLength;
  if (ring.count < kTraceLength) ++ring.count;
  ++generation_;
}

void StripTraces::Clear() {
  // The old numbers stay in the array; a zero count is what hides them from Value.
  for (Ring& ring : rings_) ring.next = ring.count = 0;
  ++generation_;
}

std::uint32_t StripTraces::Count(std::uint32_t trace) const {
  return trace < kTraceCount ? rings_[trace].count : 0;
}

double StripTraces::Value(std::uint32_t trace, std::uint32_t index) const {
  if (trace >= kTraceCount || index >= rings_[trace].count) return 0.0;
  const Ring& ring = rings_[trace];
  // Once the ring is full the oldest value sits where the next one will go.
  const std::uint32_t oldest = ring.count < kTraceLength ? 0 : ring.next;
  // In a full ring with next at 3, index 0 reads slot 3 and index 499 reads slot 502 % 500 = 2.
  return ring.values[(oldest + index) % kTraceLength];
}

std::uint32_t StripTraces::NextSlot(std::uint32_t trace) const {
  return trace < kTraceCount ? rings_[trace].next : 0;
}

}  // namespace platform

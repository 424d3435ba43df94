// The samples of a strip chart: eight traces, each a ring of its last 500 values, so memory stays
// flat however long a run lasts and appending never allocates. The document that samples owns
// them; the chart widget only paints them.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class StripTraces {
 public:
  static constexpr std::uint32_t kTraceCount = 8;
  static constexpr std::uint32_t kTraceLength = 500;

  // A trace outside 0..7 is ignored.
  void Append(std::uint32_t trace, double value);
  void Clear();

  // How many values the trace holds (at most kTraceLength).
  std::uint32_t Count(std::uint32_t trace) const;
  // The index-th held value, oldest first.
  double Value(std::uint32_t trace, std::uint32_t index) const;
  // Where the next value goes, 0..499: the sweep position of a wrapping chart.
  std::uint32_t NextSlot(std::uint32_t trace) const;
  // Bumped by every Append and Clear: a painter compares it to know whether to repaint.
  std::uint64_t Generation() const { return generation_; }

 private:
  struct Ring {
    std::array<double, kTraceLength> values{};
    std::uint32_t next = 0;
    std::uint32_t count = 0;
  };
  std::array<Ring, kTraceCount> rings_{};
  std::uint64_t generation_ = 0;
};

}  // namespace platform

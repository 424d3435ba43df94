// Plot drawings: line segments with their pen, and the .PLT file that stores them as an
// archived object array of CLine.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct CLine {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t width = 0;
  std::uint32_t color = 0;  // 0x00BBGGRR
  void SetPoints(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
  }
  bool operator==(const CLine&) const = default;
};

struct PlotFileProblem {
  std::string reason;
  std::size_t offset = 0;
};

std::vector<std::uint8_t> EncodePlotFile(std::span<const CLine> lines);
// The segments, or nothing with the reason: a truncated element, a null element, a
// back-reference, another class or schema, or a count that cannot fit in the file.
std::optional<std::vector<CLine>> DecodePlotFile(std::span<const std::uint8_t> bytes,
                                                PlotFileProblem* problem = nullptr);

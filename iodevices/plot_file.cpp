/*
 * Turns a list of segments into the bytes of a plot file and back. Both directions keep one
 * layout: the count, then for each segment a class mark and six 32-bit values. The first segment
 * introduces the class by schema and name, and later ones carry only a short tag that refers to
 * it. Decoding gives the whole list or nothing, with the reason and position for a caller that
 * passes a problem record.
 */
#include "iodevices/plot_file.h"

#include "platform/archive.h"

namespace {

constexpr std::uint16_t kLineSchema = 1;
constexpr const char* kLineClass = "CLine";
constexpr std::size_t kLineDataBytes = 24;
constexpr std::size_t kSmallestElement = 2 + kLineDataBytes;  // a class tag and the data

void WriteLine(platform::ArchiveWriter& out, const CLine& line) {
  out.WriteU32(static_cast<std::uint32_t>(line.x1));
  out.WriteU32(static_cast<std::uint32_t>(line.y1));
  out.WriteU32(static_cast<std::uint32_t>(line.x2));
  out.WriteU32(static_cast<std::uint32_t>(line.y2));
  out.WriteU32(line.width);
  out.WriteU32(line.color);
}

bool ReadLine(platform::ArchiveReader& in, CLine& line) {
  std::uint32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0, color = 0;
  if (!in.ReadU32(x1) || !in.ReadU32(y1) || !in.ReadU32(x2) || !in.ReadU32(y2) ||
      !in.ReadU32(width) || !in.ReadU32(color))
    return false;
  // Assigned only after all six reads succeeded, so a failed read leaves the caller's line
  // unchanged.
  line = {static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1),
          static_cast<std::int32_t>(x2), static_cast<std::int32_t>(y2), width, color};
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePlotFile(std::span<const CLine> lines) {
  platform::ArchiveWriter out;
  out.WriteCount(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0)
      out.WriteNewClass(kLineSchema, kLineClass);
    else
      out.WriteU16(platform::kArchiveFirstClassTag);
    WriteLine(out, lines[i]);
  }
  return out.Bytes();
}

std::optional<std::vector<CLine>> DecodePlotFile(std::span<const std::uint8_t> bytes,
                                                PlotFileProblem* problem) {
  platform::ArchiveReader in(bytes);
  const auto refuse = [&](const char* reason) -> std::optional<std::vector<CLine>> {
    if (problem) *problem = {reason, in.FailurePosition()};
    return std::nullopt;
  };
  std::uint32_t count = 0;
  // The count is tested against 26 bytes per element before reserve uses it, so a damaged count
  // cannot ask for a huge allocation.
  if (!in.ReadCount(count, kSmallestElement)) return refuse("the line count does not fit");
  std::vector<CLine> lines;
  lines.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool tagged = i == 0 ? in.ReadNewClass(kLineSchema, kLineClass) : in.ReadFirstClassTag();
    if (!tagged) return refuse("an element is not a line of this program");
    CLine line;
    if (!ReadLine(in, line)) return refuse("the file ends inside a line");
    lines.push_back(line);
  }
  return lines;
}

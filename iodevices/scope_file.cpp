#include "iodevices/scope_file.h"

#include <bit>
#include <cmath>

#include "platform/archive.h"

namespace {

// The field list, once for writing and for reading, so that the two cannot disagree.
class ScopeWriter {
 public:
  void U8(std::uint8_t& v) { out.WriteU8(v); }
  void U32(std::uint32_t& v) { out.WriteU32(v); }
  void Text(std::string& v) { out.WriteString(v); }
  void F64(double& v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    out.WriteU32(static_cast<std::uint32_t>(bits));
    out.WriteU32(static_cast<std::uint32_t>(bits >> 32));
  }

  platform::ArchiveWriter out;
};

class ScopeReader {
 public:
  explicit ScopeReader(std::span<const std::uint8_t> bytes) : in(bytes) {}
  void U8(std::uint8_t& v) { in.ReadU8(v); }
  void U32(std::uint32_t& v) { in.ReadU32(v); }
  void Text(std::string& v) { in.ReadString(v); }
  void F64(double& v) {
    std::uint32_t low = 0, high = 0;
    if (in.ReadU32(low) && in.ReadU32(high))
      v = std::bit_cast<double>((static_cast<std::uint64_t>(high) << 32) | low);
  }

  platform::ArchiveReader in;
};

template <class Io>
void Fields(Io& io, ScopeFileContents& file) {
  for (ScopeChannel& channel : file.channels) {
    io.Text(channel.name);
    io.U32(channel.address);
    io.U8(channel.mask);
    io.U32(channel.color);
    io.U32(channel.kind);
  }
  ScopeSettings& settings = file.settings;
  io.F64(settings.range);
  io.F64(settings.offset);
  io.U32(settings.analogMode);
  io.U32(settings.samplePeriod);
  io.U32(settings.panWrap);
  io.U32(settings.running);
}

std::optional<ScopeFileContents> Refuse(std::string* problem, std::string reason) {
  if (problem) *problem = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodeScopeFile(const ScopeChannels& channels,
                                          const ScopeSettings& settings) {
  ScopeFileContents file{channels, settings};
  ScopeWriter writer;
  Fields(writer, file);
  return writer.out.Bytes();
}

std::optional<ScopeFileContents> DecodeScopeFile(std::span<const std::uint8_t> bytes,
                                                 std::string* problem) {
  ScopeReader reader(bytes);
  ScopeFileContents file;
  Fields(reader, file);
  // A failed read leaves a channel's kind at 0, so the first bad kind is one the file holds.
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    const std::uint32_t kind = file.channels[i].kind;
    if (kind >= kScopeKindCount)
      return Refuse(problem, "channel " + std::to_string(i) + " has the unknown signal kind " +
                                 std::to_string(kind));
  }
  const platform::ArchiveReader& in = reader.in;
  ScopeSettings& settings = file.settings;
  if (!in.Ok())
    return Refuse(problem, "the file ends early (at byte " +
                               std::to_string(in.FailurePosition()) + ")");
  if (!std::isfinite(settings.range)) settings.range = kDefaultScopeRange;
  if (!std::isfinite(settings.offset)) settings.offset = kDefaultScopeOffset;
  settings.samplePeriod = ScopePeriodOfPosition(
      static_cast<std::int32_t>(ScopePeriodPosition(settings.samplePeriod)));
  const ScopeHorizontalScale scale = ScopeHorizontalScaleOf(settings.samplePeriod);
  settings.step = scale.step;
  settings.span = scale.span;
  return file;
}

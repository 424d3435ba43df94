#include "iodevices/scope_file.h"

#include <bit>
#include <cmath>

#include "platform/archive.h"

namespace {

void WriteF64(platform::ArchiveWriter& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  out.WriteU32(static_cast<std::uint32_t>(bits));
  out.WriteU32(static_cast<std::uint32_t>(bits >> 32));
}

bool ReadF64(platform::ArchiveReader& in, double& value) {
  std::uint32_t low = 0, high = 0;
  if (!in.ReadU32(low) || !in.ReadU32(high)) return false;
  value = std::bit_cast<double>((static_cast<std::uint64_t>(high) << 32) | low);
  return true;
}

std::optional<ScopeFileContents> Refuse(std::string* problem, std::string reason) {
  if (problem) *problem = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodeScopeFile(const ScopeChannels& channels,
                                          const ScopeSettings& settings) {
  platform::ArchiveWriter out;
  for (const ScopeChannel& channel : channels) {
    out.WriteString(channel.name);
    out.WriteU32(channel.address);
    out.WriteU8(channel.mask);
    out.WriteU32(channel.color);
    out.WriteU32(channel.kind);
  }
  WriteF64(out, settings.range);
  WriteF64(out, settings.offset);
  out.WriteU32(settings.analogMode);
  out.WriteU32(settings.samplePeriod);
  out.WriteU32(settings.panWrap);
  out.WriteU32(settings.running);
  return out.Bytes();
}

std::optional<ScopeFileContents> DecodeScopeFile(std::span<const std::uint8_t> bytes,
                                                 std::string* problem) {
  platform::ArchiveReader in(bytes);
  ScopeFileContents file;
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    ScopeChannel& channel = file.channels[i];
    in.ReadString(channel.name);
    in.ReadU32(channel.address);
    in.ReadU8(channel.mask);
    in.ReadU32(channel.color);
    in.ReadU32(channel.kind);
    if (in.Ok() && channel.kind >= kScopeKindCount)
      return Refuse(problem, "channel " + std::to_string(i) + " has the unknown signal kind " +
                                 std::to_string(channel.kind));
  }
  ScopeSettings& settings = file.settings;
  ReadF64(in, settings.range);
  ReadF64(in, settings.offset);
  in.ReadU32(settings.analogMode);
  in.ReadU32(settings.samplePeriod);
  in.ReadU32(settings.panWrap);
  in.ReadU32(settings.running);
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

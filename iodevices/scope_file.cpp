/*
 * Turns the oscilloscope's channels and settings into bytes and back through one shared field
 * list, so writing and reading cannot drift apart in order or width. Encoding runs the list over a
 * copy of its input. Decoding fills a fresh value, checks the kinds, then whether the stream ended
 * early, and only then repairs the settings. A refused stream yields a reason and no contents.
 */
#include "iodevices/scope_file.h"

#include <cmath>

#include "platform/archive_fields.h"

namespace {

// The order and width of these calls are the file format: moving, adding or resizing one makes
// existing files read wrongly. Step and span are left out because decoding derives them from the
// period.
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
  // Fields takes a mutable reference, since a reader assigns through it, so the const inputs are
  // copied first.
  ScopeFileContents file{channels, settings};
  platform::FieldWriter writer;
  Fields(writer, file);
  return writer.out.Bytes();
}

std::optional<ScopeFileContents> DecodeScopeFile(std::span<const std::uint8_t> bytes,
                                                 std::string* problem) {
  platform::FieldReader reader(bytes);
  ScopeFileContents file;
  Fields(reader, file);
  // A failed read leaves a channel's kind at 0, so the first bad kind is one the file holds.
  for (std::uint32_t i = 0; i < kScopeChannelCount; ++i) {
    const std::uint32_t kind = file.channels[i].kind;
    // This runs before the early-end check, so a short file that also holds a bad kind is refused
    // for the kind.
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
  // The trip through the selector position leaves only periods from the table: 20 gives position 4
  // and comes back as 20, while 7 gives position 2 and becomes 5.
  settings.samplePeriod = ScopePeriodOfPosition(
      static_cast<std::int32_t>(ScopePeriodPosition(settings.samplePeriod)));
  // Must follow the repair of the period. For 50 us the step is 0.05 and the span 25.
  const ScopeHorizontalScale scale = ScopeHorizontalScaleOf(settings.samplePeriod);
  settings.step = scale.step;
  settings.span = scale.span;
  return file;
}

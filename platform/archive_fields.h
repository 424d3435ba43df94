// The archive stream as fields: a file format lists its fields once, in a template over the
// writer or the reader, so that writing and reading cannot disagree. A reader leaves a field it
// cannot read untouched (the stream's first failure sticks; test in.Ok() at the end).
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "platform/archive.h"

namespace platform {

class FieldWriter {
 public:
  void U8(std::uint8_t& v) { out.WriteU8(v); }
  void U32(std::uint32_t& v) { out.WriteU32(v); }
  void Text(std::string& v) { out.WriteString(v); }
  // A double as two words, low word first.
  void F64(double& v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    out.WriteU32(static_cast<std::uint32_t>(bits));
    out.WriteU32(static_cast<std::uint32_t>(bits >> 32));
  }

  ArchiveWriter out;
};

class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : in(bytes) {}
  void U8(std::uint8_t& v) { in.ReadU8(v); }
  void U32(std::uint32_t& v) { in.ReadU32(v); }
  void Text(std::string& v) { in.ReadString(v); }
  void F64(double& v) {
    std::uint32_t low = 0, high = 0;
    if (in.ReadU32(low) && in.ReadU32(high))
      v = std::bit_cast<double>((static_cast<std::uint64_t>(high) << 32) | low);
  }

  ArchiveReader in;
};

}  // namespace platform

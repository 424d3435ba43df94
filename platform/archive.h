// The archive stream of the document files (.UC, .IO, .SCP, .PLT), byte for byte as the original
// framework wrote it: little-endian integers; texts with a length prefix of 1, 3 or 7 bytes;
// counts of 2 or 6 bytes. QDataStream is big-endian and prefixes differently, hence our own.
//
// The files are untrusted input. The reader never throws and never reads past the end: every
// length and count is checked against what is left, and the first failure sticks, so a caller
// may read a whole record and test Ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text length prefix: one byte below kArchiveLength16; then 0xFF and a u16 below
// kArchiveUnicodeMark; then 0xFF, 0xFFFF and a u32. The u16 0xFFFE announces a UTF-16 text,
// which only a Unicode build writes; this program never does and refuses to read one.
inline constexpr std::uint32_t kArchiveLength16 = 0xFF;
inline constexpr std::uint32_t kArchiveUnicodeMark = 0xFFFE;
inline constexpr std::uint32_t kArchiveLength32 = 0xFFFF;
// Count prefix: a u16 below 0xFFFF; else 0xFFFF and a u32.
inline constexpr std::uint32_t kArchiveCount32 = 0xFFFF;

// Object references in an archived object array: the first object of a class carries the
// new-class tag, its schema and its class name; later objects of that class carry the class's
// index tag (the archive numbers the first class it stores 1, then its objects).
inline constexpr std::uint16_t kArchiveNewClassTag = 0xFFFF;
inline constexpr std::uint16_t kArchiveClassTagBit = 0x8000;
inline constexpr std::uint16_t kArchiveFirstClassTag = 0x8001;

class ArchiveWriter {
 public:
  void WriteU8(std::uint8_t value);
  void WriteU16(std::uint16_t value);
  void WriteU32(std::uint32_t value);
  void WriteString(std::string_view text);
  void WriteCount(std::size_t count);
  // The new-class tag, the schema and the class name (u16 length and its characters).
  void WriteNewClass(std::uint16_t schema, std::string_view className);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Each returns false, leaves the output untouched and marks the reader failed when the value
  // is not all there (or the reader had failed before).
  bool ReadU8(std::uint8_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadU32(std::uint32_t& value);
  bool ReadString(std::string& text);
  // A count of elements that take at least minBytesEach bytes each: a count that cannot fit in
  // what is left fails, so a damaged count never makes the caller loop or reserve for long.
  bool ReadCount(std::uint32_t& count, std::size_t minBytesEach = 1);
  // A new-class tag with exactly this schema and class name; anything else fails.
  bool ReadNewClass(std::uint16_t schema, std::string_view className);
  // An object tag that names the class stored first; anything else fails.
  bool ReadFirstClassTag();

  bool Ok() const { return ok_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  // Where the first failure happened (the offset of the value that could not be read).
  std::size_t FailurePosition() const { return failurePosition_; }

 private:
  bool Take(std::size_t count, const std::uint8_t*& data);
  bool Fail(std::size_t at);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::size_t failurePosition_ = 0;
  bool ok_ = true;
};

}  // namespace platform

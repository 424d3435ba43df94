/*
 * Turns numbers, strings, counts and class tags into a run of little-endian bytes and back. The
 * writer appends to bytes_, while the reader moves position_ forward, with every read passing
 * through Take. After one failure ok_ stays false and later reads return false, so a caller may
 * chain reads and test at the end. Values must be read in the order they were written, because
 * plain numbers carry no mark of their type.
 */
#include "platform/archive.h"

namespace platform {

void ArchiveWriter::WriteU8(std::uint8_t value) { bytes_.push_back(value); }

void ArchiveWriter::WriteU16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first: 0x12345678 is written as 78 56 34 12.
void ArchiveWriter::WriteU32(std::uint32_t value) {
  WriteU16(static_cast<std::uint16_t>(value & 0xFFFF));
  WriteU16(static_cast<std::uint16_t>(value >> 16));
}

// The length takes the shortest form that cannot be mistaken for a mark. A text of 300 bytes
// starts with FF 2C 01, the FF saying that a 16-bit length follows. Lengths from
// kArchiveUnicodeMark up go to the 32-bit form, since the reader refuses that mark as a length.
void ArchiveWriter::WriteString(std::string_view text) {
  const std::size_t length = text.size();
  if (length < kArchiveLength16) {
    WriteU8(static_cast<std::uint8_t>(length));
  } else if (length < kArchiveUnicodeMark) {
    WriteU8(0xFF);
    WriteU16(static_cast<std::uint16_t>(length));
  } else {
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(length));
  }
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// 0xFFFF is the mark for a 32-bit count, so a count of 65535 needs the long form itself: FF FF,
// then FF FF 00 00.
void ArchiveWriter::WriteCount(std::size_t count) {
  if (count < kArchiveCount32) {
    WriteU16(static_cast<std::uint16_t>(count));
  } else {
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(count));
  }
}

bool ArchiveReader::Fail(std::size_t at) {
  // Only the first failure sets the position; a Fail that follows a failed inner read leaves it as
  // it was.
  if (ok_) failurePosition_ = at;
  ok_ = false;
  return false;
}

bool ArchiveReader::Take(std::size_t count, const std::uint8_t*& data) {
  if (!ok_) return false;
  // Compares with what remains rather than adding to position_, so a huge count cannot overflow
  // the test. Nothing is consumed on failure.
  if (count > Remaining()) return Fail(position_);
  data = bytes_.data() + position_;
  position_ += count;
  return true;
}

bool ArchiveReader::ReadU8(std::uint8_t& value) {
  const std::uint8_t* data = nullptr;
  if (!Take(1, data)) return false;
  value = data[0];
  return true;
}

bool ArchiveReader::ReadU16(std::uint16_t& value) {
  const std::uint8_t* data = nullptr;
  if (!Take(2, data)) return false;
  value = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  return true;
}

bool ArchiveReader::ReadU32(std::uint32_t& value) {
  const std::uint8_t* data = nullptr;
  if (!Take(4, data)) return false;
  // Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a signed
  // int when shifted by 24.
  value = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
          (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  return true;
}

bool ArchiveReader::ReadString(std::string& text) {
  const std::size_t start = position_;
  std::uint8_t length8 = 0;
  if (!ReadU8(length8)) return false;
  std::uint32_t length = length8;
  if (length8 == kArchiveLength16) {
    std::uint16_t length16 = 0;
    if (!ReadU16(length16)) return Fail(start);
    if (length16 == kArchiveUnicodeMark) return Fail(start);
    length = length16;
    if (length16 == kArchiveLength32 && !ReadU32(length)) return Fail(start);
  }
  const std::uint8_t* data = nullptr;
  // Tested ahead of Take so that a length beyond the data is reported at the start of the string,
  // not after its prefix. The caller's text is unchanged on failure.
  if (length > Remaining()) return Fail(start);
  if (!Take(length, data)) return false;
  text.assign(reinterpret_cast<const char*>(data), length);
  return true;
}

bool ArchiveReader::ReadCount(std::uint32_t& count, std::size_t minBytesEach) {
  const std::size_t start = position_;
  std::uint16_t count16 = 0;
  if (!ReadU16(count16)) return false;
  std::uint32_t value = count16;
  if (count16 == kArchiveCount32 && !ReadU32(value)) return Fail(start);
  // Refuses a count that the remaining bytes cannot hold. With 10 bytes left and at least 4 each,
  // 10 / 4 gives 2, so a count of 3 fails. Dividing avoids the overflow a product could have, and
  // a minBytesEach of 0 skips the test.
  if (minBytesEach > 0 && value > Remaining() / minBytesEach) return Fail(start);
  count = value;
  return true;
}

}  // namespace platform

namespace platform {

void ArchiveWriter::WriteNewClass(std::uint16_t schema, std::string_view className) {
  WriteU16(kArchiveNewClassTag);
  WriteU16(schema);
  WriteU16(static_cast<std::uint16_t>(className.size()));
  for (char c : className) WriteU8(static_cast<std::uint8_t>(c));
}

bool ArchiveReader::ReadNewClass(std::uint16_t schema, std::string_view className) {
  const std::size_t at = position_;
  std::uint16_t tag = 0, readSchema = 0, length = 0;
  if (!ReadU16(tag) || !ReadU16(readSchema) || !ReadU16(length)) return false;
  // The length must match before the name is read, so the loop takes exactly the bytes of the
  // stored name.
  if (tag != kArchiveNewClassTag || readSchema != schema || length != className.size())
    return Fail(at);
  for (char expected : className) {
    std::uint8_t c = 0;
    if (!ReadU8(c)) return false;
    if (c != static_cast<std::uint8_t>(expected)) return Fail(at);
  }
  return true;
}

bool ArchiveReader::ReadFirstClassTag() {
  const std::size_t at = position_;
  std::uint16_t tag = 0;
  if (!ReadU16(tag)) return false;
  // A wrong tag is reported at its first byte, although position_ has already moved past it.
  return tag == kArchiveFirstClassTag ? true : Fail(at);
}

}  // namespace platform

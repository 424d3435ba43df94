#include "assembler/source_text.h"

#include <cstring>
#include <utility>

void SourceText::Reset() {
  text_ = std::string();
  lines_ = std::vector<LineSpan>();
  endPosition_ = 0;
}

bool SourceText::Assign(std::string text) {
  Reset();
  if (text.size() >= 0x7FFFFFFF) return false;
  text_ = std::move(text);
  // Editor positions count UTF-16 units: one per character, two for a character past U+FFFF
  // (a four-byte sequence in valid UTF-8). Most lines are ASCII, one unit a byte.
  std::int64_t position = 0;
  const char* const data = text_.data();
  const std::size_t size = text_.size();
  for (std::size_t offset = 0;;) {
    const auto* lineBreak =
        static_cast<const char*>(std::memchr(data + offset, '\n', size - offset));
    const std::size_t end = lineBreak != nullptr ? static_cast<std::size_t>(lineBreak - data) : size;
    unsigned char bytes = 0;
    for (std::size_t i = offset; i < end; ++i) bytes |= static_cast<unsigned char>(data[i]);
    const bool ascii = bytes < 0x80;
    lines_.push_back(LineSpan{static_cast<std::uint32_t>(offset), ascii ? 1u : 0u,
                              static_cast<std::int32_t>(position)});
    if (ascii) {
      position += static_cast<std::int64_t>(end - offset);
    } else {
      for (std::size_t i = offset; i < end; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if ((c & 0xC0) != 0x80) position += c >= 0xF0 ? 2 : 1;
      }
    }
    if (position >= 0x7FFFFFFF) {
      Reset();
      return false;
    }
    if (lineBreak == nullptr) break;
    ++position;
    offset = end + 1;
  }
  // The end, as if a line break followed the last line.
  lines_.push_back(LineSpan{static_cast<std::uint32_t>(size + 1), 1u, 0});
  endPosition_ = static_cast<long>(position);
  return true;
}

SourceLine SourceText::Line(long lineIndex) const {
  SourceLine line;
  const long lineCount = LineCount();
  if (lineIndex < 0 || lineIndex >= lineCount) {
    line.start = endPosition_;
    line.pastEnd = true;
    return line;
  }
  const LineSpan& span = lines_[static_cast<std::size_t>(lineIndex)];
  const LineSpan& next = lines_[static_cast<std::size_t>(lineIndex) + 1];
  line.start = span.start;
  // With its line break unless it is the last line.
  const std::size_t length = next.offset - span.offset - (lineIndex + 1 == lineCount ? 1 : 0);
  line.text.assign(text_, span.offset, length);
  line.ascii = span.ascii != 0;
  return line;
}

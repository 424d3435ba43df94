// A source held as one UTF-8 text and cut into its lines once: each line's byte offset and the
// editor position of its first character (editor positions count UTF-16 units). Reading a line
// by its number then costs a copy of the line, not a search of the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/source_line.h"

class SourceText {
 public:
  // Takes a text whose lines end with '\n'; false (and empty) when it is too long to index.
  bool Assign(std::string text);
  void Reset();

  // The lines: one more than the line breaks, none before Assign.
  long LineCount() const { return lines_.empty() ? 0 : static_cast<long>(lines_.size()) - 1; }
  // The line with its line break unless it is the last line; past the last line, a line with
  // pastEnd set that starts at the end of the text.
  SourceLine Line(long lineIndex) const;

 private:
  std::string text_;
  struct LineSpan {
    std::uint32_t offset : 31;  // byte offset in text_
    std::uint32_t ascii : 1;    // every byte of the line below $80
    std::int32_t start;         // editor position
  };
  std::vector<LineSpan> lines_;  // one more than the lines: the end
  long endPosition_ = 0;         // editor position of the end of the text
};

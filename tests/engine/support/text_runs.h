// Reads a rich-text control back as runs of equally formatted text, so tests can compare what
// a window shows with one table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/char_format.h"
#include "platform/rich_text.h"

namespace enginetest {

struct TextRun {
  std::string text;
  platform::ColorRef color;
  bool bold;
  bool operator==(const TextRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextRun& run);

// Moves the selection; ASCII text only.
std::vector<TextRun> ReadRuns(platform::RichTextControl& control);

}  // namespace enginetest

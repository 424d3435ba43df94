#include "assembler/text_line_source.h"

#include "platform/program_text.h"

std::string EditorTextOf(std::string_view programText) {
  unsigned char bytes = 0;
  unsigned char carriageReturn = 0;
  for (const char c : programText) {
    bytes |= static_cast<unsigned char>(c);
    carriageReturn |= static_cast<unsigned char>(c == '\r');
  }
  if (bytes < 0x80 && carriageReturn == 0) return std::string(programText);
  return platform::ToProgramText(platform::FromProgramText(programText));
}

TextLineSource::TextLineSource(std::string_view programText) {
  // A text too long to index reads as one empty line.
  if (!text_.Assign(EditorTextOf(programText))) text_.Assign(std::string());
}

long TextLineSource::LineCount() { return text_.LineCount(); }

SourceLine TextLineSource::ReadLine(long lineIndex) { return text_.Line(lineIndex); }

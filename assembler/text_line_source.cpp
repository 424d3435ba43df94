/*
 * Turns the bytes of a program file into the text an editor would hold and serves it line by line
 * from a SourceText.
 */
#include "assembler/text_line_source.h"

#include <utility>

#include "platform/program_text.h"

namespace {

// Gathers all bytes with OR, so one test at the end shows whether any was $80 or above.
bool IsEditorText(std::string_view programText) {
  unsigned char bytes = 0;
  unsigned char carriageReturn = 0;
  for (const char c : programText) {
    bytes |= static_cast<unsigned char>(c);
    carriageReturn |= static_cast<unsigned char>(c == '\r');
  }
  return bytes < 0x80 && carriageReturn == 0;
}

}  // namespace

std::string EditorTextOf(std::string_view programText) {
  if (IsEditorText(programText)) return std::string(programText);
  return platform::ToProgramText(platform::FromProgramFile(programText));
}

TextLineSource::TextLineSource(std::string programText) {
  // Plain ASCII skips the conversion and leaves utf8_ at its initial true.
  if (!IsEditorText(programText)) {
    // Determined once from the untouched bytes, so the flag and the decoding use the same
    // encoding.
    const platform::ProgramFileEncoding encoding = platform::ProgramFileEncodingOf(programText);
    utf8_ = encoding == platform::ProgramFileEncoding::kUtf8;
    programText = platform::ToProgramText(platform::FromProgramFile(programText, encoding));
  }
  // A text too long to index reads as one empty line.
  if (!text_.Assign(std::move(programText))) text_.Assign(std::string());
}

long TextLineSource::LineCount() { return text_.LineCount(); }

SourceLine TextLineSource::ReadLine(long lineIndex) { return text_.Line(lineIndex); }

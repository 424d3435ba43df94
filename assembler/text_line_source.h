// A source given as the bytes of a program file, read as the editor would hold it after opening
// it: in the file's one encoding (platform::ProgramFileEncodingOf: UTF-8 when all of it is valid
// UTF-8, else Windows-1252), a UTF-8 byte order mark at its start dropped; "\r\n", "\r", "\n"
// and U+2028 end a line.
#pragma once

#include <string>
#include <string_view>

#include "assembler/assembly_io.h"
#include "assembler/source_text.h"

class TextLineSource : public AsmLineSource {
 public:
  explicit TextLineSource(std::string programText);
  long LineCount() override;
  SourceLine ReadLine(long lineIndex) override;
  bool IsUtf8File() const override { return utf8_; }

 private:
  SourceText text_;
  bool utf8_ = true;
};

// The text an editor holds after opening a program file: the same bytes when it is plain ASCII
// without carriage returns, else decoded as the file's one encoding and its line ends written as
// "\n" (UTF-8).
std::string EditorTextOf(std::string_view programText);

// A source given as the bytes of a program file (UTF-8, or Windows-1252 where it is no UTF-8 or
// only passes for it by chance, a UTF-8 byte order mark at its start dropped:
// platform::FromProgramFile; "\r\n", "\r", "\n" and U+2028 end a line), read as the editor
// would hold it after opening it.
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

 private:
  SourceText text_;
};

// The text an editor holds after opening a program file: the same bytes when it is plain ASCII
// without carriage returns, else decoded as the file's one encoding and its line ends written as
// "\n" (UTF-8).
std::string EditorTextOf(std::string_view programText);

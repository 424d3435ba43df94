// A source given as a program text (UTF-8, or Windows-1252 bytes where it is not valid UTF-8;
// "\r\n", "\r", "\n" and U+2028 end a line), read as the editor would hold it after opening it.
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

// The text an editor holds after opening a program text: the same bytes when it is plain ASCII
// without carriage returns, else decoded and its line ends written as "\n".
std::string EditorTextOf(std::string_view programText);

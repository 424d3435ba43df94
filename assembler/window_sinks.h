// The program document's ends of an assembly: the source editor read line by line, the listing
// and log windows as text sinks (written at their insertion points in the windows' formats).
#pragma once

#include <string_view>

#include "assembler/assembly_io.h"

namespace platform {
class RichTextControl;
}

// Each line read from the editor at once; the editor's selection is left on the line.
class EditorLineSource : public AsmLineSource {
 public:
  explicit EditorLineSource(platform::RichTextControl& editor) : editor_(editor) {}
  long LineCount() override;
  SourceLine ReadLine(long lineIndex) override;

 private:
  platform::RichTextControl& editor_;
};

// The listing window: the format set at its insertion point, text inserted there; cleared to
// Courier New 10 pt black with an empty undo history. Nothing while no listing window is open.
class ListingWindowSink : public AsmTextSink {
 public:
  void SetFormat(platform::ColorRef color, bool bold) override;
  void Write(std::string_view text) override;
  void Clear() override;
};

// The log window: every format change first puts the caret at the end of the log. Nothing while
// no log window is open; the log is never cleared by an assembly.
class LogWindowSink : public AsmTextSink {
 public:
  void SetFormat(platform::ColorRef color, bool bold) override;
  void Write(std::string_view text) override;
  void Clear() override {}
};

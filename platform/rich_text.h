// A rich-text control as the engine and the assembler use it: character positions count every
// character, a line break counting as one; lines are paragraphs (the windows do not wrap).
#pragma once

#include <string>

#include "platform/char_format.h"

namespace platform {

class RichTextControl {
 public:
  virtual ~RichTextControl() = default;

  // Selection by character position; end -1 means the end of the text. An empty selection is
  // the caret.
  virtual void SetSel(long start, long end) = 0;
  virtual void GetSel(long& start, long& end) const = 0;
  virtual void CaretToEnd() = 0;

  // Character format of the selection (of the insertion point when the selection is empty).
  virtual void SetSelectionCharFormat(const CharFormat& format) = 0;
  virtual CharFormat GetSelectionCharFormat() const = 0;

  virtual long GetLineCount() const = 0;
  // First character of a line; -1 for a line past the last, except that the line number equal to
  // the line count gives the end of the text. line -1 means the caret's line.
  virtual long LineIndex(long line) const = 0;
  // Line that holds a character; -1 means the start of the selection.
  virtual long LineFromChar(long charIndex) const = 0;
  // Text of one line without its line break; empty past the last line.
  virtual std::string GetLine(long line) const = 0;
  virtual long GetTextLength() const = 0;
  virtual std::string GetText() const = 0;

  // First match of text in [start, end) (end -1 = to the end), searching forward; -1 when none.
  virtual long FindText(long start, long end, const std::string& text, bool matchCase = true) const = 0;

  // Replaces the selection with text in the current insertion format; not undoable when
  // canUndo is false. The caret ends after the inserted text.
  virtual void ReplaceSel(const std::string& text, bool canUndo = false) = 0;
  virtual void Clear() = 0;  // empties the text

  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
};

}  // namespace platform

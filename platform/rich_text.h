// A rich-text control as the engine and the assembler use it: character positions count every
// character, a line break counting as one; lines are paragraphs (the windows do not wrap).
// Texts are UTF-8; a byte that is not valid UTF-8 is read as Windows-1252, so the listing markers
// may be written as "\u00BB" or as the single byte "\xBB". "\r\n", "\r" and "\n" are each one
// line break; texts read back use "\n".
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
  // Setting it changes only the members named in dwMask; on an empty selection it applies to the
  // next inserted text, until the selection moves. Reading gives the first character's values,
  // and in dwMask only the members that are the same over the whole selection.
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
  virtual long FindText(long start, long end, const std::string& text,
                        bool matchCase = true) const = 0;

  // Replaces the selection with text in the current insertion format; not undoable when
  // canUndo is false (earlier undo steps are then dropped, they would no longer fit the text).
  // The caret ends after the inserted text. Any change sets the modified flag.
  virtual void ReplaceSel(const std::string& text, bool canUndo = false) = 0;
  virtual void Clear() = 0;  // empties the text

  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
};

}  // namespace platform

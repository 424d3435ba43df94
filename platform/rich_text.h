// A rich-text control as the engine and the assembler use it: character positions count every
// character, a line break counting as one; lines are paragraphs (the windows do not wrap).
// Texts are UTF-8; a byte that is not valid UTF-8 is read as Windows-1252, so the listing markers
// may be written as "\u00BB" or as the single byte "\xBB". "\r\n", "\r" and "\n" are each one
// line break; texts read back use "\n".
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/char_format.h"

namespace platform {

// Told of every change of a control's text or formats, by anyone, and of the control's end.
class TextChangeListener {
 public:
  virtual void TextChanged() = 0;
  virtual void ControlGone() = 0;

 protected:
  ~TextChangeListener() = default;
};

class RichTextControl {
 public:
  virtual ~RichTextControl() {
    if (listener_ != nullptr) listener_->ControlGone();
  }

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

  // Forgets the undo history (nothing for a control that keeps none).
  virtual void EmptyUndoBuffer() {}

  // Brings the character at position into view in the windows that show the text, when they
  // are next laid out, scrolling only a window that does not show it (nothing without windows).
  virtual void ShowPosition(long position) { (void)position; }
  // Brings the windows that show the text in front of the others, leaving the keyboard focus
  // where it is (nothing without windows).
  virtual void BringWindowsForward() {}

  // --- Long texts for the end of the text. A writer, called with the control and the most
  // lines it may write now, writes them through the control (the caret at the end) and answers
  // true while it has more. WriteAtEndLater runs it after the writers still waiting: at once
  // while no window shows the text, else a few lines at a time from the event loop.
  using EndWriter = std::function<bool(RichTextControl& control, std::size_t lines)>;
  virtual void WriteAtEndLater(EndWriter writer) = 0;
  virtual bool IsWritingLater() const { return false; }
  // Between the two, a control may gather the text ReplaceSel puts at the end and write it when
  // the last appending ends (see AppendBatch).
  virtual void BeginAppending() {}
  virtual void EndAppending() {}

  // Between the two, the program's edits and selection moves leave the selection where it was
  // (see KeptSelection); the control's selection is the user's caret in a window showing it.
  virtual void BeginKeepingSelection() = 0;
  virtual void EndKeepingSelection() = 0;

  // The one listener of the control (null: none); the control forgets it as it sets another.
  void SetChangeListener(TextChangeListener* listener) {
    listener_ = listener;
    ChangeListenerSet();
  }
  TextChangeListener* ChangeListener() const { return listener_; }

 protected:
  void NotifyTextChanged() {
    if (listener_ != nullptr) listener_->TextChanged();
  }
  // A control whose text changes behind its back starts watching here.
  virtual void ChangeListenerSet() {}

 private:
  TextChangeListener* listener_ = nullptr;
};

// While one exists, text that the control's ReplaceSel puts at the end of the text (the caret
// there, nothing selected, not undoable) may be gathered and written when the last batch ends,
// in one insert per run of one format, or earlier when anyone else uses the control. A rich-text
// document then changes and is laid out once instead of once per piece: a listing written line
// by line would otherwise cost a change of the document per line. The result is the same text
// and formats.
class AppendBatch {
 public:
  explicit AppendBatch(RichTextControl& control) : control_(control) { control_.BeginAppending(); }
  ~AppendBatch() { control_.EndAppending(); }
  AppendBatch(const AppendBatch&) = delete;
  AppendBatch& operator=(const AppendBatch&) = delete;

 private:
  RichTextControl& control_;
};

// While one exists, the control's selection is put back, as the last one ends, where it was as
// the first began, moved along with the text inserted or removed before it meanwhile (text
// inserted at the caret goes before it). The program can write markers into a text through the
// selection without taking the caret the user set in the window.
class KeptSelection {
 public:
  explicit KeptSelection(RichTextControl& control) : control_(control) {
    control_.BeginKeepingSelection();
  }
  ~KeptSelection() { control_.EndKeepingSelection(); }
  KeptSelection(const KeptSelection&) = delete;
  KeptSelection& operator=(const KeptSelection&) = delete;

 private:
  RichTextControl& control_;
};

}  // namespace platform

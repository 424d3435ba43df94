// A text window's view without the rich text: the characters, the lines, the selection and the
// modified flag of a RichEditView, kept as the same UTF-16 text, so that every position, line and
// search gives what the rich-edit view gives for the same edits. Formats are taken and forgotten
// (reading one gives a record with no member valid). A program that shows no window keeps its
// log, listing and terminal in these.
#pragma once

#include <QString>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/rich_text.h"

namespace platform {

class PlainTextView : public View, public RichTextControl {
 public:
  PlainTextView() = default;
  PlainTextView(const PlainTextView&) = delete;
  PlainTextView& operator=(const PlainTextView&) = delete;

  // The whole text replaced by text, the caret at the start, as a new document holding it.
  void SetText(std::string_view text);

  void SetSel(long start, long end) override;
  void GetSel(long& start, long& end) const override;
  void CaretToEnd() override;

  void SetSelectionCharFormat(const CharFormat& format) override;
  CharFormat GetSelectionCharFormat() const override;

  long GetLineCount() const override;
  long LineIndex(long line) const override;
  long LineFromChar(long charIndex) const override;
  std::string GetLine(long line) const override;
  long GetTextLength() const override;
  std::string GetText() const override;

  long FindText(long start, long end, const std::string& text,
                bool matchCase = true) const override;

  void ReplaceSel(const std::string& text, bool canUndo = false) override;
  void Clear() override;

  bool IsModified() const override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }

  void WriteAtEndLater(EndWriter writer) override;

  void BeginKeepingSelection() override;
  void EndKeepingSelection() override;

 private:
  long SelectionStart() const { return anchor_ < position_ ? anchor_ : position_; }
  long SelectionEnd() const { return anchor_ < position_ ? position_ : anchor_; }
  // Replaces [from, to) with inserted (breaks already paragraph separators), keeping the line
  // starts.
  void Edit(long from, long to, const QString& inserted);

  QString text_;
  // Where each line starts; the first line always starts at 0.
  std::vector<long> lineStarts_{0};
  long anchor_ = 0;
  long position_ = 0;
  bool modified_ = false;
  // The selection a KeptSelection puts back, moved as the rich-edit view's cursor moves: a
  // position at an insertion goes after it, one in a removed stretch to its start.
  int selectionKeepers_ = 0;
  long keptAnchor_ = 0;
  long keptPosition_ = 0;
  std::deque<EndWriter> writers_;
  bool inWriter_ = false;
};

}  // namespace platform

// A plain in-memory rich-text view for engine tests: one format per character, positions in
// bytes (tests use ASCII text only).
#pragma once

#include <string>
#include <vector>

#include "platform/char_format.h"
#include "platform/document.h"
#include "platform/rich_text.h"

namespace enginetest {

// Serves as both view and text control, so one object can stand behind a document and be inspected
// through the control's getters.
class FakeRichEditView : public platform::View, public platform::RichTextControl {
 public:
  void SetSel(long start, long end) override;
  void GetSel(long& start, long& end) const override;
  void CaretToEnd() override;
  void SetSelectionCharFormat(const platform::CharFormat& format) override;
  platform::CharFormat GetSelectionCharFormat() const override;
  long GetLineCount() const override;
  long LineIndex(long line) const override;
  long LineFromChar(long charIndex) const override;
  std::string GetLine(long line) const override;
  long GetTextLength() const override { return static_cast<long>(text_.size()); }
  std::string GetText() const override { return text_; }
  long FindText(long start, long end, const std::string& text,
                bool matchCase = true) const override;
  void ReplaceSel(const std::string& text, bool canUndo = false) override;
  void Clear() override;
  bool IsModified() const override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }

 private:
  // Limits a position to 0 through the text length; the length itself is valid, as the caret
  // position after the last character.
  long Clamp(long position) const;

  std::string text_;
  std::vector<platform::CharFormat> formats_;  // one per character of text_
  // Format given to inserted text; selecting a non-empty range loads it from the first selected
  // character.
  platform::CharFormat insertion_;
  // SetSel keeps 0 <= selStart_ <= selEnd_ <= text length, which the indexing in the edit methods
  // relies on.
  long selStart_ = 0;
  long selEnd_ = 0;
  // Raised by ReplaceSel; formatting alone leaves it unchanged.
  bool modified_ = false;
};

}  // namespace enginetest

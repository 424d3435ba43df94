// A text window on a RichEditView's document: the user edits the same QTextDocument that the
// program writes through the view, and the two share the selection.
#pragma once

#include <QTextEdit>

namespace platform {

class RichEditView;

class RichEditWidget : public QTextEdit {
  Q_OBJECT
 public:
  explicit RichEditWidget(RichEditView* view, QWidget* parent = nullptr);
  RichEditView* View() const { return view_; }

 private:
  // Text written at the window's caret (by the program or the user) brings the caret into view,
  // as a rich-edit control does when it inserts at its selection: a window whose caret sits at
  // its end follows the newest line, one whose caret the user moved elsewhere stays there.
  void TextChanged(int position, int removed, int added);
  void ShowCaret();

  RichEditView* view_;
  bool caretToShow_ = false;
};

}  // namespace platform

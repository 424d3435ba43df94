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
  RichEditView* view_;
};

}  // namespace platform

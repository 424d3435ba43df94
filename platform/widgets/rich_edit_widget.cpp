#include "platform/widgets/rich_edit_widget.h"

#include "platform/rich_edit_view.h"

namespace platform {

RichEditWidget::RichEditWidget(RichEditView* view, QWidget* parent)
    : QTextEdit(parent), view_(view) {
  // While the window shows the document, the view writes formats into it at once.
  view->WindowOpened(this);
  setDocument(view->TextDocument());
  setLineWrapMode(QTextEdit::NoWrap);
  setTextCursor(view->TextCursor());
  connect(this, &QTextEdit::cursorPositionChanged, this,
          [this] { view_->SetTextCursor(textCursor()); });
  connect(this, &QTextEdit::selectionChanged, this, [this] { view_->SetTextCursor(textCursor()); });
}

}  // namespace platform

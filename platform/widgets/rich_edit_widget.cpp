#include "platform/widgets/rich_edit_widget.h"

#include <QTimer>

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
  connect(document(), &QTextDocument::contentsChange, this, &RichEditWidget::TextChanged);
}

void RichEditWidget::TextChanged(int position, int removed, int added) {
  // A change of formats only reports as many characters added as removed.
  if (added == removed) return;
  // The caret moved along with text put in where it stood; text written elsewhere (the log
  // goes at its end wherever the user left the caret) leaves the window where it is.
  const QTextCursor caret = textCursor();
  if (caret.hasSelection() || caret.position() != position + added) return;
  // Once for every piece written before the window is next drawn.
  if (caretToShow_) return;
  caretToShow_ = true;
  QTimer::singleShot(0, this, &RichEditWidget::ShowCaret);
}

void RichEditWidget::ShowCaret() {
  caretToShow_ = false;
  ensureCursorVisible();
}

}  // namespace platform

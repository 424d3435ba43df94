#include "platform/widgets/rich_edit_widget.h"

#include <QAbstractTextDocumentLayout>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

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
  // A position asked for is shown instead.
  if (!positionToShow_.isNull()) return;
  caretToShow_ = true;
  ScheduleShow();
}

void RichEditWidget::ShowPosition(int position) {
  positionToShow_ = QTextCursor(document());
  positionToShow_.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
  caretToShow_ = false;
  ScheduleShow();
}

void RichEditWidget::ScrollLineToTop(int line) {
  caretToShow_ = false;
  positionToShow_ = QTextCursor();
  const QTextBlock block = document()->findBlockByNumber(std::max(0, line));
  // The bounding rectangle lays the text out up to the block first.
  const int y = block.isValid()
                    ? static_cast<int>(document()->documentLayout()->blockBoundingRect(block).top())
                    : 0;
  verticalScrollBar()->setValue(y);
}

void RichEditWidget::BringForward() {
  QWidget* frame = this;
  while (frame->parentWidget() != nullptr && qobject_cast<QMdiSubWindow*>(frame) == nullptr)
    frame = frame->parentWidget();
  if (frame->isMinimized()) frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
  frame->raise();
}

void RichEditWidget::ScheduleShow() {
  // Once for every piece written before the window is next drawn.
  if (showScheduled_) return;
  showScheduled_ = true;
  QTimer::singleShot(0, this, &RichEditWidget::ShowPending);
}

void RichEditWidget::ShowPending() {
  showScheduled_ = false;
  if (caretToShow_) {
    caretToShow_ = false;
    ensureCursorVisible();
    return;
  }
  if (positionToShow_.isNull()) return;
  const QTextCursor shown = positionToShow_;
  positionToShow_ = QTextCursor();
  // In the viewport's coordinates, after the text written so far is laid out.
  const QRect place = cursorRect(shown);
  const QRect view = viewport()->rect();
  if (place.top() < view.top() || place.bottom() > view.bottom()) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + place.center().y() - view.center().y());
  }
  if (place.left() < view.left() || place.right() > view.right()) {
    // Near the line's start the window shows the start.
    QScrollBar* bar = horizontalScrollBar();
    const int x = bar->value() + place.left();
    bar->setValue(x + place.width() < view.width() ? 0 : x - view.width() / 2);
  }
}

}  // namespace platform

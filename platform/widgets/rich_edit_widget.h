// A text window on a RichEditView's document: the user edits the same QTextDocument that the
// program writes through the view, and the two share the selection.
#pragma once

#include <QTextCursor>
#include <QTextEdit>

#include "platform/rich_edit_view.h"

namespace platform {

class RichEditWidget : public QTextEdit, public TextWindow {
  Q_OBJECT
 public:
  explicit RichEditWidget(RichEditView* view, QWidget* parent = nullptr);
  RichEditView* View() const { return view_; }

  // Brings the character at position into view once the window has laid out what was written
  // meanwhile: a window that shows it already does not move; otherwise its line comes to the
  // middle. The caret stays where it is; the window no longer follows text written at it
  // before (the position is the newer wish).
  void ShowPosition(int position) override;
  // Scrolls so that the line is the first shown, and forgets text written at the caret before.
  void ScrollLineToTop(int line);
  // Raises the window's frame (restored when minimized) without activating it: the keyboard
  // focus stays where it is.
  void BringForward() override;

 private:
  // Text written at the window's caret (by the program or the user) brings the caret into view,
  // as a rich-edit control does when it inserts at its selection: a window whose caret sits at
  // its end follows the newest line, one whose caret the user moved elsewhere stays there.
  void TextChanged(int position, int removed, int added);
  void ScheduleShow();
  void ShowPending();

  RichEditView* view_;
  bool caretToShow_ = false;
  bool showScheduled_ = false;
  // The position asked for by ShowPosition (null: none); it follows edits made meanwhile.
  QTextCursor positionToShow_;
};

}  // namespace platform

// The view of a rich-text window: a RichTextControl over a QTextDocument, with the selection kept
// in a QTextCursor on that document. A QTextEdit can show the same document and share the
// selection through TextCursor/SetTextCursor; the engine needs no widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/format_paints.h"
#include "platform/rich_text.h"

namespace platform {

// A window on a RichEditView's document that brings a position into view when asked
// (platform/widgets/rich_edit_widget.h).
class TextWindow {
 public:
  virtual void ShowPosition(int position) = 0;
  virtual void BringForward() = 0;

 protected:
  ~TextWindow() = default;
};

class RichEditView : public View, public RichTextControl {
 public:
  // Owns a new, empty document whose default font is the machine's monospace font at 10 pt.
  RichEditView();
  // Shows a document owned elsewhere; when it is destroyed first, the view reads as empty and
  // ignores edits.
  explicit RichEditView(QTextDocument* document);
  ~RichEditView() override;

  RichEditView(const RichEditView&) = delete;
  RichEditView& operator=(const RichEditView&) = delete;

  // Both write appended text that an AppendBatch still holds first.
  QTextDocument* TextDocument() const {
    Settle();
    return document_;
  }
  // The selection, as a cursor on TextDocument(); it follows edits made by anyone.
  const QTextCursor& TextCursor() const {
    Settle();
    return cursor_;
  }
  // Takes the selection of a window showing the same document (a cursor on another document is
  // ignored). Forgets a pending insertion format, as moving the selection does.
  void SetTextCursor(const QTextCursor& cursor);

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

  bool IsModified() const override;
  void SetModified(bool modified) override;

  // Formats merged over the text that are written when first needed: before anything reads or
  // sets a format, edits the text or takes the document, and at once while a window shows the
  // document. Colours that nobody sees cost no change of the text. Sets the modified flag now.
  void PaintLater(FormatPaints paints);
  // Empties the undo history (the paints waiting are no step of it).
  void EmptyUndoBuffer() override;
  // Asks every window that shows the document (a TextWindow) to bring the position into view.
  void ShowPosition(long position) override;
  void BringWindowsForward() override;
  // Called by a window as it starts showing the document; the view forgets it when it is
  // destroyed.
  void WindowOpened(QObject* window);

  // A writer of a long text for the end of the document: called with the view and the most
  // lines it may write now, it writes them through the view (the caret at the end) and answers
  // true while it has more.
  using LaterWriter = std::function<bool(RichEditView& view, std::size_t lines)>;
  // Runs writer after the writers still waiting. While no window shows the document it writes
  // everything at once. While one does, every piece of the writing is laid out by the window:
  // the writer is called now and then from the event loop for as many lines as take a few
  // milliseconds, so that the program answers its user while a long text goes in. Text written
  // meanwhile (ReplaceSel) and the insertion formats set for it go in behind the writers, at the
  // end where they leave the caret, as if written after them. Anything that reads the text or
  // its formats, sets the selection or changes the document otherwise lets the writers finish
  // first; reading the selection does not.
  void WriteLater(LaterWriter writer);
  void WriteAtEndLater(EndWriter writer) override;
  bool IsWritingLater() const override { return !laterWriters_.empty(); }
  // Lets the waiting writers finish now.
  void FinishWritingLater() const {
    if (!laterWriters_.empty() && !inLaterWriter_) const_cast<RichEditView*>(this)->RunLaterWriters(0);
  }

  // Appended text is gathered while an AppendBatch is open.
  void BeginAppending() override { ++appendBatches_; }
  void EndAppending() override;

  void BeginKeepingSelection() override;
  void EndKeepingSelection() override;

 protected:
  // Called after this control moved the selection or changed the text; a window showing the
  // document takes the selection here.
  virtual void OnSelectionChanged() {}
  // Reports the document's changes, whoever makes them, to the listener.
  void ChangeListenerSet() override;

 private:
  struct AppendedRun {
    QTextCharFormat format;
    QString text;
  };

  bool HasDocument() const { return !document_.isNull(); }
  // Writes the appended runs an AppendBatch holds; every use of the control but appending and
  // setting the insertion format calls it first, so nobody sees the document without them.
  void SettleAppended() const {
    if (!appended_.empty()) const_cast<RichEditView*>(this)->WriteAppended();
  }
  // As SettleAppended, after the writers waiting have finished.
  void SettleText() const {
    FinishWritingLater();
    SettleAppended();
  }
  // As SettleText, and writes the paints waiting: every use that reads or changes formats.
  void Settle() const {
    SettleText();
    if (!later_.empty()) const_cast<RichEditView*>(this)->WritePaintsLater();
  }
  void WriteAppended();
  void WritePaintsLater();
  // One turn of the waiting writers: lines at most (0: until all have finished).
  void RunLaterWriters(std::size_t lines);
  // The turn the event loop gives them while a window shows the document.
  void LaterWritersStep();
  // True when an edit must go in behind the writers waiting.
  bool DefersEdits() const { return !laterWriters_.empty() && !inLaterWriter_ && HasDocument(); }
  // Queues the edit behind the writers: into the writer of such edits at the back of the queue.
  struct DeferredEdit {
    std::optional<CharFormat> format;  // an insertion format, else text
    std::string text;
    bool canUndo = false;
  };
  void DeferEdit(DeferredEdit edit);
  void ScheduleLaterWriters();
  bool WindowShows();
  // ReplaceSel's append while a batch is open: true when the text was taken.
  bool Append(const std::string& text, bool canUndo);
  // The format with every member set: the document's default font under the given format.
  QTextCharFormat Resolved(const QTextCharFormat& format) const;
  QTextCharFormat FormatBeforeCaret() const;
  QTextCharFormat InsertionFormat() const;
  long FindAcrossLines(long start, long end, const QString& needle, Qt::CaseSensitivity cs) const;

  std::unique_ptr<QTextDocument> ownedDocument_;
  QPointer<QTextDocument> document_;
  QTextCursor cursor_;
  // Format set on an empty selection, for the next inserted text (as a rich-edit control does).
  std::optional<QTextCharFormat> pendingFormat_;
  struct InsertionMerge {
    CharFormat change;
    QTextCharFormat base;
    QTextCharFormat merged;
  };
  std::optional<InsertionMerge> lastMerge_;
  // Text appended at the end while a batch is open, one run per insertion format.
  int appendBatches_ = 0;
  std::vector<AppendedRun> appended_;
  qsizetype appendedLength_ = 0;
  static constexpr qsizetype kAppendedLengthBound = qsizetype{1} << 19;
  std::vector<FormatPaints> later_;
  std::size_t laterPaints_ = 0;
  static constexpr std::size_t kLaterPaintsBound = std::size_t{1} << 22;
  std::vector<QPointer<QObject>> windows_;
  // The selection a KeptSelection puts back; a cursor on the document follows its edits.
  int selectionKeepers_ = 0;
  std::optional<QTextCursor> keptSelection_;
  std::deque<LaterWriter> laterWriters_;
  // The edits of the writer at the back of the queue, while it is one of deferred edits.
  std::shared_ptr<std::vector<DeferredEdit>> deferredEdits_;
  bool inLaterWriter_ = false;
  bool laterStepScheduled_ = false;
  // Lines a turn of the writers writes; follows the time the last turns took.
  std::size_t laterLinesPerStep_ = 256;
  // Cancels a scheduled turn when the view goes.
  std::unique_ptr<QObject> laterContext_;
  // Holds the connections that report the document's changes.
  std::unique_ptr<QObject> changeContext_;
};

}  // namespace platform

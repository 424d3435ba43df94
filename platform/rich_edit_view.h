// The view of a rich-text window: a RichTextControl over a QTextDocument, with the selection kept
// in a QTextCursor on that document. A QTextEdit can show the same document and share the
// selection through TextCursor/SetTextCursor; the engine needs no widget.
#pragma once

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <optional>

#include "platform/document.h"
#include "platform/rich_text.h"

namespace platform {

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

  QTextDocument* TextDocument() const { return document_; }
  // The selection, as a cursor on TextDocument(); it follows edits made by anyone.
  const QTextCursor& TextCursor() const { return cursor_; }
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

 protected:
  // Called after this control moved the selection or changed the text; a window showing the
  // document takes the selection here.
  virtual void OnSelectionChanged() {}

 private:
  bool HasDocument() const { return !document_.isNull(); }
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
};

}  // namespace platform

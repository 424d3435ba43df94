#include "platform/rich_edit_view.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/paragraph_insert.h"
#include "platform/program_text.h"

namespace platform {
namespace {

// Keeps an edit off the undo stack. Qt cannot skip one edit, so the stack is emptied: an older
// undo step would otherwise be replayed at positions the edit has moved.
class WithoutUndo {
 public:
  explicit WithoutUndo(QTextDocument* document)
      : document_(document), wasEnabled_(document->isUndoRedoEnabled()) {
    if (wasEnabled_) document_->setUndoRedoEnabled(false);
  }
  ~WithoutUndo() {
    if (wasEnabled_ && document_) document_->setUndoRedoEnabled(true);
  }
  WithoutUndo(const WithoutUndo&) = delete;
  WithoutUndo& operator=(const WithoutUndo&) = delete;

 private:
  QPointer<QTextDocument> document_;
  bool wasEnabled_;
};

}  // namespace

RichEditView::RichEditView() : ownedDocument_(std::make_unique<QTextDocument>()) {
  document_ = ownedDocument_.get();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamily(QFontInfo(font).family());  // the real family, not an alias
    font.setPointSize(10);
    document_->setDefaultFont(font);
  }
  cursor_ = QTextCursor(document_);
}

RichEditView::RichEditView(QTextDocument* document) : document_(document) {
  if (document_) cursor_ = QTextCursor(document_);
}

RichEditView::~RichEditView() = default;

void RichEditView::SetTextCursor(const QTextCursor& cursor) {
  // A cursor on the document is good whatever the writers still add at its end.
  SettleAppended();
  if (!later_.empty()) WritePaintsLater();
  if (!HasDocument() || cursor.document() != document_) return;
  cursor_ = cursor;
  pendingFormat_.reset();
}

void RichEditView::SetSel(long start, long end) {
  SettleText();
  if (!HasDocument()) return;
  const long length = GetTextLength();
  if (start < 0) {
    cursor_.clearSelection();  // a negative start only removes the selection
  } else {
    if (end < 0 || end > length) end = length;
    cursor_.setPosition(static_cast<int>(std::min(start, length)));
    cursor_.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
  }
  pendingFormat_.reset();
  OnSelectionChanged();
}

void RichEditView::GetSel(long& start, long& end) const {
  SettleAppended();
  start = HasDocument() ? cursor_.selectionStart() : 0;
  end = HasDocument() ? cursor_.selectionEnd() : 0;
}

void RichEditView::CaretToEnd() { SetSel(GetTextLength(), GetTextLength()); }

QTextCharFormat RichEditView::Resolved(const QTextCharFormat& format) const {
  QTextCharFormat resolved;
  resolved.setFont(document_->defaultFont());
  resolved.merge(format);
  return resolved;
}

QTextCharFormat RichEditView::FormatBeforeCaret() const {
  // Appended text not yet written ends where the caret is.
  if (!appended_.empty()) return appended_.back().format;
  // Qt's rule is the rich-edit one: the character before the caret (after it at a line start),
  // or the first selected character.
  QTextCursor probe(document_);
  const int start = cursor_.selectionStart();
  probe.setPosition(start);
  if (cursor_.hasSelection()) probe.setPosition(start + 1, QTextCursor::KeepAnchor);
  return probe.charFormat();
}

QTextCharFormat RichEditView::InsertionFormat() const {
  return pendingFormat_ ? *pendingFormat_ : FormatBeforeCaret();
}

void RichEditView::SetSelectionCharFormat(const CharFormat& format) {
  if (!HasDocument()) return;
  // The writers leave the caret at the end with nothing selected: a format set after them is
  // the insertion format of the text that follows.
  if (DefersEdits()) {
    DeferEdit(DeferredEdit{format, {}, false});
    return;
  }
  // The format is for text written after what the writers still hold.
  FinishWritingLater();
  if (!later_.empty()) WritePaintsLater();
  if (cursor_.hasSelection()) {
    Settle();
    cursor_.mergeCharFormat(ToQtFormat(format));
    document_->setModified(true);
    return;
  }
  // The output windows set the same format before every line they write: the last merge is
  // kept, and formats sharing their data compare at once. Merging a change twice gives what
  // merging it once gave, so text written in the merged format needs no new merge.
  QTextCharFormat base = pendingFormat_ ? *pendingFormat_ : FormatBeforeCaret();
  if (!lastMerge_ || !(lastMerge_->change == format) ||
      !(lastMerge_->merged == base || lastMerge_->base == base)) {
    QTextCharFormat merged = base;
    merged.merge(ToQtFormat(format));
    lastMerge_ = InsertionMerge{format, std::move(base), std::move(merged)};
  }
  pendingFormat_ = lastMerge_->merged;
}

CharFormat RichEditView::GetSelectionCharFormat() const {
  if (!HasDocument()) return FromQtFormat(QTextCharFormat());
  FinishWritingLater();
  if (!later_.empty()) const_cast<RichEditView*>(this)->WritePaintsLater();
  if (!cursor_.hasSelection()) return FromQtFormat(Resolved(InsertionFormat()));
  Settle();
  // As a rich-edit control: the first character's values, and in dwMask only the members that
  // hold the same value over the whole selection.
  const int start = cursor_.selectionStart();
  const int end = cursor_.selectionEnd();
  std::optional<CharFormat> result;
  for (QTextBlock block = document_->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      const CharFormat format = FromQtFormat(Resolved(fragment.charFormat()));
      if (!result)
        result = format;
      else
        result->dwMask = AgreeingMembers(*result, format);
    }
  }
  // Only line breaks selected.
  if (!result) return FromQtFormat(Resolved(FormatBeforeCaret()));
  return *result;
}

long RichEditView::GetLineCount() const {
  SettleText();
  return HasDocument() ? document_->blockCount() : 1;
}

long RichEditView::LineIndex(long line) const {
  SettleText();
  if (!HasDocument()) return line <= 1 ? 0 : -1;
  if (line < 0) line = cursor_.block().blockNumber();
  const long count = GetLineCount();
  if (line == count) return GetTextLength();
  if (line > count) return -1;
  return document_->findBlockByNumber(static_cast<int>(line)).position();
}

long RichEditView::LineFromChar(long charIndex) const {
  // The caret's line (the line pane asks at every idle turn) is there before the writers end.
  if (charIndex < 0) {
    SettleAppended();
    if (!HasDocument()) return 0;
    return document_->findBlock(cursor_.selectionStart()).blockNumber();
  }
  SettleText();
  if (!HasDocument()) return 0;
  charIndex = std::min(charIndex, GetTextLength());
  return document_->findBlock(static_cast<int>(charIndex)).blockNumber();
}

std::string RichEditView::GetLine(long line) const {
  SettleText();
  if (!HasDocument() || line < 0 || line >= GetLineCount()) return {};
  return ToProgramText(document_->findBlockByNumber(static_cast<int>(line)).text());
}

long RichEditView::GetTextLength() const {
  SettleText();
  // The document always ends in a paragraph separator that is not part of the text.
  return HasDocument() ? document_->characterCount() - 1 : 0;
}

std::string RichEditView::GetText() const {
  SettleText();
  if (!HasDocument()) return {};
  // The whole text as a selection of it would give it, copied at once.
  return ToProgramText(document_->toRawText());
}

long RichEditView::FindText(long start, long end, const std::string& text, bool matchCase) const {
  SettleText();
  if (!HasDocument()) return -1;
  const QString needle = FromProgramText(text);
  const long length = GetTextLength();
  start = std::max(start, 0L);
  if (end < 0 || end > length) end = length;
  if (needle.isEmpty() || start >= end) return -1;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (needle.contains(QChar::ParagraphSeparator)) return FindAcrossLines(start, end, needle, cs);
  for (QTextBlock block = document_->findBlock(static_cast<int>(start));
       block.isValid() && block.position() < end; block = block.next()) {
    const int from = std::max(0, static_cast<int>(start) - block.position());
    const int found = block.text().indexOf(needle, from, cs);
    if (found < 0) continue;
    const long position = block.position() + found;
    return position + needle.size() <= end ? position : -1;
  }
  return -1;
}

long RichEditView::FindAcrossLines(long start, long end, const QString& needle,
                                   Qt::CaseSensitivity cs) const {
  QTextCursor all(document_);
  all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  const long found = all.selectedText().indexOf(needle, start, cs);
  return found >= 0 && found + needle.size() <= end ? found : -1;
}

void RichEditView::ReplaceSel(const std::string& text, bool canUndo) {
  if (DefersEdits()) {
    DeferEdit(DeferredEdit{std::nullopt, text, canUndo});
    return;
  }
  FinishWritingLater();
  if (Append(text, canUndo)) return;
  Settle();
  if (!HasDocument()) return;
  const QString inserted = FromProgramText(text);
  if (inserted.isEmpty() && !cursor_.hasSelection()) return;
  const QTextCharFormat format = InsertionFormat();
  // The edit runs on a copy: a window showing the document may hand us its selection while the
  // edit moves its caret, which must not replace the cursor that is editing.
  QTextCursor editing = cursor_;
  {
    std::optional<WithoutUndo> noUndo;
    if (!canUndo) noUndo.emplace(document_);
    if (inserted.isEmpty())
      editing.removeSelectedText();
    else
      editing.insertText(inserted, format);
  }
  cursor_ = editing;
  pendingFormat_.reset();
  document_->setModified(true);
  OnSelectionChanged();
}

bool RichEditView::Append(const std::string& text, bool canUndo) {
  if (appendBatches_ == 0 || canUndo || !HasDocument() || cursor_.hasSelection()) return false;
  if (!later_.empty()) WritePaintsLater();
  if (appended_.empty() && cursor_.position() != document_->characterCount() - 1) return false;
  if (text.empty()) return true;
  QTextCharFormat format = InsertionFormat();
  if (!appended_.empty() && appended_.back().format == format) {
    QString& run = appended_.back().text;
    const qsizetype before = run.size();
    AppendProgramText(run, text);
    appendedLength_ += run.size() - before;
  } else {
    QString inserted = FromProgramText(text);
    appendedLength_ += inserted.size();
    appended_.push_back(AppendedRun{std::move(format), std::move(inserted)});
  }
  pendingFormat_.reset();
  // A long text goes in pieces, so that the gathered copy stays small.
  if (appendedLength_ >= kAppendedLengthBound) WriteAppended();
  return true;
}

void RichEditView::WriteAppended() {
  std::vector<AppendedRun> runs;
  runs.swap(appended_);
  appendedLength_ = 0;
  if (!HasDocument()) return;
  QTextCursor editing = cursor_;
  {
    WithoutUndo noUndo(document_);
    editing.beginEditBlock();
    for (AppendedRun& run : runs) InsertParagraphs(editing, std::move(run.text), run.format);
    editing.endEditBlock();
  }
  cursor_ = editing;
  document_->setModified(true);
  OnSelectionChanged();
}

void RichEditView::Clear() {
  // What the writers still hold would go with the rest.
  if (!inLaterWriter_) {
    laterWriters_.clear();
    deferredEdits_.reset();
  }
  // The paints waiting would change only text that goes.
  later_.clear();
  laterPaints_ = 0;
  Settle();
  if (!HasDocument()) return;
  const bool hadText = GetTextLength() > 0;
  {
    WithoutUndo noUndo(document_);
    if (hadText && !WindowShows()) {
      // Qt drops a whole text at once where removing it goes paragraph by paragraph. A window
      // would miss the move of its caret that a removal reports, so it gets the removal.
      document_->setPlainText(QString());
    } else {
      QTextCursor all(document_);
      all.select(QTextCursor::Document);
      all.removeSelectedText();
      // The empty line forgets the formats of what was there.
      all.setBlockFormat(QTextBlockFormat());
      all.setBlockCharFormat(QTextCharFormat());
    }
  }
  cursor_.setPosition(0);
  pendingFormat_.reset();
  if (hadText) document_->setModified(true);
  OnSelectionChanged();
}

bool RichEditView::IsModified() const {
  SettleText();
  return HasDocument() && document_->isModified();
}

void RichEditView::SetModified(bool modified) {
  SettleText();
  if (HasDocument()) document_->setModified(modified);
}

void RichEditView::PaintLater(FormatPaints paints) {
  if (!HasDocument() || paints.Empty()) return;
  FinishWritingLater();
  SettleText();
  // The same paints again change nothing.
  if (later_.empty() || !(later_.back() == paints)) {
    laterPaints_ += paints.Size();
    later_.push_back(std::move(paints));
  }
  document_->setModified(true);
  if (WindowShows() || laterPaints_ >= kLaterPaintsBound) WritePaintsLater();
}

void RichEditView::WritePaintsLater() {
  std::vector<FormatPaints> later;
  later.swap(later_);
  laterPaints_ = 0;
  if (!HasDocument()) return;
  const bool modified = document_->isModified();
  for (FormatPaints& paints : later) paints.Write(*document_);
  document_->setModified(modified);
}

void RichEditView::EmptyUndoBuffer() {
  SettleText();
  if (HasDocument()) document_->clearUndoRedoStacks();
}

void RichEditView::WindowOpened(QObject* window) {
  windows_.emplace_back(window);
  Settle();
}

void RichEditView::ShowPosition(long position) {
  if (position < 0 || !WindowShows()) return;
  for (const QPointer<QObject>& window : windows_)
    if (auto* shower = dynamic_cast<TextWindow*>(window.data()))
      shower->ShowPosition(static_cast<int>(position));
}

void RichEditView::BringWindowsForward() {
  if (!WindowShows()) return;
  for (const QPointer<QObject>& window : windows_)
    if (auto* shower = dynamic_cast<TextWindow*>(window.data())) shower->BringForward();
}

bool RichEditView::WindowShows() {
  std::erase_if(windows_, [](const QPointer<QObject>& window) { return window.isNull(); });
  return !windows_.empty();
}

void RichEditView::WriteLater(LaterWriter writer) {
  if (!HasDocument() || !writer) return;
  laterWriters_.push_back(std::move(writer));
  // Edits from now on go behind this writer.
  deferredEdits_.reset();
  if (inLaterWriter_) return;
  if (!WindowShows()) {
    RunLaterWriters(0);
    return;
  }
  // What fits in one turn goes in at once.
  LaterWritersStep();
}

void RichEditView::DeferEdit(DeferredEdit edit) {
  if (deferredEdits_) {
    deferredEdits_->push_back(std::move(edit));
    return;
  }
  auto edits = std::make_shared<std::vector<DeferredEdit>>();
  edits->push_back(std::move(edit));
  // Written as they came, from the caret at the end where the writers before leave it. A turn
  // ends only after a text, which leaves no insertion format behind, so the next turn's caret
  // move loses none.
  laterWriters_.push_back([edits, next = std::size_t{0}](RichEditView& view,
                                                        std::size_t lines) mutable {
    view.CaretToEnd();
    std::size_t written = 0;
    while (next < edits->size()) {
      if (written >= lines) return true;
      const DeferredEdit& edit = (*edits)[next++];
      if (edit.format) {
        view.SetSelectionCharFormat(*edit.format);
      } else {
        view.ReplaceSel(edit.text, edit.canUndo);
        written += std::max<std::size_t>(
            1, static_cast<std::size_t>(std::count(edit.text.begin(), edit.text.end(), '\n')));
      }
    }
    return false;
  });
  deferredEdits_ = std::move(edits);
}

void RichEditView::RunLaterWriters(std::size_t lines) {
  const bool all = lines == 0;
  inLaterWriter_ = true;
  {
    AppendBatch batch(*this);
    while (!laterWriters_.empty() && HasDocument()) {
      // A writer is taken off only when done: writers may join behind it meanwhile.
      const std::size_t turn = all ? SIZE_MAX : lines;
      if (laterWriters_.front()(*this, turn)) {
        if (!all) break;
        continue;
      }
      laterWriters_.pop_front();
      if (!all) break;
    }
    if (!HasDocument()) laterWriters_.clear();
    // The writer of deferred edits is done: the next edit comes after everything.
    if (laterWriters_.empty()) deferredEdits_.reset();
  }
  inLaterWriter_ = false;
}

void RichEditView::LaterWritersStep() {
  laterStepScheduled_ = false;
  if (laterWriters_.empty()) return;
  using Clock = std::chrono::steady_clock;
  // A turn aims at a few milliseconds, layout of the window included (it comes as the batch
  // ends); the line count follows the turns' times.
  constexpr auto kTurn = std::chrono::milliseconds(8);
  constexpr std::size_t kFewestLines = 16;
  constexpr std::size_t kMostLines = std::size_t{1} << 16;
  const Clock::time_point start = Clock::now();
  RunLaterWriters(laterLinesPerStep_);
  const Clock::duration took = Clock::now() - start;
  if (took < kTurn / 2 && laterLinesPerStep_ < kMostLines) {
    laterLinesPerStep_ *= 2;
  } else if (took > kTurn && laterLinesPerStep_ > kFewestLines) {
    laterLinesPerStep_ /= 2;
  }
  if (!laterWriters_.empty()) ScheduleLaterWriters();
}

void RichEditView::ScheduleLaterWriters() {
  if (laterStepScheduled_) return;
  if (!laterContext_) laterContext_ = std::make_unique<QObject>();
  laterStepScheduled_ = true;
  QTimer::singleShot(0, laterContext_.get(), [this] { LaterWritersStep(); });
}

void RichEditView::EndAppending() {
  if (--appendBatches_ == 0) Settle();
}

void RichEditView::BeginKeepingSelection() {
  // The writers waiting are left to run when they would: the copy follows what they write.
  if (selectionKeepers_++ == 0 && HasDocument()) keptSelection_ = cursor_;
}

void RichEditView::EndKeepingSelection() {
  if (--selectionKeepers_ > 0 || !keptSelection_) return;
  if (HasDocument()) {
    cursor_ = *keptSelection_;
    pendingFormat_.reset();
  }
  keptSelection_.reset();
  OnSelectionChanged();
}

void RichEditView::WriteAtEndLater(EndWriter writer) {
  if (!writer) return;
  WriteLater([writer = std::move(writer)](RichEditView& view, std::size_t lines) {
    return writer(view, lines);
  });
}

void RichEditView::ChangeListenerSet() {
  if (changeContext_ || !HasDocument() || ChangeListener() == nullptr) return;
  changeContext_ = std::make_unique<QObject>();
  QObject::connect(document_, &QTextDocument::contentsChanged, changeContext_.get(),
                   [this] { NotifyTextChanged(); });
  QObject::connect(document_, &QObject::destroyed, changeContext_.get(),
                   [this] { NotifyTextChanged(); });
}

}  // namespace platform

/*
 * Searches and replaces through text cursors on the editor's document, and puts a small modeless
 * dialog in front of those functions. Each button first copies the fields into the FindRequest
 * that the dialog shares with its owner, then hands that request to the matching function, and
 * beeps when the function finds nothing. The request is held by plain pointer, so it must outlive
 * the dialog; the editor is held by QPointer and may go first.
 */
#include "app/find_replace.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QTextDocument::FindFlags FlagsOf(const FindRequest& request) {
  QTextDocument::FindFlags flags;
  if (request.matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (request.wholeWord) flags |= QTextDocument::FindWholeWords;
  return flags;
}

// Decides by text alone whether the selection may be overwritten, with the case rule the search
// uses.
bool IsMatch(const QTextCursor& cursor, const FindRequest& request) {
  if (!cursor.hasSelection()) return false;
  const Qt::CaseSensitivity cs = request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  return cursor.selectedText().compare(QString::fromStdString(request.what), cs) == 0;
}

}  // namespace

bool FindNextMatch(QTextEdit& editor, const FindRequest& request) {
  if (request.what.empty()) return false;
  const QString what = QString::fromStdString(request.what);
  QTextDocument* doc = editor.document();
  // A search that gets a cursor with a selection begins after that selection, so the match
  // selected now is passed over.
  QTextCursor found = doc->find(what, editor.textCursor(), FlagsOf(request));
  // The second search may come back to the match already selected when it is the only one; that
  // still counts as found.
  if (found.isNull()) found = doc->find(what, 0, FlagsOf(request));
  if (found.isNull()) return false;
  editor.setTextCursor(found);
  return true;
}

bool ReplaceCurrentMatch(QTextEdit& editor, const FindRequest& request) {
  QTextCursor cursor = editor.textCursor();
  if (IsMatch(cursor, request)) {
    // Inserting replaces the selection and leaves the cursor behind the new text, so the search
    // that follows does not start inside it.
    cursor.insertText(QString::fromStdString(request.with));
    editor.setTextCursor(cursor);
  }
  return FindNextMatch(editor, request);
}

int ReplaceAllMatches(QTextEdit& editor, const FindRequest& request) {
  if (request.what.empty()) return 0;
  const QString what = QString::fromStdString(request.what);
  const QString with = QString::fromStdString(request.with);
  QTextDocument* doc = editor.document();
  QTextCursor edit(doc);
  // The edit block joins the insertions made through the other cursor into one undo step, and must
  // be closed on the way out.
  edit.beginEditBlock();
  int count = 0;
  QTextCursor found = doc->find(what, 0, FlagsOf(request));
  while (!found.isNull()) {
    found.insertText(with);
    ++count;
    // The search goes on behind the inserted text and does not wrap, so the loop ends even when
    // the replacement contains the searched text: "a" to "aa" in "aba" gives "aabaa" and a count
    // of 2.
    found = doc->find(what, found, FlagsOf(request));
  }
  edit.endEditBlock();
  return count;
}

CFindReplaceDlg::CFindReplaceDlg(QTextEdit* editor, bool replace, FindRequest* last,
                                 QWidget* parent)
    : QDialog(parent), editor_(editor), last_(last) {
  setWindowTitle(replace ? "Replace" : "Find");
  setModal(false);
  auto* grid = new QGridLayout(this);
  what_ = new QLineEdit(QString::fromStdString(last_->what));
  auto* whatLabel = new QLabel("Fi&nd what:");
  whatLabel->setBuddy(what_);
  grid->addWidget(whatLabel, 0, 0);
  grid->addWidget(what_, 0, 1);
  int row = 1;
  if (replace) {
    with_ = new QLineEdit(QString::fromStdString(last_->with));
    auto* withLabel = new QLabel("Re&place with:");
    withLabel->setBuddy(with_);
    grid->addWidget(withLabel, row, 0);
    grid->addWidget(with_, row, 1);
    ++row;
  }
  wholeWord_ = new QCheckBox("Match &whole word only");
  wholeWord_->setChecked(last_->wholeWord);
  matchCase_ = new QCheckBox("Match &case");
  matchCase_->setChecked(last_->matchCase);
  grid->addWidget(wholeWord_, row++, 0, 1, 2);
  grid->addWidget(matchCase_, row++, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  auto* findNext = new QPushButton("&Find Next");
  findNext->setDefault(true);
  connect(findNext, &QPushButton::clicked, this, &CFindReplaceDlg::OnFindNext);
  buttons->addWidget(findNext);
  if (replace) {
    auto* one = new QPushButton("&Replace");
    connect(one, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplace);
    auto* all = new QPushButton("Replace &All");
    connect(all, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplaceAll);
    buttons->addWidget(one);
    buttons->addWidget(all);
  }
  auto* cancel = new QPushButton("Cancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(cancel);
  buttons->addStretch();
  // The buttons span the rows used so far: 3 in the Find form, 4 in the Replace form.
  grid->addLayout(buttons, 0, 2, row, 1);
  // Closing deletes the dialog, so it has to be created with new, and a pointer kept to it dangles
  // after Cancel.
  setAttribute(Qt::WA_DeleteOnClose);
}

void CFindReplaceDlg::ReadFields() {
  last_->what = what_->text().toStdString();
  // The Find form has no such field, so the replacement text of an earlier Replace stays in the
  // request.
  if (with_) last_->with = with_->text().toStdString();
  last_->matchCase = matchCase_->isChecked();
  last_->wholeWord = wholeWord_->isChecked();
}

void CFindReplaceDlg::TellNotFound() { QApplication::beep(); }

void CFindReplaceDlg::OnFindNext() {
  ReadFields();
  // The pointer is null once the editor is destroyed, which counts as not found.
  if (!editor_ || !FindNextMatch(*editor_, *last_)) TellNotFound();
}

void CFindReplaceDlg::OnReplace() {
  ReadFields();
  if (!editor_ || !ReplaceCurrentMatch(*editor_, *last_)) TellNotFound();
}

void CFindReplaceDlg::OnReplaceAll() {
  ReadFields();
  if (!editor_ || ReplaceAllMatches(*editor_, *last_) == 0) TellNotFound();
}

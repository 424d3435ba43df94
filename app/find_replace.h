// Edit/Find, Find Next and Replace of the program windows: the system's find and replace
// dialog (modeless, one per window) over the window's text, with the last search kept for F3.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

struct FindRequest {
  std::string what;
  std::string with;
  bool matchCase = false;
  bool wholeWord = false;
};

// Selects the next match after the selection, wrapping to the start once; false when the text
// holds none.
bool FindNextMatch(QTextEdit& editor, const FindRequest& request);
// Replaces the selection when it is a match, then selects the next one; false when none is left.
bool ReplaceCurrentMatch(QTextEdit& editor, const FindRequest& request);
// Replaces every match in one undo step; the number replaced.
int ReplaceAllMatches(QTextEdit& editor, const FindRequest& request);

class CFindReplaceDlg : public QDialog {
  Q_OBJECT
 public:
  // replace: the "Replace" form, else "Find".
  CFindReplaceDlg(QTextEdit* editor, bool replace, FindRequest* last, QWidget* parent = nullptr);

  void OnFindNext();
  void OnReplace();
  void OnReplaceAll();

  QLineEdit* WhatEdit() const { return what_; }
  QLineEdit* WithEdit() const { return with_; }
  QCheckBox* MatchCase() const { return matchCase_; }

 private:
  void ReadFields();
  void TellNotFound();

  QPointer<QTextEdit> editor_;
  FindRequest* last_;
  QLineEdit* what_ = nullptr;
  QLineEdit* with_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
};

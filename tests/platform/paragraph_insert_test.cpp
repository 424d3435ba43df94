/*
 * Compares InsertParagraphs with Qt's own insertText. Insert builds the same small document each
 * time, inserts a text by one of the two ways and records the resulting state. The test runs both
 * ways for each text and position and expects equal outcomes, including where other cursors on the
 * document end up.
 */
#include "platform/paragraph_insert.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <vector>

#include "tests/platform/support/document_runs.h"

namespace {

using platformtest::DocumentRuns;

// What one insertion leaves: the format runs, the paragraph formats, both ends of the inserting
// cursor, and the places of three other cursors.
struct Outcome {
  std::vector<platformtest::DocumentRun> runs;
  std::vector<QTextBlockFormat> blockFormats;
  int position = 0;
  int anchor = 0;
  int otherAtEnd = 0;
  int otherBefore = 0;
  int keptAtInsertion = 0;
  bool undoAvailable = false;
};

// A document with two paragraphs, the second centred, and the text inserted at `at` by Qt's
// insert or ours; other cursors stand before, at the insertion point (one keeping its place) and
// at the end.
Outcome Insert(const QString& text, int at, bool ours) {
  QTextDocument document;
  QTextCursor setup(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  // U+2029 starts a new paragraph. "first" takes 0 to 4, the break is at 5, and "second line" runs
  // from 6 to the end at 17; the test's positions rely on this.
  setup.insertText(QString::fromUtf16(u"first\u2029second line"), bold);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  // The cursor stands after the inserted text, so only the second paragraph is centred. A wrong
  // split or merge then shows in the paragraph formats.
  setup.setBlockFormat(centred);
  document.clearUndoRedoStacks();

  QTextCursor before(&document);
  // This cursor is before the insertion for positions from 3 on, and must stay. For an insertion
  // at 0 it is behind the new text and must move along.
  before.setPosition(2);
  QTextCursor kept(&document);
  kept.setPosition(at);
  // Cursors at the insertion point normally move behind the new text; this one must stay in front
  // of it.
  kept.setKeepPositionOnInsert(true);
  QTextCursor atEnd(&document);
  atEnd.movePosition(QTextCursor::End);

  QTextCharFormat red;
  // Sets no weight, so bold from the surrounding text must not appear in the inserted run.
  red.setForeground(Qt::red);
  red.setFontItalic(true);
  QTextCursor cursor(&document);
  cursor.setPosition(at);
  // Recording is off for both ways of inserting and back on before the undo state is read, so the
  // two are compared under the same conditions.
  document.setUndoRedoEnabled(false);
  if (ours)
    platform::InsertParagraphs(cursor, text, red);
  else
    cursor.insertText(text, red);
  document.setUndoRedoEnabled(true);

  Outcome outcome;
  outcome.runs = DocumentRuns(document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    outcome.blockFormats.push_back(block.blockFormat());
  outcome.position = cursor.position();
  outcome.anchor = cursor.anchor();
  outcome.otherAtEnd = atEnd.position();
  outcome.otherBefore = before.position();
  outcome.keptAtInsertion = kept.position();
  outcome.undoAvailable = document.isUndoAvailable();
  return outcome;
}

TEST(ParagraphInsert, LeavesWhatQtsInsertLeaves) {
  const char16_t* const texts[] = {
      u"",
      u"no break",
      u"one\u2029two",
      u"\u2029",
      u"\u2029\u2029leading breaks",
      u"trailing breaks\u2029\u2029",
      u"a\u2029\u2029\u2029b\u2029",
      u"line\nfeed\rreturn\r\nboth\n\r",
      u"frame marks\uFDD0inside\uFDD1too",
      u"past the BMP \U0001F600\u2029\u00E9t\u00E9\u2028kept as a line separator",
  };
  // At the start, inside the first paragraph, at its end, inside the centred one, at the end.
  const int positions[] = {0, 3, 5, 9, 17};
  for (const char16_t* text : texts) {
    for (const int at : positions) {
      const QString inserted = QString::fromUtf16(text);
      const Outcome qt = Insert(inserted, at, false);
      const Outcome ours = Insert(inserted, at, true);
      // The text and position go into the failure message, since the loops cover 50 combinations.
      const std::string where = QString(inserted).toStdString() + " at " + std::to_string(at);
      EXPECT_TRUE(ours.runs == qt.runs) << where;
      EXPECT_EQ(ours.blockFormats, qt.blockFormats) << where;
      EXPECT_EQ(ours.position, qt.position) << where;
      EXPECT_EQ(ours.anchor, qt.anchor) << where;
      EXPECT_EQ(ours.otherAtEnd, qt.otherAtEnd) << where;
      EXPECT_EQ(ours.otherBefore, qt.otherBefore) << where;
      EXPECT_EQ(ours.keptAtInsertion, qt.keptAtInsertion) << where;
      EXPECT_EQ(ours.undoAvailable, qt.undoAvailable) << where;
    }
  }
}

}  // namespace

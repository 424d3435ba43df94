/*
 * Compares painting formats in one batch with merging them one at a time through a text cursor.
 * Two documents are filled alike, one is painted each way, and their text and format runs must
 * agree. The other tests check that repainting the same formats reports no change, that the undo
 * history is respected, and when two batches count as equal.
 */
#include "platform/format_paints.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "tests/platform/support/document_runs.h"

namespace {

using platform::FormatPaints;

using platformtest::DocumentRuns;

QTextCharFormat Colour(Qt::GlobalColor color) {
  QTextCharFormat format;
  format.setForeground(QColor(color));
  return format;
}

// Sets weight and italic outright even when they are off, so merging it over italic or bold text
// clears them, while Colour leaves both as they were.
QTextCharFormat ColourAndBold(Qt::GlobalColor color, bool bold) {
  QTextCharFormat format = Colour(color);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(false);
  return format;
}

// A range of character positions with the end left out: {0, 5, 0} covers "label" at 0 to 4. The
// key picks the format.
struct Paint {
  int start;
  int end;
  std::size_t key;
};

// The key indexes the array directly and must be 0 to 3. The array is static, so the returned
// references stay valid.
const QTextCharFormat& FormatOfKey(std::size_t key) {
  static const QTextCharFormat formats[] = {Colour(Qt::red), ColourAndBold(Qt::blue, true),
                                            ColourAndBold(Qt::darkGreen, false), Colour(Qt::black)};
  return formats[key];
}

// A text whose lines already carry formats of their own: an italic word and a coloured one.
void FillDocument(QTextDocument& document) {
  // The paint ranges below count on these positions: the first line fills 0 to 28 with its break
  // at 29, "italic" starts at 30, " plain " at 36, "green" at 43, and the last line runs from 50
  // to 73. Changing the text means changing the ranges.
  QTextCursor cursor(&document);
  cursor.insertText("label   ldaa #$12   ; comment\n");
  QTextCharFormat italic;
  italic.setFontItalic(true);
  cursor.insertText("italic", italic);
  cursor.insertText(" plain ", QTextCharFormat());
  cursor.insertText("green", Colour(Qt::green));
  cursor.insertText("\n\nlast line without break");
}

// What merging each paint in turn through a cursor leaves, as a rich-edit control does.
void MergeOneByOne(QTextDocument& document, const std::vector<Paint>& paints) {
  QTextCursor cursor(&document);
  // characterCount includes the closing paragraph separator, so the last cursor position is one
  // less, 73 here. {60, 500} becomes 60 to 73, and {1000, 2000} shrinks to nothing.
  const int length = document.characterCount() - 1;
  for (const Paint& paint : paints) {
    cursor.setPosition(std::clamp(paint.start, 0, length));
    cursor.setPosition(std::clamp(paint.end, 0, length), QTextCursor::KeepAnchor);
    if (cursor.hasSelection()) cursor.mergeCharFormat(FormatOfKey(paint.key));
  }
}

// The name becomes part of the test's name, so it must be unique and use only letters and digits.
struct Case {
  const char* name;
  std::vector<Paint> paints;
};

class FormatPaintsTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatPaintsTest, WritesWhatMergingEachPaintInTurnWrites) {
  QTextDocument expected;
  FillDocument(expected);
  MergeOneByOne(expected, GetParam().paints);

  QTextDocument written;
  FillDocument(written);
  FormatPaints paints;
  for (const Paint& paint : GetParam().paints)
    paints.Add(paint.start, paint.end, paint.key, FormatOfKey(paint.key));
  paints.Write(written);
  EXPECT_EQ(written.toPlainText(), expected.toPlainText());
  EXPECT_TRUE(DocumentRuns(written) == DocumentRuns(expected));
  EXPECT_TRUE(paints.Empty());
}

// In "Overlapping", 0 to 29 first turns blue and bold. Red then changes only the colour at 8 to
// 11, and dark green with normal weight takes 10 to 19. This leaves 8 and 9 red and still bold,
// and the empty range at 11 does nothing.
INSTANTIATE_TEST_SUITE_P(
    Paints, FormatPaintsTest,
    ::testing::Values(
        Case{"Tokens", {{0, 5, 0}, {8, 12, 1}, {13, 17, 2}, {20, 29, 1}}},
        // Later paints win where they meet earlier ones, and only in the members they set.
        Case{"Overlapping", {{0, 29, 1}, {8, 12, 0}, {10, 20, 2}, {11, 11, 0}}},
        Case{"OverTextWithFormatsOfItsOwn", {{30, 49, 0}, {33, 40, 1}}},
        // A paint over a paragraph break, and paints going back to an earlier line.
        Case{"AcrossLines", {{25, 35, 1}, {2, 4, 0}, {49, 51, 2}, {30, 31, 3}}},
        // Past the end, ends before starts (a selection's ends in either order), outside.
        Case{"OddRanges", {{60, 500, 1}, {70, 60, 2}, {1000, 2000, 0}, {-5, 3, 3}}},
        Case{"RepaintedInTurn", {{36, 43, 3}, {36, 43, 0}, {36, 43, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatPaints, TextThatAlreadyHasTheFormatsIsNotChanged) {
  QTextDocument document;
  FillDocument(document);
  const std::vector<Paint> tokens = {{0, 5, 0}, {8, 12, 1}, {20, 29, 2}};
  MergeOneByOne(document, tokens);
  document.documentLayout();  // Qt reports changes only to a laid-out document
  int changes = 0;
  QObject::connect(&document, &QTextDocument::contentsChange,
                   [&changes](int, int, int) { ++changes; });
  FormatPaints again;
  for (const Paint& paint : tokens)
    again.Add(paint.start, paint.end, paint.key, FormatOfKey(paint.key));
  again.Write(document);
  EXPECT_EQ(changes, 0);
}

TEST(FormatPaints, StayOffAnEmptyUndoHistoryOnly) {
  for (const bool earlierEdit : {false, true}) {
    QTextDocument document;
    FillDocument(document);
    // Filling the document leaves undo steps of its own; without clearing them undo would be
    // available in both rounds.
    document.clearUndoRedoStacks();
    if (earlierEdit) QTextCursor(&document).insertText("x");
    FormatPaints paints;
    paints.Add(1, 4, 0, FormatOfKey(0));
    paints.Write(document);
    // Turning undo recording off makes Qt drop the history, so a user's earlier edit must survive
    // the painting, while an empty history must stay empty.
    EXPECT_EQ(document.isUndoAvailable(), earlierEdit);
    EXPECT_TRUE(document.isUndoRedoEnabled());
  }
}

TEST(FormatPaints, TheSamePaintsCompareEqual) {
  FormatPaints a;
  FormatPaints b;
  a.Add(1, 4, 0, FormatOfKey(0));
  b.Add(1, 4, 0, FormatOfKey(0));
  EXPECT_TRUE(a == b);
  // Same range and key but another format: the key alone does not make two batches equal.
  FormatPaints otherFormat;
  otherFormat.Add(1, 4, 0, FormatOfKey(1));
  EXPECT_FALSE(a == otherFormat);
  b.Add(4, 6, 1, FormatOfKey(1));
  EXPECT_FALSE(a == b);
}

}  // namespace

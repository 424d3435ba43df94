/*
 * Drives RichEditView through its public calls and compares the resulting text, selection, formats
 * and flags with values worked out by hand. Most tests share one pattern: set text, select a
 * range, format or replace it, then read back. The view keeps one selection and one pending
 * format, so the order of calls matters: moving the selection drops a format set for the next
 * insertion. Later tests share the document with Qt widgets, gather appends in a batch, and let
 * paints wait until something reads them. Where two routes must agree, such as single and batched
 * appends, both run and their document runs are compared.
 */
#include "platform/rich_edit_view.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextEdit>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/rich_edit_widget.h"
#include "tests/platform/support/document_runs.h"

namespace {

using platformtest::DocumentRuns;

using platform::CharFormat;
using platform::ColorRef;
using platform::RichEditView;

// Red sits in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue, the
// reverse of the usual web order.
constexpr ColorRef kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kPurple = 0x800080;
// Each marker takes two bytes in UTF-8 but must count as one character in the view, so positions
// in these tests count characters and not bytes.
const std::string kPcMarker = "\u00BB", kBreakMarker = "\u00AB", kRunToMarker = "\u00A7";

// The record the output windows set before appending: size, colour, face, bold.
CharFormat OutputFormat(ColorRef color, bool bold, const char* face = "Courier New") {
  CharFormat format;
  // The size member is masked in but never assigned here, so the default height of CharFormat gets
  // applied; EmptySelectionReportsThePendingFormat reads it back as 200.
  format.dwMask =
      platform::kMaskSize | platform::kMaskColor | platform::kMaskFace | platform::kMaskBold;
  format.dwEffects = bold ? platform::kEffectBold : 0;
  format.crTextColor = color;
  format.szFaceName = face;
  return format;
}

// With one mask bit set, applying this record must leave face, size and bold of the target text as
// they were.
CharFormat ColorOnly(ColorRef color) {
  CharFormat format;
  format.dwMask = platform::kMaskColor;
  format.crTextColor = color;
  return format;
}

// Appends as the log does: caret to the end, format, replace.
void Append(RichEditView& view, const std::string& text, const CharFormat& format) {
  // The line count is one more than the last line's index, and LineIndex answers it with the end
  // of the text. For "abc\n" the count is 2 and LineIndex(2) is 4.
  view.SetSel(view.LineIndex(view.GetLineCount()), view.LineIndex(view.GetLineCount()));
  // This has to follow SetSel, since a later move of the selection would discard the format before
  // ReplaceSel could use it.
  view.SetSelectionCharFormat(format);
  view.ReplaceSel(text);
}

// The format the next inserted text would get.
CharFormat FromQtFormatOfNext(const RichEditView& view) { return view.GetSelectionCharFormat(); }

// Reading has a side effect: the view's selection moves to this one character and a pending format
// is lost. Tests that still need either must read it before calling this.
CharFormat FormatOfChar(RichEditView& view, long position) {
  view.SetSel(position, position + 1);
  return view.GetSelectionCharFormat();
}

// GoogleTest builds a new fixture for each test, so the view starts empty and nothing carries over
// from one test to the next.
class RichEditViewTest : public ::testing::Test {
 protected:
  // Clearing first drops old formats along with the text. Afterwards the caret stands behind the
  // new text, which tests rely on when they append without selecting.
  void SetText(const std::string& text) {
    view.Clear();
    view.ReplaceSel(text);
  }
  std::pair<long, long> Sel() const {
    long start = 0, end = 0;
    view.GetSel(start, end);
    return {start, end};
  }
  RichEditView view;
};

// --- Selection

TEST_F(RichEditViewTest, LineBreaksCountAsOneCharacter) {
  SetText("ab\ncd\r\nef");  // CRLF is one line break as well
  // Two letters, a break, two letters, a break and two letters make 8; counting CR and LF
  // separately would give 9. GetText gives back "\n" for both kinds of break.
  EXPECT_EQ(view.GetTextLength(), 8);
  EXPECT_EQ(view.GetText(), "ab\ncd\nef");
  // Positions 3 to 5 hold "cd", right after the first break. Three characters replace two from
  // position 3, so the caret lands on 6.
  view.SetSel(3, 5);
  view.ReplaceSel("XYZ");
  EXPECT_EQ(view.GetText(), "ab\nXYZ\nef");
  EXPECT_EQ(Sel(), std::make_pair(6L, 6L));  // the caret ends after the inserted text
}

TEST_F(RichEditViewTest, SelectionPositionsAreClampedAndOrdered) {
  // The ends may come in either order, but the expected pair has the smaller one first. An end of
  // -1 stands for the end of the text, here 8.
  struct Case {
    long start, end;
    std::pair<long, long> expected;
  };
  const Case cases[] = {
      {0, -1, {0, 8}},   // all
      {2, 5, {2, 5}},    //
      {5, 2, {2, 5}},    // reversed
      {3, 3, {3, 3}},    // caret
      {6, 100, {6, 8}},  // past the end
      {50, 60, {8, 8}},  //
      {8, -1, {8, 8}},   //
  };
  // Three characters, a break and four characters give the length of 8 that the clamped cases end
  // on.
  SetText("abc\ndefg");
  for (const Case& c : cases) {
    view.SetSel(c.start, c.end);
    EXPECT_EQ(Sel(), c.expected) << c.start << ".." << c.end;
  }
}

TEST_F(RichEditViewTest, NegativeStartOnlyRemovesTheSelection) {
  SetText("abcdef");
  view.SetSel(1, 4);
  // The selection 1 to 4 collapses onto its end, 4, and the second argument 0 has no effect on the
  // result.
  view.SetSel(-1, 0);
  EXPECT_EQ(Sel(), std::make_pair(4L, 4L));
}

TEST_F(RichEditViewTest, CaretToEndLeavesTheUsersSelection) {
  SetText("one\ntwo\n");
  view.SetSel(1, 5);
  // The selection of 1 to 5 must be given up and not replaced: if it survived, the next ReplaceSel
  // would overwrite part of both lines.
  view.CaretToEnd();
  EXPECT_EQ(Sel(), std::make_pair(8L, 8L));
  view.ReplaceSel("three");
  EXPECT_EQ(view.GetText(), "one\ntwo\nthree");
}

// --- Lines

TEST_F(RichEditViewTest, LinesAreParagraphs) {
  // The lines start at 0, 6, 13 and 14, each start being the previous one plus the line's length
  // and one for its break. The text ends at 18.
  SetText("first\nsecond\n\nlast");
  EXPECT_EQ(view.GetLineCount(), 4);
  struct Case {
    long line, index;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "first"}, {1, 6, "second"}, {2, 13, ""},
      {3, 14, "last"}, {4, 18, ""},  // the line count gives the end of the text
      {5, -1, ""},     {-7, 0, ""},
  };
  for (const Case& c : cases) {
    // LineIndex gives negative arguments a meaning of their own, so the row for -7 checks GetLine
    // alone and its index of 0 is just a filler.
    if (c.line >= 0) {
      EXPECT_EQ(view.LineIndex(c.line), c.index) << c.line;
    }
    EXPECT_EQ(view.GetLine(c.line), c.text) << c.line;
  }
  const std::pair<long, long> charToLine[] = {{0, 0},  {5, 0},  {6, 1},  {12, 1},
                                              {13, 2}, {14, 3}, {18, 3}, {999, 3}};
  for (auto [position, line] : charToLine) EXPECT_EQ(view.LineFromChar(position), line) << position;
}

TEST_F(RichEditViewTest, MinusOneMeansTheSelection) {
  // The two calls read -1 differently: LineFromChar uses the selection's start and LineIndex its
  // caret end. A selection over two lines is needed to tell them apart.
  SetText("first\nsecond\nthird");
  view.SetSel(8, 15);                   // from "second" into "third"
  EXPECT_EQ(view.LineFromChar(-1), 1);  // the start of the selection
  EXPECT_EQ(view.LineIndex(-1), 13);    // the caret's line
}

TEST_F(RichEditViewTest, TextEndingInALineBreakHasAnEmptyLastLine) {
  SetText("abc\n");
  // The break at position 3 opens a second, empty line at 4. That is also the end of the text, so
  // the last line and the index one past it give the same position.
  EXPECT_EQ(view.GetLineCount(), 2);
  EXPECT_EQ(view.LineIndex(1), 4);
  EXPECT_EQ(view.LineIndex(2), 4);
}

TEST_F(RichEditViewTest, EmptyTextHasOneEmptyLine) {
  EXPECT_EQ(view.GetLineCount(), 1);
  EXPECT_EQ(view.LineIndex(0), 0);
  // One past the last line is still valid and means the end of the text, which is 0 here. The next
  // index up is out of range and gives -1.
  EXPECT_EQ(view.LineIndex(1), 0);
  EXPECT_EQ(view.LineIndex(2), -1);
  EXPECT_EQ(view.LineFromChar(0), 0);
  EXPECT_EQ(view.GetLine(0), "");
  EXPECT_EQ(view.GetText(), "");
}

// --- Find

TEST_F(RichEditViewTest, FindText) {
  // The first line has 25 characters, so the second starts at 26, after the break. The two "loop"
  // matches start at 11 and 42, and the marker stands at 31.
  SetText("0800 86 12 loop LDAA #$12\n0802 " + kPcMarker + "20 FE BRA loop\nEnd");
  // A match has to fit wholly inside start and end, with end exclusive. "loop" at 42 occupies 42
  // to 46, so a range ending at 45 misses it and one ending at 46 finds it. Empty search text
  // gives -1, and a negative start counts as 0.
  struct Case {
    long start, end;
    std::string text;
    bool matchCase;
    long expected;
  };
  // clang-format off
  const Case cases[] = {
      {0, -1, "loop", true, 11},
      {12, -1, "loop", true, 42},
      {0, 44, "loop", true, 11},
      {12, 45, "loop", true, -1},  // the match would end past the range
      {12, 46, "loop", true, 42},
      {0, -1, "LOOP", true, -1},
      {0, -1, "LOOP", false, 11},
      {0, -1, kPcMarker, true, 31},
      {0, -1, "\xBB", true, 31},  // the marker as a Windows-1252 byte
      {0, -1, kBreakMarker, true, -1},
      {0, -1, "$12\n0802", true, 22},  // across a line break
      {0, -1, "loop\nend", false, 42},
      {0, -1, "", true, -1},
      {-5, -1, "0800", true, 0},
      {100, -1, "End", true, -1},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(view.FindText(c.start, c.end, c.text, c.matchCase), c.expected)
        << c.text << " in " << c.start << ".." << c.end;
}

// --- Markers

TEST_F(RichEditViewTest, MarkerCharactersAreOneCharacterEach) {
  // The text holds 19 characters, a break and 15 more, 35 in all, so one marker must bring the
  // length to 36.
  SetText("0800 8612 LDAA #$12\n0802 20FE BRA *");
  for (const std::string& marker : {kPcMarker, kBreakMarker, kRunToMarker}) {
    const long at = view.LineIndex(1) + 5;
    view.SetSel(at, at);
    view.ReplaceSel(marker);
    EXPECT_EQ(view.GetLine(1), "0802 " + marker + "20FE BRA *");
    EXPECT_EQ(view.GetTextLength(), 36);
    EXPECT_EQ(view.FindText(0, -1, marker), at);
    // Selecting exactly one character has to take the whole marker. Replacing it with nothing
    // restores the line, so the next marker starts from the same text.
    view.SetSel(at, at + 1);
    view.ReplaceSel("");
    EXPECT_EQ(view.GetLine(1), "0802 20FE BRA *");
  }
}

// --- Formats

TEST_F(RichEditViewTest, InsertionFormatAppliesToTheNextText) {
  struct Case {
    const char* name;
    CharFormat format;
  };
  // The italic bit is needed in both mask and effects: the mask says that the member counts, the
  // effect gives its value. Height is in twentieths of a point, so 240 is 12 pt.
  CharFormat italicSerif = OutputFormat(kPurple, false, "Times New Roman");
  italicSerif.dwMask |= platform::kMaskItalic;
  italicSerif.dwEffects |= platform::kEffectItalic;
  italicSerif.yHeight = 240;
  const Case cases[] = {
      {"red bold", OutputFormat(kRed, true)},
      {"blue", OutputFormat(kBlue, false)},
      {"purple italic serif 12 pt", italicSerif},
  };
  for (const Case& c : cases) {
    view.Clear();
    Append(view, "plain ", OutputFormat(kBlack, false));
    Append(view, "text", c.format);
    view.SetSel(6, 10);
    const CharFormat read = view.GetSelectionCharFormat();
    // The result must equal the whole mask, so a single member that was set but not kept fails the
    // case. Members outside the mask are not judged.
    EXPECT_EQ(platform::AgreeingMembers(read, c.format), c.format.dwMask) << c.name;
    EXPECT_EQ(read.szFaceName, c.format.szFaceName) << c.name;
    // Position 5 is the space that ends "plain ", the last character before the new format. It
    // must stay black, or the format has spread backwards.
    EXPECT_EQ(FormatOfChar(view, 5).crTextColor, kBlack) << c.name;
  }
}

TEST_F(RichEditViewTest, EmptySelectionReportsThePendingFormat) {
  SetText("abc");
  // With no characters selected there is no text to take a format from, so the getter must answer
  // with what was just set and not with the format of "abc".
  view.CaretToEnd();
  view.SetSelectionCharFormat(OutputFormat(kRed, true));
  const CharFormat read = view.GetSelectionCharFormat();
  EXPECT_EQ(read.crTextColor, kRed);
  EXPECT_TRUE(read.dwEffects & platform::kEffectBold);
  EXPECT_EQ(read.szFaceName, "Courier New");
  EXPECT_EQ(read.yHeight, 200);
}

TEST_F(RichEditViewTest, MovingTheSelectionForgetsThePendingFormat) {
  Append(view, "black", OutputFormat(kBlack, false));
  view.SetSelectionCharFormat(OutputFormat(kRed, true));
  // The pending red belonged to the old caret position. At 2 the insertion takes the format of the
  // text around it, which is black and not bold.
  view.SetSel(2, 2);
  view.ReplaceSel("x");
  const CharFormat inserted = FormatOfChar(view, 2);
  EXPECT_EQ(inserted.crTextColor, kBlack);
  EXPECT_FALSE(inserted.dwEffects & platform::kEffectBold);
}

TEST_F(RichEditViewTest, ReplacementTakesTheFormatOfTheFirstSelectedCharacter) {
  Append(view, "ab", OutputFormat(kBlack, false));
  Append(view, "cd", OutputFormat(kBlue, true));
  // The selection starts where black turns to blue. The new text must take blue from "c", the
  // first character replaced, and not black from "b" in front of it.
  view.SetSel(2, 4);
  view.ReplaceSel("XY");
  EXPECT_EQ(FormatOfChar(view, 3).crTextColor, kBlue);
}

TEST_F(RichEditViewTest, SelectionFormatChangesOnlyMaskedMembers) {
  Append(view, "0800 8612\n", OutputFormat(kBlack, true));
  Append(view, "0802 20FE\n", OutputFormat(kBlack, true));
  // Recolour one whole line, as the listing does for a line the PC leaves.
  view.SetSel(view.LineIndex(0), view.LineIndex(1));
  view.SetSelectionCharFormat(ColorOnly(kPurple));
  const CharFormat line0 = FormatOfChar(view, 3);
  EXPECT_EQ(line0.crTextColor, kPurple);
  EXPECT_TRUE(line0.dwEffects & platform::kEffectBold);
  EXPECT_EQ(line0.szFaceName, "Courier New");
  EXPECT_EQ(FormatOfChar(view, view.LineIndex(1)).crTextColor, kBlack);
}

TEST_F(RichEditViewTest, MixedSelectionClearsTheMaskOfDifferingMembers) {
  Append(view, "0800 ", OutputFormat(kBlack, false));
  Append(view, kBreakMarker, OutputFormat(kRed, false));
  Append(view, "8612", OutputFormat(kBlack, false));
  // Only the marker's colour differs in this range, so colour alone loses its mask bit, while bold
  // and face agree throughout and keep theirs. A caller must look at the mask before trusting a
  // member of a mixed selection.
  view.SetSel(0, -1);
  const CharFormat read = view.GetSelectionCharFormat();
  EXPECT_FALSE(read.dwMask & platform::kMaskColor);
  EXPECT_EQ(read.crTextColor, kBlack);  // the first character's
  EXPECT_TRUE(read.dwMask & platform::kMaskBold);
  EXPECT_TRUE(read.dwMask & platform::kMaskFace);
}

// --- Undo, modified flag, clear

TEST_F(RichEditViewTest, ReplaceWithoutUndoStaysOffTheUndoStack) {
  // The undo stack belongs to the document, so it is asked directly. The second argument of
  // ReplaceSel decides whether an insertion can be undone.
  QTextDocument* document = view.TextDocument();
  view.ReplaceSel("log line\n", false);
  EXPECT_FALSE(document->isUndoAvailable());

  view.ReplaceSel("typed", true);
  EXPECT_TRUE(document->isUndoAvailable());
  // Undo takes back the typed text and stops there, leaving the log line, since that one never
  // became a step.
  document->undo();
  EXPECT_EQ(view.GetText(), "log line\n");

  // An undo step from before a non-undoable edit would land on moved text: it is dropped.
  view.ReplaceSel("typed", true);
  // Two characters inserted at 0 shift "typed" from 9 to 11, so a kept undo step would point at
  // the wrong place.
  view.SetSel(0, 0);
  view.ReplaceSel(">>", false);
  EXPECT_FALSE(document->isUndoAvailable());
  EXPECT_EQ(view.GetText(), ">>log line\ntyped");
}

TEST_F(RichEditViewTest, ModifiedFlagFollowsTheDocument) {
  EXPECT_FALSE(view.IsModified());
  view.SetSel(0, 0);
  view.SetSelectionCharFormat(OutputFormat(kRed, true));
  EXPECT_FALSE(view.IsModified());  // nothing changed yet
  view.ReplaceSel("text", false);
  EXPECT_TRUE(view.IsModified());
  EXPECT_TRUE(view.TextDocument()->isModified());
  view.SetModified(false);
  EXPECT_FALSE(view.TextDocument()->isModified());
  // Unlike the format set on an empty selection above, this one changes existing characters and
  // therefore counts as a modification.
  view.SetSel(0, 2);
  view.SetSelectionCharFormat(ColorOnly(kBlue));
  EXPECT_TRUE(view.IsModified());
  view.SetModified(false);
  // The selection of 0 to 2 is still in force after the recolouring, so replacing it with nothing
  // deletes two characters. A deletion must set the flag as well.
  view.ReplaceSel("", true);
  EXPECT_TRUE(view.IsModified());
}

TEST_F(RichEditViewTest, ClearEmptiesTextAndFormats) {
  Append(view, "old\nlines", OutputFormat(kRed, true));
  // The flag is reset so that the later check proves Clear itself sets it.
  view.SetModified(false);
  view.Clear();
  EXPECT_EQ(view.GetTextLength(), 0);
  EXPECT_EQ(view.GetLineCount(), 1);
  EXPECT_EQ(Sel(), std::make_pair(0L, 0L));
  EXPECT_TRUE(view.IsModified());
  EXPECT_FALSE(view.TextDocument()->isUndoAvailable());
  // An emptied document could still hand the last format on to the next insertion; new text must
  // come out neither red nor bold.
  view.ReplaceSel("new");
  const CharFormat read = FormatOfChar(view, 0);
  EXPECT_NE(read.crTextColor, kRed);
  EXPECT_FALSE(read.dwEffects & platform::kEffectBold);
}

// Without a window the document drops its whole text at once; under one the text is removed.
// Both leave the same document, selection, flags and next format.
TEST_F(RichEditViewTest, ClearingLeavesTheSameWithOrWithoutAWindow) {
  // The three flags checked against fixed values start out as the opposite of what is expected, so
  // one left unfilled fails its check.
  struct Outcome {
    std::vector<platformtest::DocumentRun> cleared;
    QTextBlockFormat blockFormat;
    bool modified = false;
    bool undoAvailable = true;
    bool redoAvailable = true;
    bool undoEnabled = false;
    QFont font;
    std::pair<long, long> selection;
    CharFormat next;
    int contentsChanges = 0;
    std::vector<platformtest::DocumentRun> rewritten;
    bool undoAfterTyping = false;
  };
  const auto clear = [](bool window, bool modifiedBefore, bool redo) {
    RichEditView view;
    // A plain QObject plays the window, as WindowOpened just needs an object to stand for it.
    // Being declared after the view, it is destroyed first.
    QObject shownBy;
    if (window) view.WindowOpened(&shownBy);
    Append(view, "old\ncentred lines\n", OutputFormat(kRed, true));
    QTextCursor centre(view.TextDocument());
    // The first line takes 0 to 3 with its break, so 5 lies in the second paragraph. Its centring
    // must not outlive Clear, which the block format check proves.
    centre.setPosition(5);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centre.setBlockFormat(centred);
    view.CaretToEnd();
    view.ReplaceSel("typed", true);
    // Undoing the typed text turns it into a redo step, so Clear is also tried with something
    // waiting to be redone.
    if (redo) view.TextDocument()->undo();
    view.SetModified(modifiedBefore);
    Outcome outcome;
    // Connected after the setup, so the edits that build the old text are not counted.
    QObject::connect(view.TextDocument(), &QTextDocument::contentsChanged,
                     [&outcome] { ++outcome.contentsChanges; });
    view.Clear();
    QTextDocument* document = view.TextDocument();
    outcome.cleared = DocumentRuns(*document);
    outcome.blockFormat = document->firstBlock().blockFormat();
    outcome.modified = view.IsModified();
    outcome.undoAvailable = document->isUndoAvailable();
    outcome.redoAvailable = document->isRedoAvailable();
    outcome.undoEnabled = document->isUndoRedoEnabled();
    outcome.font = document->defaultFont();
    view.GetSel(outcome.selection.first, outcome.selection.second);
    outcome.next = view.GetSelectionCharFormat();
    // What Clear left is recorded before this point. Writing again then brings out leftovers an
    // empty document would not show, such as a stale format or a disabled undo stack.
    view.ReplaceSel("new\ntext", true);
    outcome.rewritten = DocumentRuns(*document);
    outcome.undoAfterTyping = document->isUndoAvailable();
    return outcome;
  };
  // Four combinations of an already modified document and a waiting redo step are run, each with
  // and without a window.
  for (const bool modifiedBefore : {false, true}) {
    for (const bool redo : {false, true}) {
      const Outcome shown = clear(true, modifiedBefore, redo);
      const Outcome alone = clear(false, modifiedBefore, redo);
      EXPECT_TRUE(alone.cleared == shown.cleared);
      EXPECT_EQ(alone.blockFormat, shown.blockFormat);
      EXPECT_EQ(alone.blockFormat, QTextBlockFormat());
      EXPECT_TRUE(alone.modified);
      EXPECT_EQ(alone.modified, shown.modified);
      EXPECT_FALSE(alone.undoAvailable);
      EXPECT_EQ(alone.undoAvailable, shown.undoAvailable);
      EXPECT_EQ(alone.redoAvailable, shown.redoAvailable);
      EXPECT_TRUE(alone.undoEnabled);
      EXPECT_EQ(alone.undoEnabled, shown.undoEnabled);
      EXPECT_EQ(alone.font, shown.font);
      EXPECT_EQ(alone.selection, std::make_pair(0L, 0L));
      EXPECT_EQ(alone.selection, shown.selection);
      EXPECT_EQ(alone.next, shown.next);
      // A listing index learns of the change from this signal.
      EXPECT_GT(alone.contentsChanges, 0);
      EXPECT_GT(shown.contentsChanges, 0);
      EXPECT_TRUE(alone.rewritten == shown.rewritten);
      EXPECT_EQ(alone.undoAfterTyping, shown.undoAfterTyping);
    }
  }
}

// --- Sharing the document

TEST_F(RichEditViewTest, AWidgetShowsTheSameDocumentAndSelection) {
  QTextEdit edit;
  // The widget shows the document without owning it. It is local to the test and goes before the
  // fixture's view, so the document outlives it.
  edit.setDocument(view.TextDocument());
  view.ReplaceSel("shown\ntext");
  EXPECT_EQ(edit.toPlainText(), "shown\ntext");

  QTextCursor userSelection = edit.textCursor();
  userSelection.setPosition(1);
  userSelection.setPosition(3, QTextCursor::KeepAnchor);
  edit.setTextCursor(userSelection);
  // A widget's cursor and the view's selection are separate, so a selection made by the user
  // reaches the view through this call.
  view.SetTextCursor(edit.textCursor());
  EXPECT_EQ(Sel(), std::make_pair(1L, 3L));

  // The user types before our selection: it moves with its text.
  QTextCursor typing = edit.textCursor();
  typing.setPosition(0);
  // Six characters go in ahead of the selection, shifting both ends by 6: 1 and 3 become 7 and 9.
  typing.insertText("typed ");
  EXPECT_EQ(view.GetText(), "typed shown\ntext");
  EXPECT_EQ(Sel(), std::make_pair(7L, 9L));
}

TEST_F(RichEditViewTest, AWidgetTakingOverTheSelectionDuringAnEditIsSafe) {
  // A window hands its selection to the view whenever its caret moves, and our own insertion
  // moves that caret while the insertion is still running.
  int handovers = 0;
  QTextEdit edit;
  edit.setDocument(view.TextDocument());
  // This handler runs inside ReplaceSel, so the view's selection is replaced halfway through its
  // own edit. ReplaceSel must finish correctly all the same.
  QObject::connect(&edit, &QTextEdit::cursorPositionChanged, [&] {
    view.SetTextCursor(edit.textCursor());
    ++handovers;
  });
  view.ReplaceSel("first line\n");
  // With its caret at the end, the window's cursor is pushed along by each append and the handler
  // fires again.
  edit.moveCursor(QTextCursor::End);
  for (int i = 0; i < 3; ++i) {
    view.CaretToEnd();
    view.SetSelectionCharFormat(OutputFormat(kRed, false));
    view.ReplaceSel("appended\n");
  }
  EXPECT_EQ(view.GetText(), "first line\nappended\nappended\nappended\n");
  // The first line has 11 characters and each of the three appends 9, so the caret ends at 38.
  EXPECT_EQ(Sel(), std::make_pair(38L, 38L));
  EXPECT_EQ(FormatOfChar(view, 12).crTextColor, kRed);
  EXPECT_GE(handovers, 4);  // each insertion handed the window's caret over
}

// --- Appending in a batch

// What the output windows do: formats set before pieces of text, the caret at the end.
void WriteAsTheListing(RichEditView& view) {
  // The calls cover the cases where joining pieces could go wrong: formats set twice without text
  // between them, a format changing colour alone, empty text, and line breaks cut in two.
  view.SetSelectionCharFormat(OutputFormat(kBlack, true));
  view.ReplaceSel("Header line\n");
  for (int k = 0; k < 5; ++k) {
    view.SetSelectionCharFormat(OutputFormat(kBlack, false));
    view.ReplaceSel("$4000 86 12    ldaa #$12 \u00E9\n");
    view.SetSelectionCharFormat(OutputFormat(kBlack, false));
    if (k == 2) {
      view.SetSelectionCharFormat(OutputFormat(kBlue, false));
      view.ReplaceSel("##### Undefined op code\n");
      // This partial format lands on the pending blue one, so the members it leaves out must carry
      // over in the same way with or without a batch.
      view.SetSelectionCharFormat(ColorOnly(kPurple));
      view.ReplaceSel("##### more\n\n");
    }
  }
  view.ReplaceSel("");  // nothing
  // CR ends one piece and LF begins the next. A batch that joined the pieces before handling
  // breaks could count one break where single appends count two, and the texts would differ.
  view.ReplaceSel("a line ending in CR\r");
  view.ReplaceSel("\nand one in CRLF split over two pieces\r");
  view.ReplaceSel("\n");
  view.SetSelectionCharFormat(OutputFormat(kRed, true));
  view.ReplaceSel("verdict");
}

TEST_F(RichEditViewTest, AnAppendBatchWritesWhatSingleAppendsWrite) {
  // The three beginnings put the first append into an empty document, at the start of an empty
  // line and in the middle of a line.
  for (const std::string before : {"", "earlier text\n", "earlier text without break"}) {
    RichEditView single;
    single.ReplaceSel(before);
    WriteAsTheListing(single);

    RichEditView batched;
    batched.ReplaceSel(before);
    // Reset after the earlier text, so that the flag checked below can only come from the batch.
    batched.SetModified(false);
    {
      // The inner block ends the batch before the comparison, so the document holds the gathered
      // text by then.
      platform::AppendBatch batch(batched);
      WriteAsTheListing(batched);
    }
    EXPECT_EQ(batched.GetText(), single.GetText());
    EXPECT_TRUE(DocumentRuns(*batched.TextDocument()) == DocumentRuns(*single.TextDocument()))
        << before;
    long start = 0, end = 0, singleStart = 0, singleEnd = 0;
    batched.GetSel(start, end);
    single.GetSel(singleStart, singleEnd);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(singleStart, singleEnd));
    EXPECT_TRUE(batched.IsModified());
    // The format left for the next insertion must match too, or text written after a batch would
    // look different.
    EXPECT_EQ(FromQtFormatOfNext(batched), FromQtFormatOfNext(single));
  }
}

TEST_F(RichEditViewTest, AnythingElseDuringABatchSeesTheTextAppendedSoFar) {
  // The batch stays open to the end of the test, so each read below has to bring out the gathered
  // text by itself.
  platform::AppendBatch batch(view);
  view.ReplaceSel("one\n");
  EXPECT_EQ(view.GetText(), "one\n");
  view.ReplaceSel("two\n");
  EXPECT_EQ(view.GetLineCount(), 3);
  view.ReplaceSel("three");
  // Asking for the document counts as a read as well: whoever gets the pointer must find the text
  // complete.
  EXPECT_EQ(view.TextDocument()->toPlainText(), "one\ntwo\nthree");
  // A selection inside the text ends the gathering: the replacement goes where it belongs.
  view.SetSel(0, 3);
  view.ReplaceSel("ONE");
  view.CaretToEnd();
  view.ReplaceSel("\nfour");
  EXPECT_EQ(view.GetText(), "ONE\ntwo\nthree\nfour");
  // An undoable insert is never gathered.
  view.ReplaceSel("!", true);
  EXPECT_TRUE(view.TextDocument()->isUndoAvailable());
}

TEST_F(RichEditViewTest, AppendsAwayFromTheEndAreWrittenAtOnce) {
  SetText("head\ntail");
  // The caret stands before the break, not at the end. Text gathered for appending would land
  // behind "tail", so this insertion has to go straight in.
  view.SetSel(4, 4);
  platform::AppendBatch batch(view);
  view.ReplaceSel(" inserted");
  EXPECT_EQ(view.TextDocument()->toPlainText(), "head inserted\ntail");
}

// --- Formats painted later

platform::FormatPaints RedOver(int start, int end) {
  platform::FormatPaints paints;
  // The end is exclusive, and the format carries a colour alone, so painting leaves the other
  // attributes of the text untouched.
  paints.Add(start, end, 0, platform::ToQtFormat(ColorOnly(kRed)));
  return paints;
}

TEST_F(RichEditViewTest, PaintsWaitingShowWhereverFormatsAreRead) {
  SetText("one two\nthree");
  view.SetModified(false);
  // Positions 4 to 7 cover "two". The flag is raised as soon as paints are handed over, even
  // though they are still waiting.
  view.PaintLater(RedOver(4, 7));
  EXPECT_TRUE(view.IsModified());
  // Reset a second time because the format reads below write the paints, and that late writing
  // must not raise the flag again.
  view.SetModified(false);
  EXPECT_EQ(view.GetText(), "one two\nthree");
  EXPECT_EQ(view.GetLine(0), "one two");
  EXPECT_EQ(FormatOfChar(view, 5).crTextColor, kRed);
  EXPECT_NE(FormatOfChar(view, 3).crTextColor, kRed);
  // Writing them is no edit of the user's.
  EXPECT_FALSE(view.IsModified());
  EXPECT_FALSE(view.TextDocument()->isUndoAvailable());
}

TEST_F(RichEditViewTest, PaintsWaitingLandOnTheirTextBeforeAnEdit) {
  SetText("one two\nthree");
  // The paints refer to positions in the text as it is now, so they must be written before the
  // edit shifts it. "zero " moves "two" from 4 to 9, and the old position 4 must not turn red.
  view.PaintLater(RedOver(4, 7));
  view.SetSel(0, 0);
  view.ReplaceSel("zero ");
  EXPECT_EQ(FormatOfChar(view, 9).crTextColor, kRed);  // "two" moved on
  EXPECT_NE(FormatOfChar(view, 4).crTextColor, kRed);
}

TEST_F(RichEditViewTest, PaintsWaitingAreDroppedWithTheText) {
  SetText("one two");
  // The range would also fit inside the new text, so paints kept past Clear would colour it.
  view.PaintLater(RedOver(0, 7));
  view.Clear();
  view.ReplaceSel("new text");
  EXPECT_NE(FormatOfChar(view, 1).crTextColor, kRed);
}

TEST_F(RichEditViewTest, TheSamePaintsTwiceAreWrittenAsOnce) {
  RichEditView once;
  // The range 2 to 10 crosses the break at 7, so both views are painted over two paragraphs before
  // one of them gets the same paints again.
  for (RichEditView* v : {&view, &once}) {
    v->ReplaceSel("one two\nthree");
    v->PaintLater(RedOver(2, 10));
  }
  view.PaintLater(RedOver(2, 10));
  EXPECT_TRUE(DocumentRuns(*view.TextDocument()) == DocumentRuns(*once.TextDocument()));
}

// Straight from the document, as a window paints it.
bool RedInDocument(QTextDocument* document, int position) {
  // A cursor of its own avoids the view, whose format reads would write waiting paints first and
  // so hide whether they had been written already.
  QTextCursor probe(document);
  probe.setPosition(position);
  probe.setPosition(position + 1, QTextCursor::KeepAnchor);
  return probe.charFormat().foreground().color() == QColor(Qt::red);
}

TEST_F(RichEditViewTest, PaintsAreWrittenAtOnceWhileAWindowShowsTheText) {
  SetText("one two");
  {
    // The widget lives just for this block, so leaving it closes the window and the view is back
    // to letting paints wait.
    platform::RichEditWidget window(&view);
    view.PaintLater(RedOver(0, 3));
    EXPECT_TRUE(RedInDocument(window.document(), 1));
  }
  // With the window closed the next paints wait, and a window opening writes them.
  view.PaintLater(RedOver(4, 7));
  // Opening must write what waited, since the widget draws from the document and would otherwise
  // show "two" without its colour.
  platform::RichEditWidget window(&view);
  EXPECT_TRUE(RedInDocument(window.document(), 5));
}

TEST(RichEditViewLifetime, ADocumentDestroyedFirstLeavesAnEmptyView) {
  auto document = std::make_unique<QTextDocument>();
  // The view is given a document it does not own, so it has to notice when that document goes
  // away.
  RichEditView view(document.get());
  view.ReplaceSel("abc");
  EXPECT_EQ(view.GetText(), "abc");
  // From here on edits must do nothing and reads must give empty results, with no use of the
  // destroyed document.
  document.reset();
  view.SetSel(0, -1);
  view.ReplaceSel("ignored");
  view.Clear();
  EXPECT_EQ(view.GetTextLength(), 0);
  EXPECT_EQ(view.GetText(), "");
  EXPECT_EQ(view.FindText(0, -1, "a"), -1);
  EXPECT_FALSE(view.IsModified());
}

}  // namespace

/*
 * Checks which text format each part of the source gets, both when the editor recolours and when a
 * program is assembled. The tests put source text in a window, run Recolor or AssembleProgram and
 * compare the format shown at a token with the format set for its class. They also check that
 * colouring leaves the selection, the undo and redo history and the modified flag as they were.
 * The formats and modes are shared settings, so the fixture sets them again before each test.
 */
#include "assembler/source_coloring.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "assembler/assemble_command.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/editor_colors.h"
#include "platform/char_format.h"
#include "platform/text_overlay.h"
#include "support/program_fixture.h"

namespace {

using platform::CharFormat;

// Starts each test with the default colours, colouring switched on and mode 1, in which the tests
// expect the whole text to be painted; tests of mode 2 change it themselves.
class SourceColoringTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetDefaultEditorColors();
    SetColorAfterAssembly(1);
    SetAutoColorMode(1);
  }

  // Format of the first character of the first occurrence of text (after from).
  CharFormat FormatOf(TextWindow& window, const std::string& text, long from = 0) {
    // Only the first character of the first match is looked at, so a token must not occur earlier
    // in the source by chance. A later match is reached by moving from.
    const long at = window.view.FindText(from, -1, text);
    EXPECT_GE(at, 0) << text;
    return ShownAt(window, at);
  }
  // Turns the shown Qt format back into a CharFormat, so that it can be compared directly with
  // what the settings return.
  CharFormat ShownAt(TextWindow& window, long at) {
    return platform::FromQtFormat(
        platform::ShownCharFormat(*window.view.TextDocument(), static_cast<int>(at)));
  }
};

bool Bold(const CharFormat& f) { return (f.dwEffects & platform::kEffectBold) != 0; }

// The number format is changed first, so the copy is shown to take the current settings and not
// the defaults. The index in TokenFormats is the class number, which makes this order something
// the painting code can rely on.
TEST_F(SourceColoringTest, LoadTokenFormatsCopiesTheTenClassesInOrder) {
  TextWindow window;
  SetNumberTextFormat(DefaultEditorTextFormat(EditorTextClass::IllegalString));
  window.doc.LoadTokenFormats();
  EXPECT_EQ(window.doc.TokenFormats[0], GetNormalTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[1], GetCommentTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[2], GetLabelTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[3], GetNumberTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[4], GetIllegalNumberTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[5], GetPseudoOpTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[6], GetOpcodeTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[7], GetIllegalOpcodeTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[8], GetStringTextFormat());
  EXPECT_EQ(window.doc.TokenFormats[9], GetIllegalStringTextFormat());
}

TEST_F(SourceColoringTest, CompleteColouringPaintsEveryTokenClass) {
  TextWindow window(
      "; a comment line\n"
      "        org  $0800\n"
      "loop    ldaa #$10    ; load\n"
      "        bra  loop\n"
      "        nop  ignored\n"
      "        zork 12\n");
  window.doc.Recolor();
  EXPECT_EQ(FormatOf(window, "; a comment").crTextColor, GetCommentTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "org").crTextColor, GetPseudoOpTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "$0800").crTextColor, GetNumberTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "loop").crTextColor, GetLabelTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "ldaa").crTextColor, GetOpcodeTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "$10").crTextColor, GetNumberTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "; load").crTextColor, GetCommentTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "bra").crTextColor, GetOpcodeTextFormat().crTextColor);
  // An inherent op's operand is a comment.
  EXPECT_EQ(FormatOf(window, "ignored").crTextColor, GetCommentTextFormat().crTextColor);
  // An unknown operation differs from a known one in its bold effect as well as its colour, so
  // both are checked.
  const CharFormat zork = FormatOf(window, "zork");
  EXPECT_EQ(zork.crTextColor, GetIllegalOpcodeTextFormat().crTextColor);
  EXPECT_TRUE(Bold(zork));
}

// Both lines of the repeated label are marked, the first one too, so its colour depends on text
// that comes after it. Labels given by set may be repeated and keep the label colour.
TEST_F(SourceColoringTest, DuplicateLabelShowsIllegalUnlessSet) {
  TextWindow window(
      "twice   nop\n"
      "twice   nop\n"
      "value   set  1\n"
      "value   set  2\n");
  window.doc.Recolor();
  for (long from : {0L, window.view.LineIndex(1)}) {
    const CharFormat f = FormatOf(window, "twice", from);
    EXPECT_EQ(f.crTextColor, GetIllegalNumberTextFormat().crTextColor);
    EXPECT_TRUE(Bold(f));
  }
  EXPECT_EQ(FormatOf(window, "value").crTextColor, GetLabelTextFormat().crTextColor);
}

// The text is painted red first, since otherwise a Recolor that did nothing would pass. Switched
// off, colouring still has work to do: it puts everything back to the normal format.
TEST_F(SourceColoringTest, OptionOffPaintsNormalOnly) {
  TextWindow window("loop    ldaa #$10 ; x\n");
  window.view.SetSel(0, -1);
  CharFormat red;
  red.dwMask = platform::kMaskColor;
  red.crTextColor = platform::MakeColorRef(255, 0, 0);
  window.view.SetSelectionCharFormat(red);
  SetColorAfterAssembly(0);
  window.doc.Recolor();
  for (const char* token : {"loop", "ldaa", "#$10", "; x"})
    EXPECT_EQ(FormatOf(window, token).crTextColor, GetNormalTextFormat().crTextColor) << token;
}

TEST_F(SourceColoringTest, SingleLineModeRepaintsFiveLinesAroundTheCaret) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "l" + std::to_string(i) + " nop\n";
  TextWindow window(text);
  window.view.SetSel(0, -1);
  CharFormat red;
  red.dwMask = platform::kMaskColor;
  red.crTextColor = platform::MakeColorRef(255, 0, 0);
  window.view.SetSelectionCharFormat(red);
  SetAutoColorMode(2);
  // The caret is one character into the line, so a selection put back to the line start would be
  // noticed.
  const long caret = window.view.LineIndex(2) + 1;
  window.view.SetSel(caret, caret);
  window.doc.Recolor();
  for (long line = 0; line < 7; ++line) {
    EXPECT_EQ(ShownAt(window, window.view.LineIndex(line)).crTextColor,
              GetLabelTextFormat().crTextColor)
        << line;
  }
  EXPECT_EQ(ShownAt(window, window.view.LineIndex(7)).crTextColor, red.crTextColor);
  // The selection is the user's again.
  long start = 0, end = 0;
  window.view.GetSel(start, end);
  EXPECT_EQ(start, caret);
}

// The text has three lines and no final newline, so the range around the caret reaches past both
// ends and must be cut to the lines that exist. The caret has to come back as an empty selection
// at the same place.
TEST_F(SourceColoringTest, SingleLineModeClampsAtTheLastLine) {
  TextWindow window("a nop\nb nop\nc nop");
  SetAutoColorMode(2);
  const long caret = window.view.LineIndex(2);
  window.view.SetSel(caret, caret);
  window.doc.Recolor();
  EXPECT_EQ(FormatOf(window, "a").crTextColor, GetLabelTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "c").crTextColor, GetLabelTextFormat().crTextColor);
  long start = 0, end = 0;
  window.view.GetSel(start, end);
  EXPECT_EQ(start, caret);
  EXPECT_EQ(end, caret);
}

// Covers three states in turn: no history, one typed change, and a change that was undone.
// Colouring must leave each as it found it, or the user's next undo would take back colours
// instead of text.
TEST_F(SourceColoringTest, ColouringKeepsTheUndoHistoryAndIsNoStepOfItsOwn) {
  TextWindow window("loop    nop\n");
  QTextDocument* document = window.view.TextDocument();
  // Clears what filling the window may have left, so that a step found afterwards can only come
  // from colouring.
  document->clearUndoRedoStacks();
  // Colouring a text with no history leaves none.
  window.doc.Recolor();
  EXPECT_FALSE(document->isUndoAvailable());

  QTextCursor typing(document);
  typing.movePosition(QTextCursor::End);
  typing.insertText("        bra  loop");
  // The count is taken after typing and before colouring; an equal count afterwards shows that
  // painting added no step.
  const int steps = document->availableUndoSteps();
  ASSERT_GT(steps, 0);
  window.doc.Recolor();
  EXPECT_EQ(document->availableUndoSteps(), steps);
  EXPECT_EQ(FormatOf(window, "bra").crTextColor, GetOpcodeTextFormat().crTextColor);

  // A single undo has to remove the typed line, which it would not do if a colouring step lay on
  // top.
  document->undo();
  EXPECT_EQ(window.view.GetText(), "loop    nop\n");
  // Right after an undo the redo history is kept.
  window.doc.Recolor();
  // Qt drops the redo steps as soon as a new undoable change is made, so an available redo proves
  // that colouring made none.
  EXPECT_TRUE(document->isRedoAvailable());
  document->redo();
  EXPECT_EQ(window.view.GetText(), "loop    nop\n        bra  loop");
}

// The flag is cleared first, because painting must not make an unchanged text look as if it needed
// saving.
TEST_F(SourceColoringTest, ColouringLeavesTheModifiedFlag) {
  TextWindow window("loop nop\n");
  window.view.SetModified(false);
  window.doc.Recolor();
  EXPECT_FALSE(window.view.IsModified());
}

// Recolor must also return with the colouring pass switched off. Left on, it would make
// StoreAssembledByte store nothing in a later assembly.
TEST_F(SourceColoringTest, DocumentWithoutViewIsLeftAlone) {
  CMurgoDoc doc;
  doc.Recolor();
  EXPECT_EQ(IsColoringPass(), 0u);
}

// Byte and character positions differ here: the label and two blanks take 7 bytes but only 5
// characters. Painting at byte positions would start two characters too far right on this line.
TEST_F(SourceColoringTest, UnicodeTextIsPaintedByCharacters) {
  TextWindow window("\u00e9t\u00e9  ldaa #1 ; caf\u00e9\n");
  window.doc.Recolor();
  EXPECT_EQ(FormatOf(window, "ldaa").crTextColor, GetOpcodeTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "1 ;").crTextColor, GetNumberTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "; caf").crTextColor, GetCommentTextFormat().crTextColor);
}

// The data line has 3000 items, and the number at its very end is checked so that a limit on
// painted items would show. The second comment holds characters outside ASCII, so the same line is
// also run with differing byte and character positions.
TEST_F(SourceColoringTest, AssemblyPaintsEveryItemOfALongDataLine) {
  struct Case {
    const char* comment;  // after the data
  };
  for (const Case& c : {Case{"; plain"}, Case{"; caf\u00e9 \u20ac"}}) {
    std::string items;
    for (int i = 0; i < 3000; ++i) items += (i ? "," : "") + std::to_string(i % 250);
    TextWindow window("        org  $F000\ndata    fcb  " + items + " " + c.comment + "\n");
    // The assembly is called directly here, not through Recolor, so the token formats have to be
    // loaded beforehand.
    window.doc.LoadTokenFormats();
    ASSERT_EQ(AssembleProgram(window.doc, ""), 1) << c.comment;
    const long line = window.view.LineIndex(1);
    // The last item is 2999 % 250 = 249. Other items with that value are followed by a comma, so
    // the blank in the search text picks the last one, and adding 1 steps over the comma before
    // it.
    const long lastItem = window.view.FindText(line, -1, ",249 ") + 1;
    EXPECT_EQ(ShownAt(window, lastItem).crTextColor, GetNumberTextFormat().crTextColor);
    EXPECT_EQ(FormatOf(window, "fcb").crTextColor, GetPseudoOpTextFormat().crTextColor);
    EXPECT_EQ(FormatOf(window, c.comment).crTextColor, GetCommentTextFormat().crTextColor);
  }
}

// In mode 2 an unknown name keeps the number colour, while the FcbBadItem case below shows the
// same name as illegal in mode 1. An unterminated string is illegal in both modes.
TEST_F(SourceColoringTest, SingleLineModeCountsFailedConstantsValidButNotBrokenStrings) {
  TextWindow window("        fcb  nowhere,'abc\n");
  SetAutoColorMode(2);
  window.view.SetSel(0, 0);
  window.doc.Recolor();
  EXPECT_EQ(FormatOf(window, "nowhere").crTextColor, GetNumberTextFormat().crTextColor);
  EXPECT_EQ(FormatOf(window, "abc").crTextColor, GetIllegalStringTextFormat().crTextColor);
}

// One token to check in one source line. withEffects tells whether bold is expected besides the
// colour, because some tokens get only the colour of their class.
struct DirectiveColouringCase {
  const char* name;
  const char* source;
  const char* token;  // first occurrence is checked
  EditorTextClass expected;
  bool withEffects;
};

// Similar tokens can differ in their effects: a string in fcb is painted bold, but in fdb and dl
// it gets the colour alone. The quote around an fcb string keeps the normal format, so the painted
// range has to start behind it.
const DirectiveColouringCase kDirectiveCases[] = {
    {"FcbOp", "        fcb  1,2\n", "fcb", EditorTextClass::PseudoOp, false},
    {"FcbItem", "        fcb  1,$20\n", "$20", EditorTextClass::Number, true},
    {"FcbBadItem", "        fcb  1,nowhere\n", "nowhere", EditorTextClass::IllegalNumber, true},
    {"FcbString", "        fcb  'abc',0\n", "abc", EditorTextClass::String, true},
    {"FcbStringDelimiterStaysNormal", "        fcb  'abc',0\n", "'", EditorTextClass::Normal,
     false},
    {"FcbUnterminated", "        fcb  1,'abc\n", "abc", EditorTextClass::IllegalString, true},
    {"FdbOp", "        fdb  $1234\n", "fdb", EditorTextClass::PseudoOp, false},
    {"FdbItem", "        fdb  $1234\n", "$1234", EditorTextClass::Number, true},
    {"FdbString", "        fdb  \"xy\"\n", "xy", EditorTextClass::String, false},
    {"DlString", "        dl   \"xy\"\n", "xy", EditorTextClass::String, false},
    {"DlItem", "        dl   $12345678\n", "$12345678", EditorTextClass::Number, true},
    {"FccOp", "        fcc  /hello/\n", "fcc", EditorTextClass::PseudoOp, false},
    {"FccText", "        fcc  /hello/\n", "hello", EditorTextClass::String, true},
    {"FccIllegal", "        fcc  /abc!\n", "/abc!", EditorTextClass::IllegalString, true},
    {"FccTooShort", "        fcc  x\n", "x", EditorTextClass::IllegalString, true},
    {"FccComment", "        fcc  /hi/ text\n", "text", EditorTextClass::Comment, true},
    {"EquOp", "five    equ  5\n", "equ", EditorTextClass::PseudoOp, false},
    {"EquOperand", "five    equ  5\n", "5", EditorTextClass::Number, true},
    {"EquLabel", "five    equ  5\n", "five", EditorTextClass::Label, false},
    {"EqualsSignOp", "five    =    5\n", "=", EditorTextClass::PseudoOp, false},
    {"EquBadOperand", "five    equ  nowhere\n", "nowhere", EditorTextClass::IllegalNumber, true},
    {"EquUpperCase", "five    EQU  5\n", "EQU", EditorTextClass::PseudoOp, false},
};

// Every class but Normal gets its own colour and the bold effect, so that both the class and
// whether its effects were painted can be seen.
class DirectiveColouringTest : public SourceColoringTest,
                               public ::testing::WithParamInterface<DirectiveColouringCase> {
 protected:
  void SetUp() override {
    SourceColoringTest::SetUp();
    // Starts at 1 so that Normal keeps its default and a token left unpainted can be told from a
    // painted one.
    for (int k = 1; k < static_cast<int>(kEditorTextClasses); ++k) {
      CharFormat format = DefaultEditorTextFormat(static_cast<EditorTextClass>(k));
      format.crTextColor = ClassColor(static_cast<EditorTextClass>(k));
      // Replaces the default effects, so bold appears for every class painted with its effects.
      format.dwEffects = platform::kEffectBold;
      SetEditorTextFormat(static_cast<EditorTextClass>(k), format);
    }
  }
  static platform::ColorRef ClassColor(EditorTextClass c) {
    if (c == EditorTextClass::Normal) return GetNormalTextFormat().crTextColor;
    // Class k gets red k * 20, for example 60 for class 3, so no two classes share a colour.
    return platform::MakeColorRef(static_cast<int>(c) * 20, 0, 0);
  }
};

TEST_P(DirectiveColouringTest, PaintsTheClass) {
  const DirectiveColouringCase& c = GetParam();
  TextWindow window(c.source);
  window.doc.Recolor();
  const CharFormat shown = FormatOf(window, c.token);
  EXPECT_EQ(shown.crTextColor, ClassColor(c.expected));
  EXPECT_EQ(Bold(shown), c.withEffects);
}

// Runs the same cases through the assembler, which must paint just as Recolor does. The result of
// the assembly is not checked, since several of the sources are faulty on purpose.
TEST_P(DirectiveColouringTest, AssemblyPaintsTheSame) {
  const DirectiveColouringCase& c = GetParam();
  TextWindow window(c.source);
  window.doc.LoadTokenFormats();
  AssembleProgram(window.doc, "");
  const CharFormat shown = FormatOf(window, c.token);
  EXPECT_EQ(shown.crTextColor, ClassColor(c.expected));
  EXPECT_EQ(Bold(shown), c.withEffects);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Directives, DirectiveColouringTest, ::testing::ValuesIn(kDirectiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

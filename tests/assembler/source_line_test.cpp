/*
 * Checks the path from editor text to operand fields: a line is read out of a rich text control,
 * cut into label, operation and operand, and the operand is split at its commas into four fields.
 * Each step is tested mostly on its own, the cutting and splitting through tables of cases and the
 * reading through a window filled with a short source. Positions throughout are zero-based with an
 * exclusive end, counted from the line, the operand or the whole editor text depending on the
 * step.
 */
#include "assembler/source_line.h"

#include <gtest/gtest.h>

#include <string>

#include "assembler/murgo_doc.h"
#include "support/assembler_fixture.h"

namespace {

struct FieldCase {
  const char* line;
  SourceLineKind kind;
  const char* label;
  const char* operation;
  const char* operand;
  // The quote character of a string still open at the line end; 0, the default, expects that none
  // was left open.
  char openString = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is shown by its
// source line and not as a dump of the struct's bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class CutFieldsTest : public AssemblerTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CutFieldsTest, Fields) {
  const FieldCase& c = GetParam();
  const SourceFields fields = CutSourceFields(c.line);
  EXPECT_EQ(fields.kind, c.kind);
  EXPECT_EQ(fields.label, c.label);
  EXPECT_EQ(fields.operation, c.operation);
  EXPECT_EQ(fields.operand, c.operand);
  EXPECT_EQ(fields.openString, c.openString);
}

using K = SourceLineKind;

// A delimiter in the first column means no label, so in " Loop: ldaa #1" the operation is "loop"
// and "ldaa" becomes the operand. A semicolon starts a comment only where a field would begin:
// "nop;text" stays one word, while "ldaa ;text" has no operand. A star does so in place of the
// operation, but in operand position it is kept, as in "*+2". Text after the operand's closing
// blank is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, CutFieldsTest,
    ::testing::Values(
        // No fields.
        FieldCase{"", K::Empty, "", "", ""}, FieldCase{"\n", K::CommentOrBlank, "", "", ""},
        FieldCase{" \t  \n", K::CommentOrBlank, "", "", ""},
        FieldCase{"; ldaa #1\n", K::CommentOrBlank, "", "", ""},
        FieldCase{"  * star comment\n", K::CommentOrBlank, "", "", ""},
        FieldCase{"\t;tabbed", K::CommentOrBlank, "", "", ""},
        // Labels start in the first column; ':' is a delimiter.
        FieldCase{"Loop: ldaa #1 ; comment\n", K::Statement, "Loop", "ldaa", "#1"},
        FieldCase{" Loop: ldaa #1\n", K::Statement, "", "loop", "ldaa"},
        FieldCase{"Loop\tLDAA\t$10,X\n", K::Statement, "Loop", "ldaa", "$10,X"},
        FieldCase{":x nop\n", K::Statement, "", "x", "nop"},
        FieldCase{"label   ; only a comment\n", K::Statement, "label", "", ""},
        FieldCase{"label   * only a comment\n", K::Statement, "label", "", ""},
        FieldCase{"label\n", K::Statement, "label", "", ""},
        FieldCase{"label", K::Statement, "label", "", ""},
        // Operations are lower-cased, operands kept as typed.
        FieldCase{" RTS\n", K::Statement, "", "rts", ""},
        FieldCase{" Ldx #Table\n", K::Statement, "", "ldx", "#Table"},
        FieldCase{" nop;text\n", K::Statement, "", "nop;text", ""},
        FieldCase{" ldaa #1;text\n", K::Statement, "", "ldaa", "#1;text"},
        FieldCase{" ldaa ;text\n", K::Statement, "", "ldaa", ""},
        FieldCase{" ldaa *+2\n", K::Statement, "", "ldaa", "*+2"},
        // '=' and equ.
        FieldCase{"x=5\n", K::Statement, "x", "=", "5"},
        FieldCase{"x = 5\n", K::Statement, "x", "=", "5"},
        FieldCase{"x =5\n", K::Statement, "x", "=", "5"},
        FieldCase{"x equ 5\n", K::Statement, "x", "equ", "5"},
        // Strings keep their blanks; '/' opens none.
        FieldCase{" fcc 'a b'\n", K::Statement, "", "fcc", "'a b'"},
        FieldCase{" fcc \"a;b c\" tail\n", K::Statement, "", "fcc", "\"a;b c\""},
        FieldCase{" fcc \\a b\\\n", K::Statement, "", "fcc", "\\a b\\"},
        FieldCase{" fcc /a b/\n", K::Statement, "", "fcc", "/a"},
        FieldCase{" fcb 1,'x y',2 c\n", K::Statement, "", "fcb", "1,'x y',2"},
        // A line that ends inside a string: the operand runs to the line end, not past it.
        FieldCase{" fcc 'open string\n", K::Statement, "", "fcc", "'open string", '\''},
        FieldCase{" fcb \"abc", K::Statement, "", "fcb", "\"abc", '"'}));

// With an operand present, commentStart is the operand's end, here the blank at 17 and not the
// semicolon at 18. Without one it is the comment character itself, as the two shorter lines show.
// contentEnd leaves out the line break.
TEST(CutFieldsPositions, SpansPointIntoTheLine) {
  const std::string line = "Start: LDAA  #$10 ; go\n";
  const SourceFields fields = CutSourceFields(line);
  EXPECT_EQ(fields.labelSpan, (TextSpan{0, 5}));
  EXPECT_EQ(fields.operationSpan, (TextSpan{7, 11}));
  EXPECT_EQ(fields.operandSpan, (TextSpan{13, 17}));
  EXPECT_EQ(fields.commentStart, 17u);
  EXPECT_EQ(fields.contentEnd, line.size() - 1);

  const SourceFields comment = CutSourceFields("   ; note\n");
  EXPECT_EQ(comment.commentStart, 3u);
  const SourceFields labelComment = CutSourceFields("lbl  ; note");
  EXPECT_EQ(labelComment.commentStart, 5u);
}

// The operand is 302 characters with its quotes, so a fixed 256-byte buffer in the cutting would
// fail here.
TEST(CutFieldsLongLines, AreReadWhole) {
  const std::string operand = "'" + std::string(300, 'x') + "'";
  const SourceFields fields = CutSourceFields(" fcc " + operand + "\n");
  EXPECT_EQ(fields.operand, operand);
}

// Runs through all 256 byte values, so bytes above 127 are also shown not to start a comment.
TEST(CommentChars, SemicolonAndStar) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsCommentChar(static_cast<unsigned char>(c)), (c == ';' || c == '*') ? 1u : 0u);
  }
}

using ReadSourceLineTest = AssemblerTest;

// Starts add up the earlier lines with their breaks: "first" and its break take 6 characters, "
// second line" and its break 13, which puts the last line at 19.
TEST_F(ReadSourceLineTest, LinesKeepTheirBreakExceptTheLast) {
  TextWindow source("first\n second line\nlast");
  platform::RichTextControl& editor = source.view;
  ASSERT_EQ(editor.GetLineCount(), 3);

  SourceLine line = ReadSourceLine(editor, 0);
  EXPECT_EQ(line.text, "first\n");
  EXPECT_EQ(line.start, 0);
  line = ReadSourceLine(editor, 1);
  EXPECT_EQ(line.text, " second line\n");
  EXPECT_EQ(line.start, 6);
  long selStart = 0, selEnd = 0;
  editor.GetSel(selStart, selEnd);
  EXPECT_EQ(selStart, 6);
  EXPECT_EQ(selEnd, 19);  // the selection is left on the line
  line = ReadSourceLine(editor, 2);
  EXPECT_EQ(line.text, "last");
  EXPECT_EQ(line.start, 19);
}

// A break at the end of the text opens one more, empty line. It cuts to Empty, not to
// CommentOrBlank as a line holding only a break does; an index past the end also reads as empty
// text.
TEST_F(ReadSourceLineTest, EmptyLastLineAndLinesPastTheEndAreEmpty) {
  TextWindow source("nop\n");
  ASSERT_EQ(source.view.GetLineCount(), 2);
  EXPECT_EQ(ReadSourceLine(source.view, 1).text, "");
  EXPECT_EQ(CutSourceFields(ReadSourceLine(source.view, 1).text).kind, SourceLineKind::Empty);
  EXPECT_EQ(ReadSourceLine(source.view, 7).text, "");
}

TEST_F(ReadSourceLineTest, LongLinesAndALongLastLineAreNotCut) {
  const std::string longLine = " fcc '" + std::string(244, 'a') + "'";  // 250 characters
  TextWindow source(longLine + "\n" + longLine);
  EXPECT_EQ(ReadSourceLine(source.view, 0).text, longLine + "\n");
  EXPECT_EQ(ReadSourceLine(source.view, 1).text, longLine);
}

// The first line is 10 bytes of UTF-8 but 8 characters with its break, because each accented
// letter takes two bytes. The selection and the next line's start both use 8.
TEST_F(ReadSourceLineTest, SelectionCountsCharactersNotBytes) {
  TextWindow source("\xC3\xA9t\xC3\xA9 nop\nx");
  const SourceLine line = ReadSourceLine(source.view, 0);
  EXPECT_EQ(line.text, "\xC3\xA9t\xC3\xA9 nop\n");
  long selStart = 0, selEnd = 0;
  source.view.GetSel(selStart, selEnd);
  EXPECT_EQ(selEnd - selStart, 8);
  EXPECT_EQ(ReadSourceLine(source.view, 1).start, 8);
}

// Each span is a start and exclusive end within the operand, in the same order as the fields.
struct SplitCase {
  const char* operand;
  std::array<const char*, 4> fields;
  std::array<std::pair<std::uint32_t, std::uint32_t>, 4> spans;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.operand << '"'; }

class SplitOperandFieldsTest : public AssemblerTest,
                               public ::testing::WithParamInterface<SplitCase> {};

// The fields start as "stale" so that one the split leaves unwritten shows up, and the spans carry
// a class beforehand to prove that the split keeps it.
TEST_P(SplitOperandFieldsTest, FieldsAndSpans) {
  OperandFieldSpans spans;
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldRegister;
  OperandFields fields = {"stale", "stale", "stale", "stale"};
  CMurgoDoc::SplitOperandFields(GetParam().operand, spans, fields);
  for (std::size_t k = 0; k < kOperandFieldCount; ++k) {
    EXPECT_EQ(fields[k], GetParam().fields[k]) << k;
    EXPECT_EQ(spans[k].start, GetParam().spans[k].first) << k;
    EXPECT_EQ(spans[k].end, GetParam().spans[k].second) << k;
    EXPECT_EQ(spans[k].fieldClass, kFieldRegister) << "the split never sets a class";
  }
}

// Missing fields still get empty spans, each one past the previous end, as if more commas
// followed: "a" gives 0-1, then 2-2, 3-3 and 4-4, beyond the operand's length. The fourth field
// takes the whole rest, so "1,2,3,4,5" ends with "4,5". Single quotes protect a comma; double
// quotes do not.
INSTANTIATE_TEST_SUITE_P(
    Operands, SplitOperandFieldsTest,
    ::testing::Values(
        SplitCase{"a", {"a", "", "", ""}, {{{0, 1}, {2, 2}, {3, 3}, {4, 4}}}},
        SplitCase{"", {"", "", "", ""}, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
        SplitCase{"1,2,3,4,5", {"1", "2", "3", "4,5"}, {{{0, 1}, {2, 3}, {4, 5}, {6, 9}}}},
        SplitCase{"',',x", {"','", "x", "", ""}, {{{0, 3}, {4, 5}, {6, 6}, {7, 7}}}},
        SplitCase{"\",\",x", {"\"", "\"", "x", ""}, {{{0, 1}, {2, 3}, {4, 5}, {6, 6}}}},
        SplitCase{",x", {"", "x", "", ""}, {{{0, 0}, {1, 2}, {3, 3}, {4, 4}}}},
        SplitCase{
            "$10,x,#1,label", {"$10", "x", "#1", "label"}, {{{0, 3}, {4, 5}, {6, 8}, {9, 14}}}},
        SplitCase{"a,b,c,'d,e'", {"a", "b", "c", "'d,e'"}, {{{0, 1}, {2, 3}, {4, 5}, {6, 11}}}}));

}  // namespace

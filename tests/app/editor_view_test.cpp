// The program editor view: numbers typed into the terminal window, comment and uncomment over
// line ranges, the op-code help of the caret line, recolouring triggers, import and export,
// printing into a PDF with its header and footer, and a picture of the editor with its panes.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/derivative_setup.h"
#include "app/program_edit_view.h"
#include "app/sim_command_forwarding.h"
#include "assembler/assembler_state.h"
#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "output/document_registry.h"
#include "output/editor_colors.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/help_topics.h"
#include "platform/message_box.h"
#include "platform/rich_edit_view.h"
#include "platform/rtf_writer.h"
#include "platform/text_overlay.h"
#include "tests/app/support/uc_bench.h"

namespace {

namespace fs = std::filesystem;

// --- The terminal's typed-number parser --------------------------------------------------------

struct NumberCase {
  // The text of the typed line without its closing return; `sent` below is the byte it must yield,
  // and an empty optional means that the line is refused.
  const char* line;
  std::uint32_t mode;
  std::optional<std::uint8_t> sent;
};

// No digits at all counts as 0, so an empty line and a lone `$` are both accepted. Leading zeros
// are harmless however many there are, while a value above 255, a sign or a blank is refused. In
// decimal `$` is refused like any other foreign character. The last two rows are both 2^32, which
// a 32-bit accumulator would turn into 0 and so take for a valid byte.
const NumberCase kNumberCases[] = {
    {"$1F", kTerminalHex, 0x1F},
    {"1f", kTerminalHex, 0x1F},
    {"FF", kTerminalHex, 0xFF},
    {"1$0", kTerminalHex, 0x10},  // '$' is skipped wherever it stands
    {"$", kTerminalHex, 0},
    {"", kTerminalHex, 0},
    {"", kTerminalDecimal, 0},
    {"255", kTerminalDecimal, 255},
    {"007", kTerminalDecimal, 7},
    {"0000000000000000000001", kTerminalHex, 1},
    {"1G", kTerminalHex, std::nullopt},
    {"100", kTerminalHex, std::nullopt},
    {"256", kTerminalDecimal, std::nullopt},
    {"$10", kTerminalDecimal, std::nullopt},
    {"1F", kTerminalDecimal, std::nullopt},
    {"-1", kTerminalDecimal, std::nullopt},
    {" 5", kTerminalDecimal, std::nullopt},
    // Many digits must not wrap around to a small number.
    {"100000000", kTerminalHex, std::nullopt},
    {"4294967296", kTerminalDecimal, std::nullopt},
};

class TerminalNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TerminalNumbers, ParsesOrRefuses) {
  const NumberCase& c = GetParam();
  // The line is printed between quotes on failure, so that the empty line and the one with a
  // leading blank can be told apart.
  EXPECT_EQ(ParseTerminalNumber(c.line, c.mode), c.sent) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalNumbers, ::testing::ValuesIn(kNumberCases));

// --- Op codes of a line ----------------------------------------------------------------------

struct OpcodeCase {
  const char* line;
  // Where the source begins in the line: 0 for source text, further right for a listing line,
  // whose address, bytes and cycles come first.
  std::size_t column;
  // Expected in lower case whatever the case in the line; an empty string means that the line has
  // no operation.
  const char* opcode;
};

// A word in the first source column is a label, with or without its colon, so `label` alone has no
// op code while the same word after a blank would be one. `=` counts as an operation even without
// blanks around it. In the listing rows column 22 falls on the `l` of `lbl`, so that word is
// skipped as a label, and column 24 falls on a blank before `ldaa`. A column past the end of the
// line, as 40 for `short`, gives no op code.
const OpcodeCase kOpcodeCases[] = {
    {" ldaa #5", 0, "ldaa"},
    {"\tLDAA\t#5", 0, "ldaa"},
    {"loop: bra loop", 0, "bra"},
    {"loop bra loop", 0, "bra"},
    {"start ORG $800", 0, "org"},
    {"size=10", 0, "="},
    {"size = 10", 0, "="},
    {"label", 0, ""},
    {"label ; comment", 0, ""},
    {" * comment", 0, ""},
    {"; comment", 0, ""},
    {"", 0, ""},
    {"   ", 0, ""},
    // A listing line: the label column is where the source begins.
    {"0800 86 05        [1]     ldaa #5", 24, "ldaa"},
    {"0800 86 05        [1] lbl ldaa #5", 22, "ldaa"},
    {"short", 40, ""},
};

class LineOpcodes : public ::testing::TestWithParam<OpcodeCase> {};

TEST_P(LineOpcodes, FindsTheOperationField) {
  const OpcodeCase& c = GetParam();
  EXPECT_EQ(FindLineOpcode(c.line, c.column), c.opcode) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, LineOpcodes, ::testing::ValuesIn(kOpcodeCases));

// --- Comment and uncomment ---------------------------------------------------------------------

struct CommentCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  const char* text;
  // Selection bounds as character offsets with a newline counted as one; equal bounds are a bare
  // caret, and an end of -1 selects up to the end of the text.
  long start;
  long end;
  bool comment;  // else uncomment
  const char* result;
  // Where the selection must start afterwards. It moves with the text: 4 further for the prefix
  // put before it, 4 back for one removed, but not below 0.
  long caret;
};

// Lines of the text below start at 0, 5, 10, 15, 20, 25.
constexpr const char* kSix = "l1 a\nl2 b\nl3 c\nl4 d\nl5 e\nl6 f";
// Lines start at 0, 6, 11, 17 and 23. The second lacks the blank after the dashes and the fourth
// lacks the semicolon, so neither carries the exact four-character prefix and both must survive
// uncommenting unchanged.
constexpr const char* kCommented = ";-- 1\n;--2\n;-- 3\n--  4\n;-- 5";

const CommentCase kCommentCases[] = {
    {"LinesThreeToFiveEndingAtLineSix", kSix, 10, 25, true,
     "l1 a\nl2 b\n;-- l3 c\n;-- l4 d\n;-- l5 e\nl6 f", 14},
    {"CaretOnly", kSix, 7, 7, true, "l1 a\n;-- l2 b\nl3 c\nl4 d\nl5 e\nl6 f", 11},
    {"SelectionInsideOneLine", kSix, 6, 8, true, "l1 a\n;-- l2 b\nl3 c\nl4 d\nl5 e\nl6 f", 10},
    {"EndInsideTheLastLine", kSix, 20, 27, true, "l1 a\nl2 b\nl3 c\nl4 d\n;-- l5 e\n;-- l6 f", 24},
    {"WholeText", kSix, 0, -1, true, ";-- l1 a\n;-- l2 b\n;-- l3 c\n;-- l4 d\n;-- l5 e\n;-- l6 f",
     4},
    {"EmptyLineGetsThePrefix", "a\n\nb", 0, 4, true, ";-- a\n;-- \n;-- b", 4},
    {"UncommentOnlyExactPrefix", kCommented, 0, -1, false, "1\n;--2\n3\n--  4\n5", 0},
    {"UncommentRange", kCommented, 12, 24, false, ";-- 1\n;--2\n3\n--  4\n5", 8},
    {"UncommentEndingAtLineStart", kCommented, 0, 11, false, "1\n;--2\n;-- 3\n--  4\n;-- 5", 0},
    {"UncommentCaretNearTheStart", kCommented, 2, 2, false, "1\n;--2\n;-- 3\n--  4\n;-- 5", 0},
};

class CommentLines : public ::testing::TestWithParam<CommentCase> {};

// Works on a bare control without a document or view, since both functions need nothing but the
// text and its selection.
TEST_P(CommentLines, PrefixesOrStripsTheSelectedLines) {
  const CommentCase& c = GetParam();
  platform::RichEditView control;
  control.TextDocument()->setPlainText(c.text);
  control.SetSel(c.start, c.end);
  if (c.comment) {
    CommentSelectedLines(control);
  } else {
    UncommentSelectedLines(control);
  }
  EXPECT_EQ(control.GetText(), c.result);
  long start = 0, end = 0;
  control.GetSel(start, end);
  EXPECT_EQ(start, c.caret);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommentLines, ::testing::ValuesIn(kCommentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Margins -----------------------------------------------------------------------------------

TEST(PageMargins, RoundToTenThousandthsBothWays) {
  // 1440 twips make one inch. 1000 twips are 694.4 thousandths, which round to 690, and 690 * 1.44
  // = 993.6 is cut to 993. A trip there and back can therefore lose a few twips, or gain some: 22
  // twips are 15.3 thousandths, which become 20 and return as 28. 7 twips are 4.9 thousandths,
  // still below the half step, and give 0.
  const struct {
    int twips, thousandths, back;
  } cases[] = {{1440, 1000, 1440},    {1000, 690, 993}, {720, 500, 720}, {0, 0, 0},
               {-1440, -1000, -1440}, {7, 0, 0},        {22, 20, 28}};
  for (const auto& c : cases) {
    EXPECT_EQ(TwipsToThousandths(c.twips), c.thousandths) << c.twips;
    // The way back starts from the rounded thousandths, not from the original twips, which is why
    // `back` can differ from `twips`.
    EXPECT_EQ(ThousandthsToTwips(c.thousandths), c.back) << c.thousandths;
  }
  // A half step rounds away from zero on both sides, so a negative margin mirrors the positive
  // one.
  EXPECT_EQ(RoundToTen(5), 10);
  EXPECT_EQ(RoundToTen(-5), -10);
  EXPECT_EQ(RoundToTen(4), 0);
}

// --- The view ----------------------------------------------------------------------------------

class EditorView : public ::testing::Test {
 protected:
  // The engine and assembler state is global and outlives a test, so it is reset before anything
  // is built on it. The settings and the part come next, and the document and its view last. Part
  // 812 is a CPU12 one, which the op-code help depends on.
  void SetUp() override {
    ResetEngineState();
    ResetAssemblerState();
    uctest::ApplyStartupSettings();
    RunDerivativeSetup(812);
    SetSciBitCycles(0);  // typed keys wait in the key queue, where the test reads them
    doc_ = std::make_unique<CProgramDoc>();
    doc_->OnNewDocument();
    view_ = std::make_unique<CMurgoView>(doc_.get());
    view_->resize(640, 360);
  }
  // The view goes first because it was built on the document's raw pointer. A test may end with
  // its document still registered in some role, so it is withdrawn from all three before it is
  // destroyed and no registry entry outlives it.
  void TearDown() override {
    view_.reset();
    UnregisterTerminalView(doc_.get());
    UnregisterListingView(doc_.get());
    UnregisterLogView(doc_.get());
    doc_.reset();
  }
  // Fills the document directly, without going through the typing path, then sets the caret in the
  // document's editor and copies it to the view. The two have cursors of their own, and the tests
  // of the caret line need them to agree.
  void SetText(const std::string& text, long caret = 0) {
    doc_->Editor().TextDocument()->setPlainText(QString::fromStdString(text));
    doc_->Editor().SetSel(caret, caret);
    view_->setTextCursor(doc_->Editor().TextCursor());
  }
  void Type(const std::string& keys) {
    // The cast keeps a character above 127 from reaching OnChar as a negative number where `char`
    // is signed.
    for (char c : keys) view_->OnChar(static_cast<unsigned char>(c));
  }
  // Empties the queue as it reads, so a second call returns only what was sent since the first.
  std::vector<std::uint8_t> SentKeys() {
    std::vector<std::uint8_t> keys;
    std::uint8_t key = 0;
    while (TerminalKeyPop(key)) keys.push_back(key);
    return keys;
  }
  std::string Text() { return doc_->Editor().GetText(); }

  // Collects message boxes in `shown` instead of letting them wait for a user. It is declared
  // first and so destroyed last, after the document and the view.
  platform::CapturedMessageBoxes boxes_;
  std::unique_ptr<CProgramDoc> doc_;
  std::unique_ptr<CMurgoView> view_;
};

// One view passes through all four roles without being rebuilt, so the role has to be looked up
// from the registrations at each call and not kept from construction.
TEST_F(EditorView, RoleFollowsTheDocument) {
  EXPECT_EQ(view_->WindowRole(), CMurgoView::Role::Source);
  RegisterLogView(doc_.get());
  EXPECT_EQ(view_->WindowRole(), CMurgoView::Role::Log);
  UnregisterLogView(doc_.get());
  RegisterListingView(doc_.get());
  EXPECT_EQ(view_->WindowRole(), CMurgoView::Role::Listing);
  UnregisterListingView(doc_.get());
  RegisterTerminalView(doc_.get());
  EXPECT_EQ(view_->WindowRole(), CMurgoView::Role::Terminal);
}

struct TypedCase {
  const char* name;
  // 0 sends each character as it is typed; 1 collects a line and reads it as hexadecimal, 2 as
  // decimal.
  std::uint32_t mode;
  const char* keys;
  std::vector<std::uint8_t> sent;
  // The whole text of the window afterwards, with the typed return standing as a newline.
  const char* shown;
};

// In the number modes nothing is sent before the return. A refused line stays visible with the
// message below it, and the next line starts afresh: of `41`, `zz` and `42` two bytes go out.
// Backspace edits the pending line, so `12`, backspace, `3` sends 13, and on an empty line it does
// nothing. In mode 0 the return is sent too and the window stays empty.
const TypedCase kTypedCases[] = {
    {"HexWithDollar", 1, "$1F\r", {0x1F}, "$1F\n"},
    {"HexBadDigit", 1, "1G\r", {}, "1G\n**Bad format**\n"},
    {"DecimalTooBig", 2, "256\r", {}, "256\n**Bad format**\n"},
    {"EmptyLineSendsZero", 2, "\r", {0}, "\n"},
    {"BackspaceCorrects", 2, "12\b3\r", {13}, "13\n"},
    {"BackspaceOnEmptyLine", 1, "\b\b7\r", {7}, "7\n"},
    {"SeveralLines", 1, "41\rzz\r42\r", {0x41, 0x42}, "41\nzz\n**Bad format**\n42\n"},
    {"CharactersAreSentNotShown", 0, "Hi\r", {'H', 'i', '\r'}, ""},
};

// EditorView already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TerminalTyping : public EditorView, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TerminalTyping, SendsTheNumberOrShowsBadFormat) {
  const TypedCase& c = GetParam();
  RegisterTerminalView(doc_.get());
  SetTerminalMode(c.mode);
  Type(c.keys);
  EXPECT_EQ(SentKeys(), c.sent);
  EXPECT_EQ(Text(), c.shown);
  // Holds for the refused lines and for mode 0 as well: no leftover may run into the next typed
  // number.
  EXPECT_TRUE(view_->LineBuffer().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalTyping, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorView, BadFormatIsRedAndTypedTextBlue) {
  RegisterTerminalView(doc_.get());
  SetTerminalMode(1);
  Type("1G\r");
  const std::vector<uctest::TextRun> runs = uctest::ReadRuns(doc_->Editor());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "1G\n");
  // Colours are held with red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red, the
  // reverse of the usual RGB notation.
  EXPECT_EQ(runs[0].color, 0xFF0000u);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[1].text, "**Bad format**\n");
  EXPECT_EQ(runs[1].color, 0x0000FFu);
  EXPECT_TRUE(runs[1].bold);
}

// Characters beyond the limit are dropped rather than ending the line. Zeros are typed because
// they still make a valid number at that length, so the return sends a single 0.
TEST_F(EditorView, TerminalLineBufferKeeps199Characters) {
  RegisterTerminalView(doc_.get());
  SetTerminalMode(2);
  Type(std::string(250, '0'));
  EXPECT_EQ(view_->LineBuffer().size(), kLineBufferLimit);
  Type("\r");
  EXPECT_EQ(SentKeys(), std::vector<std::uint8_t>{0});
}

// Typing into the listing has no effect, whereas the log takes the characters but does not count
// as modified, so typed notes alone leave nothing to be saved.
TEST_F(EditorView, ListingIgnoresCharactersAndLogStaysUnmodified) {
  RegisterListingView(doc_.get());
  SetText("0800 listing");
  Type("xyz");
  EXPECT_EQ(Text(), "0800 listing");
  UnregisterListingView(doc_.get());
  RegisterLogView(doc_.get());
  SetText("");
  Type("ab\r");
  EXPECT_EQ(Text(), "ab\n");
  EXPECT_FALSE(doc_->IsModified());
}

// There are three outcomes. A known op code names the item and opens its own topic, an unknown one
// leaves the item enabled under a general name and leads to the index, and a line without one
// disables it. The general names of the last two differ in spelling, so the texts are compared
// exactly.
TEST_F(EditorView, OpcodeHelpOfTheCaretLine) {
  const struct {
    const char* line;
    const char* item;
    bool enabled;
    bool found;
  } cases[] = {{" ldaa #5", "ldaa help", true, true},
               {"loop: bra loop", "bra help", true, true},
               {" org $800", "org help", true, true},
               {" foo 3", "Opcode help", true, false},
               {"; just a comment", "Op code help", false, false}};
  for (const auto& c : cases) {
    SetText(c.line, 1);
    platform::CommandUpdate u(kCmdOpcodeHelp);
    ASSERT_TRUE(view_->OnUpdateCommand(u));
    EXPECT_EQ(u.Text(), std::optional<std::string>(c.item)) << c.line;
    EXPECT_EQ(u.IsEnabled(), c.enabled) << c.line;
    KeywordRecord record;
    // CaretOpcode reads the caret line, and FindKeyword fills the record only on success, which is
    // why the record is used just inside the `found` branch.
    const bool found = FindKeyword(view_->CaretOpcode(), record) != 0;
    EXPECT_EQ(found, c.found) << c.line;
    if (found) {
      EXPECT_EQ(view_->OpcodeDescription(), record.description) << c.line;
      EXPECT_FALSE(view_->OpcodeDescription().empty());
      // Created anew for each line, so `topics` holds the one request of that line.
      platform::CapturedHelp help;
      view_->OnOpcodeHelp();
      // The keyword's token id doubles as the number of its help topic.
      EXPECT_EQ(help.topics, std::vector<unsigned>{record.tokenId});
    }
  }
  SetText(" foo", 1);
  view_->FindCaretOpcode();
  platform::CapturedHelp help;
  view_->OnOpcodeHelp();
  EXPECT_EQ(help.topics, std::vector<unsigned>{kTopicOpcodeIndex});
}

// The line holds a valid op code, so only the change of part to 711 can disable the two items; the
// op-code item also falls back to its general name.
TEST_F(EditorView, OpcodeHelpOnlyForTheCpu12) {
  SetText(" ldaa #5", 1);
  SetMicrocomputer(711);
  platform::CommandUpdate u(kCmdOpcodeHelp);
  view_->OnUpdateCommand(u);
  EXPECT_FALSE(u.IsEnabled());
  EXPECT_EQ(u.Text(), std::optional<std::string>("Op code help"));
  platform::CommandUpdate operand(kCmdOperandHelp);
  view_->OnUpdateCommand(operand);
  EXPECT_FALSE(operand.IsEnabled());
}

// Offset 4 is the `c`, as each line before it takes two characters; lines are counted from 1.
TEST_F(EditorView, LinePaneShowsTheCaretLine) {
  SetText("a\nb\nc\n", 4);
  EXPECT_EQ(view_->LinePaneText(), "Line 3");
  platform::CommandUpdate u(cmd::kIndicatorLine);
  view_->OnUpdateCommand(u);
  EXPECT_EQ(u.Text(), std::optional<std::string>("Line 3"));
}

TEST_F(EditorView, CommentCommandsOnlyInSourceWindows) {
  SetText(";-- x\ny", 0);
  // The source window is tried first and the listing second, with the caret on a prefixed line
  // both times, so the role alone decides.
  for (bool output : {false, true}) {
    if (output) RegisterListingView(doc_.get());
    platform::CommandUpdate comment(cmd::kCommentLines), uncomment(cmd::kUncommentLines);
    view_->OnUpdateCommand(comment);
    view_->OnUpdateCommand(uncomment);
    EXPECT_EQ(comment.IsEnabled(), !output);
    EXPECT_EQ(uncomment.IsEnabled(), !output);
  }
  UnregisterListingView(doc_.get());
  // Offset 7 is the end of the text, on the line with `y`.
  SetText(";-- x\ny", 7);
  platform::CommandUpdate uncomment(cmd::kUncommentLines);
  view_->OnUpdateCommand(uncomment);
  EXPECT_FALSE(uncomment.IsEnabled());  // the caret line has no prefix
}

// Edited() is the probe here: a change of the text sets it and recolouring clears it, so if it is
// still true after a key or a click, nothing was recoloured.
TEST_F(EditorView, RecolouringFollowsTheAutomaticColouringOption) {
  SetText(" ldaa #5\n");
  // With automatic colouring off, no key and no click recolours.
  SetAutoColorMode(0);
  view_->OnKeyUp(Qt::Key_Space);
  view_->OnKeyUp(Qt::Key_Left);
  view_->OnLeftButtonDown();
  EXPECT_TRUE(view_->Edited());
  SetAutoColorMode(1);
  // A letter key does not trigger recolouring even with the option on; the cursor key that follows
  // does.
  view_->OnKeyUp(Qt::Key_A);
  EXPECT_TRUE(view_->Edited());
  view_->OnKeyUp(Qt::Key_Left);
  EXPECT_FALSE(view_->Edited());
  // Sets the mark again, so that the click is tested on its own and not on the state the cursor
  // key left behind.
  Type("x");
  EXPECT_TRUE(view_->Edited());
  view_->OnLeftButtonDown();
  EXPECT_FALSE(view_->Edited());
  Type("y");
  view_->OnKeyUp(Qt::Key_Return);
  EXPECT_FALSE(view_->Edited());
  // The colouring gave the op code its format.
  const platform::CharFormat opcode = GetOpcodeTextFormat();
  // The typed letters have moved the op code, so its place is searched for instead of being taken
  // from the original text.
  const int at = static_cast<int>(Text().find("ldaa"));
  const QTextCharFormat shown = platform::ShownCharFormat(*doc_->Editor().TextDocument(), at);
  EXPECT_EQ(platform::FromQtFormat(shown).crTextColor, opcode.crTextColor);
}

// Recolouring has to analyse the lines, and these are full of errors: an undefined name, an
// unclosed string, an unknown op code and a stray bracket. With verbose errors and colouring after
// assembly both on, messages would have every occasion to appear. The output windows are compared
// as RTF, so a change of format alone would show as well as a change of text.
TEST_F(EditorView, RecolouringWritesNothingIntoTheListingOrTheLog) {
  uctest::OutputWindow listing(uctest::OutputWindow::Listing);
  uctest::OutputWindow log(uctest::OutputWindow::Log);
  listing.View().ReplaceSel("listing as assembled\n", false);
  // Filling the window may mark it as modified, so the mark is cleared here for the last check to
  // mean something.
  listing.View().SetModified(false);
  const std::string listingRtf = platform::WriteRtf(*listing.View().TextDocument());
  const std::string logRtf = platform::WriteRtf(*log.View().TextDocument());
  SetColorAfterAssembly(1);
  SetVerboseErrors(1);
  SetText("label ldaa #5\n fcb 1,2,zz,\"ab\n xyz 1)\n org $F000\n", 7);
  for (std::uint32_t mode : {1u, 2u}) {
    SetAutoColorMode(mode);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab}) {
      // Each key needs a fresh edit, for the previous one has cleared the mark and the check below
      // would pass without any recolouring.
      Type("x");
      view_->OnKeyUp(key);
      EXPECT_FALSE(view_->Edited()) << mode << " " << key;
    }
    doc_->Recolor();
  }
  EXPECT_EQ(platform::WriteRtf(*listing.View().TextDocument()), listingRtf);
  EXPECT_EQ(platform::WriteRtf(*log.View().TextDocument()), logRtf);
  EXPECT_FALSE(listing.View().IsModified());
}

TEST_F(EditorView, OutputWindowsAreNeverRecoloured) {
  RegisterLogView(doc_.get());
  SetAutoColorMode(1);
  view_->OnKeyUp(Qt::Key_Space);
  view_->OnLeftButtonDown();
  // Still true although automatic colouring is on and both a key and a click came, so the log's
  // own text colours are left alone.
  EXPECT_TRUE(view_->Edited());
}

class EditorFiles : public EditorView {
 protected:
  void SetUp() override {
    EditorView::SetUp();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("murgo_editor_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The folder goes before the base class takes down the view and the document.
    fs::remove_all(dir_);
    EditorView::TearDown();
  }
  static std::string Read(const fs::path& path) {
    // Opened in binary mode so that the comparison sees the line ends as they were written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  fs::path dir_;
};

// The file is 9890 bytes long, and its returns and newlines must arrive as single newlines.
// Checking the start, the end and the line count catches text that lands in the wrong place or in
// the wrong order: 1000 newlines between `A` and `B` make 1001 lines.
TEST_F(EditorFiles, ImportInsertsAtTheCaretInPieces) {
  const fs::path file = dir_ / "big.txt";
  std::string content;
  for (int i = 0; i < 1000; ++i) content += "line " + std::to_string(i) + "\r\n";
  std::ofstream(file, std::ios::binary) << content;
  SetText("AB", 1);
  EXPECT_TRUE(view_->ImportFile(file.string()));
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, 8), "Aline 0\n");
  EXPECT_EQ(text.substr(text.size() - 10), "line 999\nB");
  EXPECT_EQ(doc_->Editor().GetLineCount(), 1001);
}

// An imported file is read in one encoding, as Open reads it.
TEST_F(EditorFiles, ImportReadsTheFileInItsOneEncoding) {
  struct Case {
    const char* bytes;
    const char* text;  // UTF-8
  };
  // The first row cannot be read as UTF-8, since \xFC does not occur in it. The second must lose
  // its mark on the way in. The third has no mark, so its bytes alone have to show that it is
  // UTF-8.
  const Case kCases[] = {
      {"f\xFCr da\xDF\x93", "f\xC3\xBCr da\xC3\x9F\xE2\x80\x9C"},  // Windows-1252
      {"\xEF\xBB\xBFso\xC3\x9F", "so\xC3\x9F"},                    // UTF-8 with its mark
      {"* \xC4\x8D \xD0\x9F", "* \xC4\x8D \xD0\x9F"},  // UTF-8 letters Windows-1252 lacks
  };
  for (const Case& c : kCases) {
    const fs::path file = dir_ / "piece.txt";
    std::ofstream(file, std::ios::binary) << c.bytes;
    SetText("");
    EXPECT_TRUE(view_->ImportFile(file.string()));
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(EditorFiles, ImportOfAMissingFileShowsTheMessage) {
  SetText("keep");
  EXPECT_FALSE(view_->ImportFile((dir_ / "missing.txt").string()));
  // An ASSERT, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Error while reading an ASCII text file\nCannot read " +
                                      (dir_ / "missing.txt").string() +
                                      ": No such file or directory");
  EXPECT_EQ(Text(), "keep");
}

// Offsets 4 to 7 are exactly `two`. The selection is set in the document's editor and then handed
// to the view, whose export is under test.
TEST_F(EditorFiles, ExportWritesTheSelectionOrRefusesAnEmptyOne) {
  SetText("one\ntwo\nthree");
  doc_->Editor().SetSel(4, 7);
  view_->setTextCursor(doc_->Editor().TextCursor());
  EXPECT_TRUE(view_->SaveSelectionTo((dir_ / "sel.txt").string()));
  EXPECT_EQ(Read(dir_ / "sel.txt"), "two");
  // A successful export makes its path the remembered text file name.
  EXPECT_EQ(view_->TextFileName(), (dir_ / "sel.txt").string());
  EXPECT_TRUE(view_->SaveTextTo((dir_ / "all.txt").string()));
  EXPECT_EQ(Read(dir_ / "all.txt"), "one\ntwo\nthree");

  doc_->Editor().SetSel(2, 2);
  view_->setTextCursor(doc_->Editor().TextCursor());
  EXPECT_FALSE(view_->SaveSelectionTo((dir_ / "none.txt").string()));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, kNothingToExport);
  // The refusal must come before the file is opened, or an empty file would be left behind.
  EXPECT_FALSE(fs::exists(dir_ / "none.txt"));

  // The parent folder does not exist, so opening fails with the system's own text, which the
  // message repeats after the path.
  const std::string missing = (dir_ / "no" / "such" / "dir.txt").string();
  EXPECT_FALSE(view_->SaveTextTo(missing));
  EXPECT_EQ(boxes_.shown.back().text, "Error while writing an ASCII text file\nCannot write " +
                                          missing + ": No such file or directory");
}

// The name is remembered only through an export that succeeds, so one character is selected first;
// with nothing selected the export would be refused.
TEST_F(EditorFiles, SaveTextIsEnabledOnceANameIsRemembered) {
  platform::CommandUpdate before(cmd::kSaveText);
  view_->OnUpdateCommand(before);
  EXPECT_FALSE(before.IsEnabled());
  SetText("x");
  doc_->Editor().SetSel(0, 1);
  view_->setTextCursor(doc_->Editor().TextCursor());
  view_->SaveSelectionTo((dir_ / "x.txt").string());
  platform::CommandUpdate after(cmd::kSaveText);
  view_->OnUpdateCommand(after);
  EXPECT_TRUE(after.IsEnabled());
}

bool HaveTool(const char* name) {
  // The shell's `command -v` ends with status 0 when the tool is on the path; its output is thrown
  // away.
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// 130 lines are more than one page holds, so there is a page break to check. The checks up to the
// file's size need no tools and run everywhere; only reading the PDF back is skipped without them.
TEST_F(EditorFiles, PrintsPagesWithHeaderAndFooterIntoAPdf) {
  std::string source;
  for (int i = 1; i <= 130; ++i)
    source += "        ldaa  #" + std::to_string(i) + "  ; line " + std::to_string(i) + "\n";
  SetText(source);
  doc_->SetPathName("/home/student/lab1.rtf");
  EXPECT_EQ(view_->HeaderText(), "Murgo - Version 1.37   /home/student/lab1.rtf");
  // Compares just the nine characters up to the three blanks after the page number and leaves the
  // rest of the footer open.
  EXPECT_EQ(CMurgoView::FooterText(3).substr(0, 9), "Page 3   ");
  // A relative path, so the PDF, its text and its pictures stay in the working directory after the
  // test, unlike the files in `dir_`.
  const fs::path pdf = "editor_print.pdf";
  ASSERT_TRUE(view_->PrintToPdf(pdf.string()));
  ASSERT_GT(fs::file_size(pdf), 1000u);
  if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(std::system(("pdftotext -layout " + pdf.string() + " editor_print.txt").c_str()), 0);
  const std::string text = Read("editor_print.txt");
  EXPECT_NE(text.find("Murgo - Version 1.37   /home/student/lab1.rtf"), std::string::npos);
  EXPECT_NE(text.find("Page 1"), std::string::npos);
  EXPECT_NE(text.find("Page 2"), std::string::npos);
  EXPECT_NE(text.find("line 1\n"), std::string::npos);
  EXPECT_NE(text.find("line 130"), std::string::npos);
  // Every line printed once: none lost or doubled at a page break.
  for (int i = 1; i <= 130; ++i) {
    const std::string needle = "; line " + std::to_string(i) + "\n";
    const std::size_t first = text.find(needle);
    EXPECT_NE(first, std::string::npos) << i;
    EXPECT_EQ(text.find(needle, first + 1), std::string::npos) << i;
  }
  ASSERT_EQ(std::system(("pdftoppm -r 50 -png " + pdf.string() + " editor_print").c_str()), 0);
}

TEST_F(EditorView, PictureWithStatusPanes) {
  // Offset 36 is the `l` of `ldaa`: the first two lines take 8 and 20 characters, and `loop:` with
  // its blanks another 8.
  SetText(
      "; Lab 1\n        org   $0800\nloop:   ldaa  #5\n        staa  $0800\n        bra   "
      "loop\n",
      36);
  doc_->Recolor();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  view_->setParent(&window);
  layout->addWidget(view_.get());
  auto* status = new QStatusBar(&window);
  auto* opcodePane = new QLabel(&window);
  auto* linePane = new QLabel(&window);
  opcodePane->setFixedWidth(300);
  for (QLabel* pane : {opcodePane, linePane}) {
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addPermanentWidget(pane);
  }
  layout->addWidget(status);
  view_->SetStatusPanes(linePane, opcodePane);
  // Called after the panes are attached, so that the op code of the caret line has a pane to
  // appear in.
  view_->FindCaretOpcode();
  window.resize(640, 300);
  EXPECT_EQ(linePane->text(), "Line 3");
  EXPECT_EQ(opcodePane->text().toStdString(), view_->OpcodeDescription());
  EXPECT_TRUE(window.grab().save("editor_with_status_panes.png"));
  // The window owns its child widgets and would delete the view on leaving the test, while `view_`
  // owns it too. Taking it out of the window first prevents a double deletion, and as all checks
  // above are EXPECTs, this line is reached even when one fails.
  view_->setParent(nullptr);
}

}  // namespace

namespace {

// The simulation commands from a program window reach the microcomputer document.
class EditorForwarding : public EditorView {
 protected:
  // Stands in for the microcomputer document: it accepts each id from 1 to 65535, reports it as
  // enabled and notes it in order. Whatever is still disabled with it registered was therefore
  // disabled by the view.
  struct Spy : platform::Document, platform::CommandTarget {
    Spy() {
      AddCommandRange(
          1, 65535, [this](unsigned id) { received.push_back(id); },
          [](platform::CommandUpdate& u) { u.Enable(); });
    }
    std::vector<unsigned> received;
  };
};

// Without a registered microcomputer each forwarded command is disabled. With one, each must be
// enabled and arrive exactly once and in the order sent, which comparing the two lists shows.
TEST_F(EditorForwarding, EveryCommandReachesTheMicrocomputerAndIsDisabledWithoutOne) {
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    platform::CommandUpdate u(row.id);
    view_->OnUpdateCommand(u);
    EXPECT_FALSE(u.IsEnabled()) << row.id;
  }
  Spy uc;
  RegisterUCDoc(&uc);
  // The listing role is needed because the table's cursor commands are enabled there and not in a
  // source window.
  RegisterListingView(doc_.get());
  std::vector<unsigned> sent;
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    platform::CommandUpdate u(row.id);
    view_->OnUpdateCommand(u);
    EXPECT_TRUE(u.IsEnabled()) << row.id;
    EXPECT_TRUE(view_->OnCommand(row.id)) << row.id;
    sent.push_back(row.id);
  }
  EXPECT_EQ(uc.received, sent);
  // In a source window the cursor commands stay disabled.
  UnregisterListingView(doc_.get());
  // The spy would enable both, so it is the window's role that keeps them disabled.
  for (unsigned id : {cmd::kRunToCursor, cmd::kBreakAtCursor}) {
    platform::CommandUpdate u(id);
    view_->OnUpdateCommand(u);
    EXPECT_FALSE(u.IsEnabled()) << id;
  }
  // The spy is a local object, so it is withdrawn before it goes out of scope; otherwise the
  // registry would point to a dead document.
  UnregisterUCDoc(&uc);
}

}  // namespace

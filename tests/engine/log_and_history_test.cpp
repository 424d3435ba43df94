/*
 * Tests the engine's output windows: which document holds the log, listing and terminal roles, how
 * text and colours reach the log, the ring of instruction history, the listing marker records and
 * the editor's text colours. Engine state is global, so the fixture resets it before each test and
 * a test then registers its own documents for the roles it needs. Writes go to the view the role
 * holds at that moment, and without one they are dropped. History is stored apart from the
 * windows, so lines can be added first and dumped once a log is registered.
 */
#include "engine/log_and_history.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "output/editor_colors.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "platform/ini_profile.h"
#include "platform/rich_edit_view.h"
#include "tests/engine/support/text_runs.h"

namespace {

using enginetest::TextRun;
using platform::CharFormat;
using OutputView = platform::RichEditView;

// A program document showing one of the output files, with its rich-text view.
struct OutputDocument {
  OutputDocument() { doc.AddView(&view); }
  platform::Document doc;
  OutputView view;
};

// A colour value keeps red in the lowest byte and blue in the third, so 0xFF0000 is blue and
// 0x0000FF is red. kTeal, 0x808000, is half green and half blue.
constexpr platform::ColorRef kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF,
                             kPurple = 0x800080, kGreen = 0x008000, kTeal = 0x808000,
                             kNavy = 0x800000, kMaroon = 0x000080, kGrey = 0x808080;

class OutputWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  std::vector<TextRun> LogRuns() { return enginetest::ReadRuns(log.view); }
  OutputDocument log, listing, terminal;
};

// --- Window roles

enum class Role { Log, Listing, Terminal };

struct RoleFunctions {
  const char* name;
  Role role;
  void (*registerDoc)(platform::Document*);
  void (*unregisterDoc)(platform::Document*);
  platform::Document* (*getDoc)();
  platform::RichEditView* (*getView)();
};

const RoleFunctions kRoles[] = {
    {"log", Role::Log, RegisterLogView, UnregisterLogView, GetLogDoc, GetLogView},
    {"listing", Role::Listing, RegisterListingView, UnregisterListingView, GetListingDoc,
     GetListingView},
    {"terminal", Role::Terminal, RegisterTerminalView, UnregisterTerminalView, GetTerminalDoc,
     GetTerminalView},
};

TEST_F(OutputWindowsTest, RolesAreVacantInAFreshMachine) {
  for (const RoleFunctions& r : kRoles) {
    EXPECT_EQ(r.getDoc(), nullptr) << r.name;
    EXPECT_EQ(r.getView(), nullptr) << r.name;
  }
}

// The flag is set again on each pass because the registration before cleared it. One document may
// hold all three roles at once, so nothing is unregistered between passes.
TEST_F(OutputWindowsTest, RegisterTakesTheFirstViewAndClearsTheModifiedFlag) {
  for (const RoleFunctions& r : kRoles) {
    log.doc.SetModifiedFlag(true);
    r.registerDoc(&log.doc);
    EXPECT_EQ(r.getDoc(), &log.doc) << r.name;
    EXPECT_EQ(r.getView(), &log.view) << r.name;
    EXPECT_FALSE(log.doc.IsModified()) << r.name;
  }
}

TEST_F(OutputWindowsTest, UnregisterByAnotherDocumentLeavesTheRole) {
  for (const RoleFunctions& r : kRoles) {
    r.registerDoc(&log.doc);
    r.unregisterDoc(&listing.doc);
    EXPECT_EQ(r.getDoc(), &log.doc) << r.name;
    EXPECT_EQ(r.getView(), &log.view) << r.name;
  }
}

TEST_F(OutputWindowsTest, UnregisterByItsDocumentOrNullVacatesTheRole) {
  for (const RoleFunctions& r : kRoles) {
    // The cast gives both list elements the same pointer type; with a bare nullptr the list's
    // element type could not be deduced. A null document vacates the role whoever holds it.
    for (platform::Document* closing : {&log.doc, static_cast<platform::Document*>(nullptr)}) {
      r.registerDoc(&log.doc);
      r.unregisterDoc(closing);
      EXPECT_EQ(r.getDoc(), nullptr) << r.name;
      EXPECT_EQ(r.getView(), nullptr) << r.name;
    }
  }
}

// A role can hold a document while its view is null. The format and caret calls then report 0.
// LogText and DumpHistory have no result to check and only have to return.
TEST_F(OutputWindowsTest, ADocumentWithoutViewGivesAWindowThatTakesNoText) {
  platform::Document viewless;
  RegisterLogView(&viewless);
  EXPECT_EQ(GetLogDoc(), &viewless);
  EXPECT_EQ(GetLogView(), nullptr);
  EXPECT_EQ(LogSetBlack(1), 0u);
  EXPECT_EQ(LogCaretToEnd(), 0u);
  LogText("nowhere\n");
  DumpHistory(5);
}

// Registration looks at the first view only. The second one could take text, but it must not be
// picked instead, so it stays empty.
TEST_F(OutputWindowsTest, ADocumentWhoseFirstViewIsNotARichEditViewTakesNoText) {
  platform::Document doc;
  platform::View plainView;
  OutputView secondView;
  doc.AddView(&plainView);
  doc.AddView(&secondView);
  for (const RoleFunctions& r : kRoles) {
    r.registerDoc(&doc);
    EXPECT_EQ(r.getDoc(), &doc) << r.name;
    EXPECT_EQ(r.getView(), nullptr) << r.name;
  }
  EXPECT_EQ(LogSetRed(1), 0u);
  EXPECT_EQ(ListingSetRed(1), 0u);
  EXPECT_EQ(TerminalSetRed(1), 0u);
  LogError("nowhere\n");
  EXPECT_EQ(secondView.GetText(), "");
}

// --- Formats

struct FormatFunction {
  const char* name;
  Role role;
  // Takes bold as a number, where nonzero means bold. Returns 1 when the format was applied and 0
  // when the role has no rich-text view.
  std::uint32_t (*setColor)(std::uint32_t bold);
  platform::ColorRef color;
};

const FormatFunction kFormatFunctions[] = {
    {"LogSetBlack", Role::Log, LogSetBlack, kBlack},
    {"LogSetBlue", Role::Log, LogSetBlue, kBlue},
    {"LogSetRed", Role::Log, LogSetRed, kRed},
    {"LogSetPurple", Role::Log, LogSetPurple, kPurple},
    {"LogSetGreen", Role::Log, LogSetGreen, kGreen},
    {"LogSetTeal", Role::Log, LogSetTeal, kTeal},
    {"ListingSetBlack", Role::Listing, ListingSetBlack, kBlack},
    {"ListingSetBlue", Role::Listing, ListingSetBlue, kBlue},
    {"ListingSetRed", Role::Listing, ListingSetRed, kRed},
    {"ListingSetPurple", Role::Listing, ListingSetPurple, kPurple},
    {"TerminalSetBlack", Role::Terminal, TerminalSetBlack, kBlack},
    {"TerminalSetBlue", Role::Terminal, TerminalSetBlue, kBlue},
    {"TerminalSetRed", Role::Terminal, TerminalSetRed, kRed},
};

TEST_F(OutputWindowsTest, FormatFunctionsReturnZeroWithoutTheirWindow) {
  for (const FormatFunction& f : kFormatFunctions) {
    EXPECT_EQ(f.setColor(0), 0u) << f.name;
    EXPECT_EQ(f.setColor(1), 0u) << f.name;
  }
  EXPECT_EQ(LogSetFormat(kRed, 1), 0u);
  EXPECT_EQ(ListingSetFormat(kRed, 1), 0u);
  EXPECT_EQ(TerminalSetFormat(kRed, 1), 0u);
}

// With only the log registered, the six log rows return 1 and the seven others 0, so no function
// falls back to another role's window.
TEST_F(OutputWindowsTest, FormatFunctionsNeedTheirOwnRole) {
  RegisterLogView(&log.doc);
  for (const FormatFunction& f : kFormatFunctions) {
    EXPECT_EQ(f.setColor(1), f.role == Role::Log ? 1u : 0u) << f.name;
  }
}

TEST_F(OutputWindowsTest, EachFormatFunctionSetsItsColourFaceAndBoldness) {
  RegisterLogView(&log.doc);
  RegisterListingView(&listing.doc);
  RegisterTerminalView(&terminal.doc);
  for (const FormatFunction& f : kFormatFunctions) {
    OutputView& view = f.role == Role::Log       ? log.view
                       : f.role == Role::Listing ? listing.view
                                                 : terminal.view;
    const char* face = f.role == Role::Terminal ? "Times New Roman" : "Courier New";
    // 7 must give the same bold effect as 1. The 0 of a row also has to switch off the bold that
    // the 7 of the row before left in the same view.
    for (std::uint32_t bold : {0u, 1u, 7u}) {
      ASSERT_EQ(f.setColor(bold), 1u) << f.name;
      const CharFormat format = view.GetSelectionCharFormat();
      EXPECT_EQ(format.crTextColor, f.color) << f.name;
      EXPECT_EQ(format.dwEffects & platform::kEffectBold, bold ? 1u : 0u) << f.name << bold;
      EXPECT_EQ(format.szFaceName, face) << f.name;
      EXPECT_EQ(format.yHeight, 200) << f.name;
      EXPECT_EQ(format.dwMask & 0xE0000001u, 0xE0000001u) << f.name;
    }
  }
}

TEST_F(OutputWindowsTest, RegisteringTheTerminalSelectsPlainBlue) {
  RegisterTerminalView(&terminal.doc);
  const CharFormat format = terminal.view.GetSelectionCharFormat();
  EXPECT_EQ(format.crTextColor, kBlue);
  EXPECT_EQ(format.dwEffects & platform::kEffectBold, 0u);
  EXPECT_EQ(format.szFaceName, "Times New Roman");
}

// --- Appending to the log

TEST_F(OutputWindowsTest, LogFunctionsAppendInTheirColours) {
  // Each call brings its own format: LogText bold black, LogInfo plain blue, LogError bold red.
  // The plain run in the middle shows that bold does not carry over.
  RegisterLogView(&log.doc);
  LogText("Assembly successful\n");
  LogInfo("Board found on COM1\n");
  LogError("Error\n");
  const std::vector<TextRun> expected = {
      {"Assembly successful\n", kBlack, true},
      {"Board found on COM1\n", kBlue, false},
      {"Error\n", kRed, true},
  };
  EXPECT_EQ(LogRuns(), expected);
  EXPECT_EQ(log.view.GetText(), "Assembly successful\nBoard found on COM1\nError\n");

  // The document itself holds the colours and weights a window will show.
  struct Shown {
    QString text;
    QColor color;
    bool bold;
  };
  const Shown shown[] = {{"Assembly successful", QColor(0, 0, 0), true},
                         {"Board found on COM1", QColor(0, 0, 255), false},
                         {"Error", QColor(255, 0, 0), true}};
  // A block is one line without its newline. Comparing its first fragment with the whole line also
  // proves that the line has a single format, since Qt splits fragments where the format changes.
  QTextBlock block = log.view.TextDocument()->begin();
  for (const Shown& line : shown) {
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.text(), line.text);
    const QTextFragment fragment = block.begin().fragment();
    EXPECT_EQ(fragment.text(), line.text);
    EXPECT_EQ(fragment.charFormat().foreground().color(), line.color) << line.text.toStdString();
    EXPECT_EQ(fragment.charFormat().fontWeight() > QFont::Medium, line.bold);
    block = block.next();
  }
}

// The switch is 1 after a reset, and 2 counts as on just as 1 does. While it is 0 the text is
// dropped, not held back, so the hidden line does not turn up later.
TEST_F(OutputWindowsTest, LogInfoWritesOnlyWhileLinkTrafficIsShown) {
  EXPECT_EQ(GetShowLinkTraffic(), 1u);
  RegisterLogView(&log.doc);
  SetShowLinkTraffic(0);
  EXPECT_EQ(GetShowLinkTraffic(), 0u);
  LogInfo("hidden\n");
  EXPECT_EQ(log.view.GetText(), "");
  SetShowLinkTraffic(2);
  LogInfo("shown\n");
  EXPECT_EQ(log.view.GetText(), "shown\n");
}

// An append ignores the selection it finds. Otherwise the write after SetSel(3, 8) would replace
// part of the first line, and the one after SetSel(0, 0) would land at the top.
TEST_F(OutputWindowsTest, TextGoesToTheEndWhereverTheCaretIs) {
  RegisterLogView(&log.doc);
  LogText("first line\nsecond line\n");
  log.view.SetSel(3, 8);  // the user selected part of the first line
  LogError("x\n");
  log.view.SetSel(0, 0);
  LogText("last");
  EXPECT_EQ(log.view.GetText(), "first line\nsecond line\nx\nlast");
  long start = -1, end = -1;
  log.view.GetSel(start, end);
  // The caret ends behind the new text, at 11 + 12 + 2 + 4 = 29, each newline counting as one
  // character.
  EXPECT_EQ(start, log.view.GetTextLength());
  EXPECT_EQ(end, start);
}

TEST_F(OutputWindowsTest, LogCaretToEndPutsAnEmptySelectionAtTheEnd) {
  EXPECT_EQ(LogCaretToEnd(), 0u);
  RegisterLogView(&log.doc);
  LogText("abc\ndef");
  log.view.SetSel(1, 2);
  EXPECT_EQ(LogCaretToEnd(), 1u);
  long start = -1, end = -1;
  log.view.GetSel(start, end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 7);
}

TEST_F(OutputWindowsTest, WithoutALogWindowNothingIsWritten) {
  LogText("a");
  LogInfo("b");
  LogError("c");
  DumpHistory(200);
  EXPECT_EQ(log.view.GetText(), "");
  RegisterListingView(&listing.doc);
  LogText("a");
  EXPECT_EQ(listing.view.GetText(), "");
}

TEST_F(OutputWindowsTest, AppendingStopsOnceTheLogUnregisters) {
  RegisterLogView(&log.doc);
  LogText("kept\n");
  UnregisterLogView(&log.doc);
  LogText("lost\n");
  EXPECT_EQ(log.view.GetText(), "kept\n");
}

// --- Instruction history

std::string TraceLine(int number) {
  char line[32];
  std::snprintf(line, sizeof line, "0x%04X line %d\n", number, number);
  return line;
}

// The ring has its 200 slots from the reset on and belongs to the engine state, so storing needs
// no window; only the dump does.
TEST_F(OutputWindowsTest, HistoryExistsBeforeAnyLogWindow) {
  EXPECT_EQ(Engine().logAndHistory.instructionHistory.size(), 200u);
  AddHistoryLine(TraceLine(1));  // no log window yet: stored all the same
  RegisterLogView(&log.doc);
  DumpHistory(1);
  EXPECT_EQ(log.view.GetText(), TraceLine(1));
}

TEST_F(OutputWindowsTest, The201stLineOverwritesTheFirst) {
  RegisterLogView(&log.doc);
  for (int i = 1; i <= 201; ++i) AddHistoryLine(TraceLine(i));
  EXPECT_EQ(Engine().logAndHistory.historyIndex, 1u);
  DumpHistory(200);
  std::string expected;
  for (int i = 2; i <= 201; ++i) expected += TraceLine(i);
  EXPECT_EQ(log.view.GetText(), expected);
}

TEST_F(OutputWindowsTest, DumpShowsTheLastLinesOldestFirstAcrossTheWrap) {
  RegisterLogView(&log.doc);
  for (int i = 1; i <= 203; ++i) AddHistoryLine(TraceLine(i));
  DumpHistory(5);
  EXPECT_EQ(log.view.GetText(),
            TraceLine(199) + TraceLine(200) + TraceLine(201) + TraceLine(202) + TraceLine(203));
}

// The colour is chosen line by line during the dump: the lines that begin with 0x come out purple,
// the register line black.
TEST_F(OutputWindowsTest, DumpColoursTraceLinesPurpleAndOtherLinesBlack) {
  RegisterLogView(&log.doc);
  AddHistoryLine("0x0800 ldaa #$12\n");
  AddHistoryLine("A=$12 B=$00\n");
  AddHistoryLine("");  // skipped
  AddHistoryLine("0x0802 staa $0000\n");
  LogCaretToEnd();
  // Four slots are asked for and three lines appear, because the empty slot counts toward the four
  // but writes nothing.
  DumpHistory(4);
  const std::vector<TextRun> expected = {
      {"0x0800 ldaa #$12\n", kPurple, false},
      {"A=$12 B=$00\n", kBlack, false},
      {"0x0802 staa $0000\n", kPurple, false},
  };
  EXPECT_EQ(LogRuns(), expected);
}

// Unlike the appending functions, a dump writes at the caret as it stands. A caller that wants the
// history at the end has to call LogCaretToEnd first.
TEST_F(OutputWindowsTest, DumpInsertsAtTheLogCaret) {
  RegisterLogView(&log.doc);
  LogText("after\n");
  AddHistoryLine("0x0800 nop\n");
  log.view.SetSel(0, 0);
  DumpHistory(1);
  EXPECT_EQ(log.view.GetText(), "0x0800 nop\nafter\n");
}

TEST_F(OutputWindowsTest, DumpRightAfterClearHistoryShowsNothing) {
  RegisterLogView(&log.doc);
  for (int i = 1; i <= 10; ++i) AddHistoryLine(TraceLine(i));
  ClearHistory();
  EXPECT_EQ(Engine().logAndHistory.historyIndex, 0u);
  // Counted back from index 0, five slots are 195 to 199, which were never written. Only the dump
  // of 200 reaches slots 0 to 9 and so shows that the texts were erased, not just the index reset.
  DumpHistory(5);
  DumpHistory(200);
  EXPECT_EQ(log.view.GetText(), "");
}

TEST_F(OutputWindowsTest, DumpCountIsClampedToTheRing) {
  struct Case {
    long count;
    int firstShown;  // of lines 1..250
  };
  const Case cases[] = {{0, 250}, {-7, 250}, {1, 250}, {200, 51}, {201, 51}, {100000, 51}};
  for (const Case& c : cases) {
    ResetEngineState();
    OutputDocument fresh;
    RegisterLogView(&fresh.doc);
    for (int i = 1; i <= 250; ++i) AddHistoryLine(TraceLine(i));
    DumpHistory(c.count);
    std::string expected;
    for (int i = c.firstShown; i <= 250; ++i) expected += TraceLine(i);
    EXPECT_EQ(fresh.view.GetText(), expected) << c.count;
  }
}

TEST_F(OutputWindowsTest, RegisteringTheLogAgainKeepsTheHistory) {
  RegisterLogView(&log.doc);
  AddHistoryLine("0x0800 nop\n");
  RegisterLogView(&log.doc);
  UnregisterLogView(&log.doc);
  RegisterLogView(&log.doc);
  DumpHistory(1);
  EXPECT_EQ(log.view.GetText(), "0x0800 nop\n");
}

// A record of two values shown as "P=<first> Q=<second>" plus the context's text.
void FormatTwoValues(const HistoryRecord& record, std::string& out) {
  char text[64];
  // The context carries no type of its own, so the cast must name the string type that TwoValues
  // stored. The pointer is used unchecked, so the context must not be null.
  std::snprintf(text, sizeof text, "P=%u Q=%u %s\n", record.values[0], record.values[1],
                static_cast<const std::string*>(record.context.get())->c_str());
  out += text;
}

// The record holds the raw numbers and shares ownership of the text; nothing is formatted yet.
// count is set to the number of values filled in.
HistoryRecord TwoValues(std::uint32_t p, std::uint32_t q, std::shared_ptr<const std::string> tag) {
  HistoryRecord record;
  record.format = FormatTwoValues;
  record.context = std::move(tag);
  record.values[0] = p;
  record.values[1] = q;
  record.count = 2;
  return record;
}

// Records and text lines share one ring and keep the order in which they were added. A record's
// text is coloured by the same rule as a line, so "P=18" comes out black.
TEST_F(OutputWindowsTest, RecordsAreFormattedWhenDumpedAmongTextLines) {
  RegisterLogView(&log.doc);
  auto tag = std::make_shared<const std::string>("tag");
  AddHistoryLine("0x0800 ldaa #$12\n");
  AddHistoryRecord(TwoValues(18, 0, tag));
  AddHistoryLine("0x0802 inca\n");
  AddHistoryRecord(TwoValues(19, 7, tag));
  LogCaretToEnd();
  DumpHistory(4);
  const std::vector<TextRun> expected = {
      {"0x0800 ldaa #$12\n", kPurple, false},
      {"P=18 Q=0 tag\n", kBlack, false},
      {"0x0802 inca\n", kPurple, false},
      {"P=19 Q=7 tag\n", kBlack, false},
  };
  EXPECT_EQ(LogRuns(), expected);
  // Distances count back from the newest entry, so 1 is the last record and 2 the line before it.
  EXPECT_EQ(HistoryLineText(1), "P=19 Q=7 tag\n");
  EXPECT_EQ(HistoryLineText(2), "0x0802 inca\n");
}

TEST_F(OutputWindowsTest, SlotsTakeTheLatestOfRecordAndLine) {
  RegisterLogView(&log.doc);
  auto tag = std::make_shared<const std::string>("t");
  for (int i = 1; i <= 200; ++i) AddHistoryRecord(TwoValues(i, i, tag));
  // The ring wraps: text lines replace the oldest records, and records replace text lines.
  for (int i = 1; i <= 3; ++i) AddHistoryLine(TraceLine(i));
  // Goes once round the ring, from slot 3 to slot 2, so the record added next lands in slot 3,
  // over a text line.
  for (int i = 1; i <= 200; ++i) AddHistoryLine(TraceLine(i));
  AddHistoryRecord(TwoValues(5, 6, tag));
  DumpHistory(3);
  EXPECT_EQ(log.view.GetText(), TraceLine(199) + TraceLine(200) + "P=5 Q=6 t\n");
  // A record has to empty the text of the slot it takes. After 404 entries historyIndex is 4, so
  // (4 + 200 - 1) % 200 gives slot 3. Adding 200 first keeps an unsigned index of 0 from going
  // below zero.
  EXPECT_EQ(Engine().logAndHistory.instructionHistory
                [(Engine().logAndHistory.historyIndex + kHistoryLines - 1) % kHistoryLines],
            "");
}

TEST_F(OutputWindowsTest, ClearHistoryDropsRecordsAndTheirContext) {
  RegisterLogView(&log.doc);
  auto tag = std::make_shared<const std::string>("t");
  AddHistoryRecord(TwoValues(1, 2, tag));
  // One owner is the local variable, the other the record in the ring; the temporary passed in is
  // gone.
  EXPECT_EQ(tag.use_count(), 2);
  ClearHistory();
  EXPECT_EQ(tag.use_count(), 1);
  DumpHistory(200);
  EXPECT_EQ(log.view.GetText(), "");
}

TEST_F(OutputWindowsTest, HistoryLineTextOutsideTheRingIsEmpty) {
  AddHistoryLine("0x0800 nop\n");
  // The newest line has distance 1. With one line stored, 2 and 200 name slots never written. 201
  // must be rejected and not wrapped, because modulo 200 it would name the newest line again.
  for (std::size_t back : {std::size_t{0}, std::size_t{2}, kHistoryLines, kHistoryLines + 1})
    EXPECT_EQ(HistoryLineText(back), "") << back;
  EXPECT_EQ(HistoryLineText(1), "0x0800 nop\n");
}

// --- Listing markers

TEST_F(OutputWindowsTest, ListingMarkersSearchTheWholeTextForTheirCharacter) {
  RegisterListingView(&listing.doc);
  struct Case {
    const char* name;
    const FindTextRecord& record;
    const char* text;
  };
  const Case cases[] = {{"PC", GetPcMarkerFind(), "\xC2\xBB"},
                        {"run to cursor", GetRunToCursorMarkerFind(), "\xC2\xA7"},
                        {"breakpoint", GetBreakpointMarkerFind(), "\xC2\xAB"}};
  for (const Case& c : cases) {
    // An end of -1 means the end of the text, so the range does not depend on the listing's
    // length.
    EXPECT_EQ(c.record.cpMin, 0) << c.name;
    EXPECT_EQ(c.record.cpMax, -1) << c.name;
    EXPECT_EQ(c.record.text, c.text) << c.name;
  }
}

TEST_F(OutputWindowsTest, MarkerFormatIsRedCourierTenPoint) {
  RegisterListingView(&listing.doc);
  const CharFormat& format = GetMarkerCharFormat();
  EXPECT_EQ(format.cbSize, 60u);
  EXPECT_EQ(format.dwMask, 0xF000001Fu);
  // The mask includes the bold bit while no effect is set, so applying this format also switches
  // bold off.
  EXPECT_EQ(format.dwEffects, 0u);
  EXPECT_EQ(format.yHeight, 200);
  EXPECT_EQ(format.yOffset, 0);
  EXPECT_EQ(format.crTextColor, kRed);
  EXPECT_EQ(format.bCharSet, 1);
  EXPECT_EQ(format.bPitchAndFamily, 0);
  EXPECT_EQ(format.szFaceName, "Courier New");
}

// --- Editor colours

struct EditorClassCase {
  EditorTextClass textClass;
  const char* colorKey;
  const char* effectsKey;
  platform::ColorRef color;
  std::uint32_t effects;
  CharFormat (*get)();
  void (*set)(CharFormat);
};

// The order must follow kEditorColorTable, because the next test compares both arrays by index; a
// new class needs a row in each at the same position. An effects value of 1 is bold, the default
// of the three illegal classes.
const EditorClassCase kEditorClasses[] = {
    {EditorTextClass::Normal, "Normal text color", "Normal text effects", kBlack, 0,
     GetNormalTextFormat, SetNormalTextFormat},
    {EditorTextClass::Comment, "Comment text color", "Comment text effects", kGreen, 0,
     GetCommentTextFormat, SetCommentTextFormat},
    {EditorTextClass::Label, "Label text color", "Label text effects", kPurple, 0,
     GetLabelTextFormat, SetLabelTextFormat},
    {EditorTextClass::Number, "Number text color", "Number text effects", kNavy, 0,
     GetNumberTextFormat, SetNumberTextFormat},
    {EditorTextClass::IllegalNumber, "Illegal Number text color", "Illegal Number text effects",
     kRed, 1, GetIllegalNumberTextFormat, SetIllegalNumberTextFormat},
    {EditorTextClass::PseudoOp, "PseudoOp text color", "PseudoOp text effects", kGrey, 0,
     GetPseudoOpTextFormat, SetPseudoOpTextFormat},
    {EditorTextClass::Opcode, "Opcode text color", "Opcode text effects", kBlue, 0,
     GetOpcodeTextFormat, SetOpcodeTextFormat},
    {EditorTextClass::IllegalOpcode, "Illegal Opcode text color", "Illegal Opcode text effects",
     kRed, 1, GetIllegalOpcodeTextFormat, SetIllegalOpcodeTextFormat},
    {EditorTextClass::String, "String text color", "String text effects", kMaroon, 0,
     GetStringTextFormat, SetStringTextFormat},
    {EditorTextClass::IllegalString, "Illegal String text color", "Illegal String text effects",
     kMaroon, 1, GetIllegalStringTextFormat, SetIllegalStringTextFormat},
};

TEST_F(OutputWindowsTest, TheTenEditorColoursHaveTheirDefaultsAndProfileKeys) {
  EXPECT_STREQ(kEditorColorsSection, "Editor colors and effects");
  // Ends the test when the lengths differ, so the loop cannot run past the end of a shorter table.
  ASSERT_EQ(std::size(kEditorColorTable), std::size(kEditorClasses));
  for (std::size_t i = 0; i < std::size(kEditorClasses); ++i) {
    const EditorClassCase& c = kEditorClasses[i];
    const EditorColorEntry& entry = kEditorColorTable[i];
    EXPECT_EQ(entry.textClass, c.textClass) << c.colorKey;
    EXPECT_STREQ(entry.colorKey, c.colorKey);
    EXPECT_STREQ(entry.effectsKey, c.effectsKey);

    const CharFormat format = c.get();
    EXPECT_EQ(format, GetEditorTextFormat(c.textClass)) << c.colorKey;
    EXPECT_EQ(format.cbSize, 60u) << c.colorKey;
    EXPECT_EQ(format.dwMask, 0x4000000Bu) << c.colorKey;
    EXPECT_EQ(format.dwEffects, c.effects) << c.colorKey;
    EXPECT_EQ(format.crTextColor, c.color) << c.colorKey;
    EXPECT_EQ(format.yHeight, 200) << c.colorKey;
    EXPECT_EQ(format.yOffset, 0) << c.colorKey;
    EXPECT_EQ(format.bCharSet, 1) << c.colorKey;
    EXPECT_EQ(format.bPitchAndFamily, 0) << c.colorKey;
    EXPECT_EQ(format.szFaceName, "Courier New") << c.colorKey;
  }
}

// Whole records are compared. The string record equals the other two once its maroon is replaced
// by red, so no other field can differ.
TEST_F(OutputWindowsTest, IllegalClassesDifferOnlyInColour) {
  CharFormat number = GetIllegalNumberTextFormat();
  CharFormat opcode = GetIllegalOpcodeTextFormat();
  CharFormat string = GetIllegalStringTextFormat();
  for (const CharFormat* f : {&number, &opcode, &string}) {
    EXPECT_EQ(f->dwEffects & platform::kEffectBold, platform::kEffectBold);
  }
  EXPECT_EQ(number, opcode);
  EXPECT_EQ(number.crTextColor, kRed);
  EXPECT_EQ(string.crTextColor, kMaroon);
  string.crTextColor = kRed;
  EXPECT_EQ(string, number);
}

TEST_F(OutputWindowsTest, EachSetterReplacesOnlyItsOwnRecord) {
  for (const EditorClassCase& c : kEditorClasses) {
    // Puts back the class changed in the pass before, so exactly one record differs from its
    // default.
    SetDefaultEditorColors();
    CharFormat changed = c.get();
    changed.crTextColor = 0x123456;
    changed.dwEffects = platform::kEffectItalic | platform::kEffectStrikeout;
    changed.szFaceName = "Arial";
    c.set(changed);
    for (const EditorClassCase& other : kEditorClasses) {
      // Both loops run by reference over the same array, so equal addresses mean the same row.
      const CharFormat expected = &other == &c ? changed : DefaultEditorTextFormat(other.textClass);
      EXPECT_EQ(other.get(), expected) << c.colorKey << " / " << other.colorKey;
    }
  }
}

TEST_F(OutputWindowsTest, SetDefaultEditorColorsRestoresEveryRecord) {
  for (const EditorClassCase& c : kEditorClasses) {
    CharFormat changed = c.get();
    changed.crTextColor = 0xABCDEF;
    SetEditorTextFormat(c.textClass, changed);
  }
  SetDefaultEditorColors();
  for (const EditorClassCase& c : kEditorClasses) {
    EXPECT_EQ(c.get().crTextColor, c.color) << c.colorKey;
  }
}

TEST_F(OutputWindowsTest, EditorColoursReadFromTheProfileWithTheCurrentValuesAsDefaults) {
  platform::IniProfile profile;
  // Section and key names match whatever their case, and values may be decimal or, with 0x,
  // hexadecimal. 255 is 0x0000FF, red.
  profile.Parse(
      "[General Information]\r\n"
      "Murgo Version=137\r\n"
      "[editor COLORS and effects]\r\n"
      "Comment text color=255\r\n"
      "comment text effects=3\r\n"
      "Opcode text color=0x10203\r\n"
      "Label text color=-1\r\n"
      "Number text color=\r\n");
  ReadEditorColors(profile);
  EXPECT_EQ(GetCommentTextFormat().crTextColor, kRed);
  EXPECT_EQ(GetCommentTextFormat().dwEffects, 3u);
  EXPECT_EQ(GetOpcodeTextFormat().crTextColor, 0x010203u);
  EXPECT_EQ(GetLabelTextFormat().crTextColor, 0xFFFFFFu);  // no top byte in a colour
  EXPECT_EQ(GetNumberTextFormat().crTextColor, kNavy);     // empty value: default kept
  EXPECT_EQ(GetIllegalStringTextFormat(), DefaultEditorTextFormat(EditorTextClass::IllegalString));

  // A missing key keeps what the records hold now, not the defaults.
  CharFormat normal = GetNormalTextFormat();
  normal.crTextColor = kTeal;
  SetNormalTextFormat(normal);
  ReadEditorColors(profile);
  EXPECT_EQ(GetNormalTextFormat().crTextColor, kTeal);
}

TEST_F(OutputWindowsTest, EditorColoursWrittenToTheProfileReadBackUnchanged) {
  CharFormat string = GetStringTextFormat();
  // The top byte is zero because reading a colour drops it, and the value has to come back
  // unchanged.
  string.crTextColor = 0x00A0B0C0;
  string.dwEffects = platform::kEffectBold | platform::kEffectItalic;
  SetStringTextFormat(string);
  platform::IniProfile profile;
  WriteEditorColors(profile);
  const std::string text = profile.ToText();
  for (const EditorClassCase& c : kEditorClasses) {
    EXPECT_NE(text.find(std::string(c.colorKey) + "="), std::string::npos) << c.colorKey;
    EXPECT_NE(text.find(std::string(c.effectsKey) + "="), std::string::npos) << c.effectsKey;
  }
  EXPECT_NE(text.find("[Editor colors and effects]"), std::string::npos);
  EXPECT_NE(text.find("Illegal Number text color=255\r\n"), std::string::npos);
  EXPECT_NE(text.find("Illegal Number text effects=1\r\n"), std::string::npos);
  // Values are written in decimal: purple is 0x800080, which is 128 * 65536 + 128 = 8388736.
  EXPECT_NE(text.find("Label text color=8388736\r\n"), std::string::npos);

  // Brings the defaults back, so the changed string record can only come from the text read next.
  ResetEngineState();
  platform::IniProfile reread;
  reread.Parse(text);
  ReadEditorColors(reread);
  EXPECT_EQ(GetStringTextFormat(), string);
  for (const EditorClassCase& c : kEditorClasses) {
    if (c.textClass != EditorTextClass::String) {
      EXPECT_EQ(c.get(), DefaultEditorTextFormat(c.textClass)) << c.colorKey;
    }
  }
}

}  // namespace

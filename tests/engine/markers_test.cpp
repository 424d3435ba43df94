/*
 * Checks the markers that the engine inserts into the listing text for the program counter,
 * breakpoints and the run-to-cursor target, and the recolouring of executed lines. Each fixture
 * test loads a small listing into a text window and registers it; the engine calls then find a
 * line by its address or by the caret and insert or remove one character there. The tests read the
 * window back and compare it with the loaded lines. The breakpoint list and the run-to-cursor
 * address live in the engine state, so they also work with no listing registered.
 */
#include "engine/markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/char_format.h"
#include "tests/engine/support/step_machine.h"

namespace {

constexpr char kPc[] = "\u00BB";
constexpr char kBreak[] = "\u00AB";
constexpr char kCursor[] = "\u00A7";

// Listed in the order in which an executed line passes through them, from black on to grey.
constexpr platform::ColorRef kPurple = platform::MakeColorRef(128, 0, 128);
constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 255);
constexpr platform::ColorRef kTeal = platform::MakeColorRef(0, 128, 128);
constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 128, 0);
constexpr platform::ColorRef kOlive = platform::MakeColorRef(128, 128, 0);
constexpr platform::ColorRef kLime = platform::MakeColorRef(0, 255, 0);
constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kGrey = platform::MakeColorRef(128, 128, 128);

// A listing line as the assembler writes it: the 22-character address-and-code column, then
// the source text.
std::string Line(std::string column, const std::string& source) {
  // Pads a short column with blanks and would cut a longer one, so the source text starts at index
  // 22, the label column given in SetUp.
  column.resize(22, ' ');
  return column + source;
}

enum ListingLine {
  // Each value is the index of its line in kListing, so both must change together.
  kComment,
  kLabelAlone,
  kLoadLine,
  kStoreLine,
  kNopLine,
  kLowerCaseLine,
  kNumberedLine,
  kValueLine,
};

// Address $0800 stands twice, first with a label alone and then with code, and only the line with
// code may take a marker.
const std::vector<std::string> kListing = {
    Line("", "; test program"),
    Line("$0800", "start"),
    Line("$0800 8612", "       ldaa #$12"),
    Line("$0802 7A0900", "loop   staa $0900"),
    Line("$0805 A7", "       nop"),
    Line("$0a00 01", "lower  err"),
    Line("$0900:", "       numbered"),
    Line("$0806 <", "value line"),
};

class MarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    steptest::SetUpCpu12Machine();
    // The $ is at index 0, so the four address digits fill columns 1 to 4 and the code starts at
    // column 6.
    SetListingAddressColumn(1);
    SetListingLabelColumn(22);
    window_ = std::make_unique<steptest::TextWindow>();
    RegisterListingView(&window_->Doc());
    std::string text;
    for (const std::string& line : kListing) text += line + "\n";
    // Drops the last newline, which would add an empty line after the listing.
    text.pop_back();
    View().ReplaceSel(text, false);
  }
  // Null vacates the role whoever holds it. This runs before the fixture's members are destroyed,
  // so the engine keeps no pointer to a document that is gone.
  void TearDown() override { UnregisterListingView(nullptr); }

  platform::RichEditView& View() { return window_->View(); }
  std::string ListingLineText(int line) { return View().GetLine(line); }
  void CaretOnLine(int line) {
    const long at = View().LineIndex(line) + 3;
    View().SetSel(at, at);
  }
  // The colour of a character near the end of the line (never a marker).
  platform::ColorRef LineColor(int line) {
    // Uses the length without a marker; on a line with one marker this is the last character but
    // one. The call moves the selection, so a test that needs the caret has to place it
    // afterwards.
    const long last = View().LineIndex(line) + static_cast<long>(kListing[line].size()) - 1;
    View().SetSel(last, last + 1);
    return View().GetSelectionCharFormat().crTextColor;
  }
  int Count(const std::string& marker) {
    const std::string text = View().GetText();
    int count = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + 1)) {
      ++count;
    }
    return count;
  }
  // The line with a marker inserted at column 6.
  static std::string Marked(int line, const char* marker) {
    return kListing[line].substr(0, 6) + marker + kListing[line].substr(6);
  }

  std::unique_ptr<steptest::TextWindow> window_;
};

// --- PC marker --------------------------------------------------------------------------------

TEST_F(MarkersTest, PcMarkerGoesOnTheFirstCodeLineOfPc) {
  SetRegPC(0x0800);
  MarkPcInListing(0);
  EXPECT_EQ(ListingLineText(kLabelAlone), kListing[kLabelAlone]);
  EXPECT_EQ(ListingLineText(kLoadLine), Marked(kLoadLine, kPc));
  EXPECT_EQ(Count(kPc), 1);
}

TEST_F(MarkersTest, PcMarkerMovesWithPc) {
  SetRegPC(0x0800);
  MarkPcInListing(0);
  SetRegPC(0x0802);
  MarkPcInListing(0);
  // The old marker is taken out as a character, so the line is back to its loaded text.
  EXPECT_EQ(ListingLineText(kLoadLine), kListing[kLoadLine]);
  EXPECT_EQ(ListingLineText(kStoreLine), Marked(kStoreLine, kPc));
  EXPECT_EQ(Count(kPc), 1);
}

TEST_F(MarkersTest, NonAsciiTextBeforeTheLineDoesNotShiftTheMarker) {
  View().SetSel(0, static_cast<long>(kListing[kComment].size()));
  // The three special characters take 2 + 3 + 4 = 9 bytes in UTF-8 but 1 + 1 + 2 = 4 units in
  // UTF-16, so a byte offset must not be used as a text position.
  View().ReplaceSel(Line("", "; pr\u00FCfe \u20AC \U0001F600"), false);
  SetRegPC(0x0800);
  MarkPcInListing(0);
  EXPECT_EQ(ListingLineText(kLoadLine), Marked(kLoadLine, kPc));
}

TEST_F(MarkersTest, CodeLineRules) {
  struct Case {
    std::uint32_t pc;
    int markedLine;  // -1: no line shows the marker
  };
  const Case cases[] = {
      {0x0A00, kLowerCaseLine},  // lower-case digits count as upper case
      {0x0900, kNumberedLine},   // ":" behind the address, then a blank
      {0x0806, -1},              // "<" at column A + 5 never carries code
      {0x1234, -1},              // no line of that address
  };
  for (const Case& c : cases) {
    SetRegPC(c.pc);
    MarkPcInListing(0);
    // The cases share one window, so a count of 0 also shows that the marker of the case before is
    // removed when no new line is found.
    EXPECT_EQ(Count(kPc), c.markedLine < 0 ? 0 : 1) << std::hex << c.pc;
    if (c.markedLine >= 0) {
      EXPECT_EQ(ListingLineText(c.markedLine), Marked(c.markedLine, kPc)) << std::hex << c.pc;
    }
  }
}

TEST_F(MarkersTest, PcMarkerIsRedCourierNew) {
  SetRegPC(0x0805);
  MarkPcInListing(0);
  const long at = View().LineIndex(kNopLine) + 6;
  View().SetSel(at, at + 1);
  const platform::CharFormat format = View().GetSelectionCharFormat();
  EXPECT_EQ(format.crTextColor, kRed);
  EXPECT_EQ(format.szFaceName, "Courier New");
  EXPECT_EQ(format.yHeight, 200);
}

TEST_F(MarkersTest, ExecutedLineRunsThroughTheColourCycleOncePerExecution) {
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  SetRegPC(0x0805);
  MarkPcInListing(1);  // first mark: no line left, no colour change
  EXPECT_EQ(LineColor(kNopLine), kColorBlack);
  const platform::ColorRef expected[] = {kPurple, kBlue, kTeal, kGreen, kOlive,
                                         kLime,   kRed,  kGrey, kGrey};
  for (platform::ColorRef color : expected) {
    // PC stays the same, yet each call takes the marker off and sets it again, and the line it
    // left moves on by one colour. Grey is the end and stays.
    MarkPcInListing(1);
    EXPECT_EQ(LineColor(kNopLine), color);
  }
  EXPECT_EQ(LineColor(kStoreLine), kColorBlack);  // only the line the marker left
  EXPECT_EQ(ListingLineText(kNopLine), Marked(kNopLine, kPc));
}

TEST_F(MarkersTest, NoRecolouringWithoutTheOptionsOrTheRequest) {
  struct Case {
    std::uint32_t followPc, colorByCount, recolour;
  };
  // Each case turns off one of the three conditions. Marking twice is needed because the first
  // mark may have no line to leave.
  for (Case c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{1, 1, 0}}) {
    SetFollowPc(c.followPc);
    SetColorByExecutionCount(c.colorByCount);
    SetRegPC(0x0805);
    MarkPcInListing(c.recolour);
    MarkPcInListing(c.recolour);
    EXPECT_EQ(LineColor(kNopLine), kColorBlack);
  }
}

TEST(NextExecutionColorTest, Cycle) {
  EXPECT_EQ(NextExecutionColor(kColorBlack), kPurple);
  EXPECT_EQ(NextExecutionColor(kPurple), kBlue);
  EXPECT_EQ(NextExecutionColor(kBlue), kTeal);
  EXPECT_EQ(NextExecutionColor(kTeal), kGreen);
  EXPECT_EQ(NextExecutionColor(kGreen), kOlive);
  EXPECT_EQ(NextExecutionColor(kOlive), kLime);
  EXPECT_EQ(NextExecutionColor(kLime), kRed);
  EXPECT_EQ(NextExecutionColor(kRed), kGrey);
  EXPECT_EQ(NextExecutionColor(kGrey), kGrey);
  EXPECT_EQ(NextExecutionColor(0x123456), 0x123456u);
}

// --- Breakpoints ------------------------------------------------------------------------------

TEST_F(MarkersTest, BreakpointMarksItsCodeLineAndJoinsTheList) {
  AddBreakpoint(0x0800);
  EXPECT_EQ(ListingLineText(kLabelAlone), kListing[kLabelAlone]);
  EXPECT_EQ(ListingLineText(kLoadLine), Marked(kLoadLine, kBreak));
  // A second call for the same address adds neither a marker nor an entry.
  AddBreakpoint(0x0800);
  EXPECT_EQ(Count(kBreak), 1);
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0x0800}));
}

TEST_F(MarkersTest, BreakpointWithoutAListingLineIsStillABreakpoint) {
  AddBreakpoint(0x0F00);
  AddBreakpoint(0x0805);
  EXPECT_EQ(Count(kBreak), 1);
  // The list is in ascending order, not in order of adding, and holds 0x0F00 although no line
  // shows it.
  EXPECT_EQ(GetBreakpointList(), (std::vector<std::uint32_t>{0x0805, 0x0F00}));
  EXPECT_EQ(IsBreakpoint(0x0F00), 1u);
}

TEST_F(MarkersTest, ClearBreakpointsRemovesEveryMarkerAndEntry) {
  AddBreakpoint(0x0800);
  AddBreakpoint(0x0802);
  AddBreakpoint(0x0805);
  ClearBreakpoints();
  EXPECT_EQ(Count(kBreak), 0);
  EXPECT_TRUE(GetBreakpointList().empty());
  for (int line = 0; line < static_cast<int>(kListing.size()); ++line) {
    EXPECT_EQ(ListingLineText(line), kListing[line]);
  }
}

TEST_F(MarkersTest, BreakAtCursorTogglesFromTheCaretLine) {
  CaretOnLine(kStoreLine);
  std::uint32_t address = 0;
  EXPECT_EQ(GetCursorLineAddress(address), "loop");
  EXPECT_EQ(address, 0x0802u);
  AddBreakpoint(address);
  EXPECT_EQ(ListingLineText(kStoreLine), Marked(kStoreLine, kBreak));
  EXPECT_EQ(IsBreakpoint(0x0802), 1u);

  // The marker moved the label one column right; it is still found.
  SetRegPC(0x0802);
  MarkPcInListing(0);
  CaretOnLine(kStoreLine);
  address = 0;
  EXPECT_EQ(GetCursorLineAddress(address), "loop");
  EXPECT_EQ(address, 0x0802u);

  ClearBreakpoints();
  EXPECT_EQ(IsBreakpoint(0x0802), 0u);
  EXPECT_EQ(Count(kBreak), 0);
}

// Without a label the address text is returned instead. Without an address the result is empty and
// the argument keeps its value, which 0xDEAD makes visible.
TEST_F(MarkersTest, CursorLineAddressWithoutALabel) {
  struct Case {
    int line;
    std::string text;
    std::uint32_t address;
  };
  const Case cases[] = {
      {kNopLine, "$0805", 0x0805},
      {kLowerCaseLine, "lower", 0x0A00},
      {kLabelAlone, "start", 0x0800},
      {kComment, "", 0xDEAD},  // no address: not written
  };
  for (const Case& c : cases) {
    CaretOnLine(c.line);
    std::uint32_t address = 0xDEAD;
    EXPECT_EQ(GetCursorLineAddress(address), c.text) << c.line;
    EXPECT_EQ(address, c.address) << c.line;
  }
}

TEST_F(MarkersTest, CursorLineAddressKeepsLowerCaseDigitsAsTheyStand) {
  View().SetSel(0, -1);
  View().ReplaceSel(Line("$0a0f 01", ""), false);
  CaretOnLine(0);
  std::uint32_t address = 0;
  // The text is returned as written, while the number is parsed whatever the case of its digits.
  EXPECT_EQ(GetCursorLineAddress(address), "$0a0f");
  EXPECT_EQ(address, 0x0A0Fu);
}

// --- Run to cursor ----------------------------------------------------------------------------

TEST_F(MarkersTest, RunToCursorMarksTheCaretLine) {
  CaretOnLine(kNopLine);
  EXPECT_EQ(SetRunToCursor(), 1u);
  EXPECT_EQ(GetRunToCursorAddress(), 0x0805u);
  EXPECT_EQ(ListingLineText(kNopLine), Marked(kNopLine, kCursor));
  ClearRunToCursor();
  EXPECT_EQ(GetRunToCursorAddress(), kNoRunToCursor);
  EXPECT_EQ(Count(kCursor), 0);
}

TEST_F(MarkersTest, RunToCursorOnALineWithoutAddressChangesNothing) {
  CaretOnLine(kComment);
  EXPECT_EQ(SetRunToCursor(), 0u);
  EXPECT_EQ(GetRunToCursorAddress(), kNoRunToCursor);
  EXPECT_EQ(Count(kCursor), 0);
}

TEST_F(MarkersTest, ReachingTheTargetClearsIt) {
  CaretOnLine(kNopLine);
  SetRunToCursor();
  EXPECT_EQ(IsRunToCursorReached(0x0804), 0u);
  EXPECT_EQ(Count(kCursor), 1);
  // Asking has a side effect: a match on the exact address also removes the marker and the target.
  EXPECT_EQ(IsRunToCursorReached(0x0805), 1u);
  EXPECT_EQ(Count(kCursor), 0);
  EXPECT_EQ(GetRunToCursorAddress(), kNoRunToCursor);
}

TEST(RunToCursorNearTest, WithinFourEitherWay) {
  steptest::SetUpCpu12Machine();
  struct Case {
    std::uint32_t target, address, near;
  };
  // The limits are inclusive: 0x1230 and 0x1238 are 4 away from 0x1234 and count, 0x122F and
  // 0x1239 are 5 away and do not.
  const Case cases[] = {{0x1230, 0x1234, 1},
                        {0x1238, 0x1234, 1},
                        {0x122F, 0x1234, 0},
                        {0x1239, 0x1234, 0},
                        {0x1234, 0x1234, 1}};
  for (const Case& c : cases) {
    // Set directly because SetRunToCursor needs the caret of a listing. A hit clears the target,
    // so each case sets it anew.
    Engine().markers.runToCursorAddress = c.target;
    EXPECT_EQ(IsRunToCursorNear(c.address), c.near) << std::hex << c.target;
    EXPECT_EQ(GetRunToCursorAddress(), c.near ? kNoRunToCursor : c.target);
  }
  ClearRunToCursor();
  // Without a target no 16-bit address may count as near. ASSERT stops at the first failure
  // instead of reporting thousands.
  for (std::uint32_t address = 0; address <= 0xFFFF; ++address) {
    ASSERT_EQ(IsRunToCursorNear(address), 0u) << address;
  }
}

// --- Without a listing window -----------------------------------------------------------------

TEST(MarkersWithoutListingTest, OnlyTheListAndTheAddressAreKept) {
  steptest::SetUpCpu12Machine();
  MarkPcInListing(1);
  EXPECT_EQ(SetRunToCursor(), 0u);
  std::uint32_t address = 7;
  EXPECT_EQ(GetCursorLineAddress(address), "");
  EXPECT_EQ(address, 7u);
  AddBreakpoint(0x0800);
  EXPECT_EQ(IsBreakpoint(0x0800), 1u);
  Engine().markers.runToCursorAddress = 0x0800;
  EXPECT_EQ(IsRunToCursorReached(0x0800), 1u);
  ClearBreakpoints();
  EXPECT_EQ(IsBreakpoint(0x0800), 0u);
}

}  // namespace

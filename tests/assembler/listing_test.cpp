/*
 * Checks the text an assembly pass leaves in the listing and log windows, and the document state
 * each pass resets at its start. The fixture pins clock, locale and error limit so that whole
 * strings can be compared. Most tests register text windows as the listing and log, call
 * StartPass2 and FinishPass2 on a source document, then read the windows back. Symbols, views,
 * locale and the colouring flag are shared outside the documents, so tests set them explicitly and
 * unregister their views before the windows go.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <string>

#include "assembler/listing_header.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/symbol_listing.h"
#include "assembler/symbol_table.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "support/assembler_fixture.h"

namespace {

// Day, minute and second are single digits, so the expected text shows which fields are padded: 5
// Mar, but 14:07:09.
const QDateTime kFixedTime(QDate(2024, 3, 5), QTime(14, 7, 9));

// The size test must come first: with a tail longer than the text the subtraction would wrap
// around and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ListingTest : public AssemblerTest {
 protected:
  void SetUp() override {
    AssemblerTest::SetUp();
    // The C locale gives English month names whatever the machine's settings. The default locale
    // belongs to the whole process, so TearDown has to put the system's back.
    QLocale::setDefault(QLocale::c());
    SetListingClock([] { return kFixedTime; });
    SetMaxErrors(5);
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    AssemblerTest::TearDown();
  }
};

// --- The sorted symbol listing.

TEST_F(ListingTest, EntryLayout) {
  // An entry is the name padded to 12 characters, a space, the value as $ and four hex digits, a
  // space and a line break: 20 characters in all.
  EXPECT_EQ(FormatSymbolEntry("abcd", 0xF000), "abcd         $F000 \n");
  EXPECT_EQ(FormatSymbolEntry("FourteenChars!", 0x12), "FourteenChar $0012 \n");
  EXPECT_EQ(FormatSymbolEntry("TwelveChars_", 0xFFFF), "TwelveChars_ $FFFF \n");
  EXPECT_EQ(FormatSymbolEntry("", 1), "             $0001 \n");
  // Multibyte names are cut and padded by characters.
  EXPECT_EQ(FormatSymbolEntry("\xC3\xA9t\xC3\xA9", 1), "\xC3\xA9t\xC3\xA9          $0001 \n");
  // Thirteen two-byte characters take 26 bytes. The cut has to keep twelve characters, which are
  // 24 bytes; counting bytes would keep only six.
  std::string thirteen, twelve;
  for (int k = 0; k < 13; ++k) thirteen += "\xC3\xA9";
  for (int k = 0; k < 12; ++k) twelve += "\xC3\xA9";
  EXPECT_EQ(FormatSymbolEntry(thirteen, 2), twelve + " $0002 \n");
}

TEST_F(ListingTest, SortedByBytesUpperCaseFirstWithEverySymbol) {
  DefineSymbol("Zeta", 1);
  DefineSymbol("alpha", 2);
  DefineSymbol("Beta", 3);
  DefineSymbol("~~~~~~~~~~~~~~~", 4);    // at the old end mark
  DefineSymbol("~~~~~~~~~~~~~~~~", 5);   // after it
  DefineSymbol("\xC3\xA9t\xC3\xA9", 6);  // bytes above 127 sort last
  DefineSymbol("_under", 7);
  // The order follows byte values: B and Z, then underscore ($5F), a ($61), tilde ($7E) and $C3.
  // The names of 15 and 16 tildes are cut to the same twelve, yet both are listed, the shorter
  // first.
  EXPECT_EQ(SortedSymbolListing(),
            "Beta         $0003 \n"
            "Zeta         $0001 \n"
            "_under       $0007 \n"
            "alpha        $0002 \n"
            "~~~~~~~~~~~~ $0004 \n"
            "~~~~~~~~~~~~ $0005 \n"
            "\xC3\xA9t\xC3\xA9          $0006 \n");
}

TEST_F(ListingTest, ListsTheCurrentTable) {
  DefineSymbol("assembled", 1);
  // The colouring pass has a symbol table of its own. Switching back shows the assembly's symbols
  // untouched.
  SetColoringPass(1);
  DefineSymbol("coloured", 2);
  EXPECT_EQ(SortedSymbolListing(), "coloured     $0002 \n");
  SetColoringPass(0);
  EXPECT_EQ(SortedSymbolListing(), "assembled    $0001 \n");
}

TEST_F(ListingTest, ManySymbolsAreAllListedInOrder) {
  // Defining from the highest down makes the order depend on the sort. Adding 1000 gives each
  // number four digits, so byte order is also numeric order.
  for (int k = 999; k >= 0; --k) DefineSymbol("s" + std::to_string(1000 + k), k);
  const std::string listing = SortedSymbolListing();
  EXPECT_EQ(listing.size(), 1000u * 20u);
  EXPECT_EQ(listing.substr(0, 20), "s1000        $0000 \n");
  // The last symbol has the value 999, which is $03E7.
  EXPECT_EQ(listing.substr(listing.size() - 20), "s1999        $03E7 \n");
}

// --- Header, symbol table and verdict.

struct Windows {
  Windows() {
    RegisterListingView(&listing.doc);
    RegisterLogView(&log.doc);
  }
  // The destructor's body runs before the members are destroyed, so both views are unregistered
  // while their documents still exist.
  ~Windows() {
    UnregisterListingView(&listing.doc);
    UnregisterLogView(&log.doc);
  }
  // Both windows start with old text, to show that a pass replaces the listing but appends to the
  // log.
  TextWindow listing{"old listing text\n"};
  TextWindow log{"earlier log line\n"};
};

const std::string kHeader = "Assembled with Murgo - Version 1.37 5 Mar 2024 14:07:09\n";

TEST_F(ListingTest, HeaderTextUsesTheLocaleAndTheClock) {
  EXPECT_EQ(ListingTimeText(), "5 Mar 2024 14:07:09");
  EXPECT_EQ(ListingHeaderText(), kHeader);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The German format has no seconds and a two-digit year, so the text comes from the locale and
  // not from a fixed pattern.
  EXPECT_EQ(ListingTimeText(), "05.03.24 14:07");
  SetListingClock({});
  EXPECT_FALSE(ListingTimeText().empty());
}

TEST_F(ListingTest, StartPass2ClearsTheListingAndWritesTheHeaderToBoth) {
  Windows windows;
  TextWindow source("one\ntwo\nthree");
  // Each field starts with a value that StartPass2 must replace, so a reset left out shows up.
  source.doc.ErrorCount = 7;
  source.doc.AddressErrorsLeft = 0;
  source.doc.LocationCounter = 0x1234;
  source.doc.CycleTotal = 99;
  source.doc.CurrentLine = 5;
  SetColoringPass(1);

  ASSERT_EQ(source.doc.StartPass2(), 1u);
  EXPECT_EQ(source.doc.ErrorCount, 0u);
  EXPECT_EQ(source.doc.AddressErrorsLeft, 10u);
  EXPECT_EQ(source.doc.LocationCounter, 0u);
  EXPECT_EQ(source.doc.CycleTotal, 0u);
  // The last line counts although no line break follows it.
  EXPECT_EQ(source.doc.LineCount, 3u);
  EXPECT_EQ(source.doc.CurrentLine, 0u);
  EXPECT_EQ(IsColoringPass(), 0u);

  EXPECT_EQ(windows.listing.Text(), kHeader);
  EXPECT_EQ(windows.log.Text(), "earlier log line\n" + kHeader);

  // The listing's header is bold black Courier New; the log's is not bold.
  windows.listing.view.SetSel(0, 5);
  const platform::CharFormat listingFormat = windows.listing.view.GetSelectionCharFormat();
  EXPECT_TRUE(listingFormat.dwEffects & platform::kEffectBold);
  EXPECT_EQ(listingFormat.crTextColor, kColorBlack);
  const long logHeader = static_cast<long>(std::string("earlier log line\n").size());
  windows.log.view.SetSel(logHeader, logHeader + 5);
  EXPECT_FALSE(windows.log.view.GetSelectionCharFormat().dwEffects & platform::kEffectBold);
}

TEST_F(ListingTest, SuccessEndsWithTheSymbolTableAndTheVerdict) {
  Windows windows;
  TextWindow source("nop");
  ASSERT_EQ(source.doc.StartPass2(), 1u);
  DefineSymbol("start", 0xF000);
  DefineSymbol("Loop", 0xF003);
  EXPECT_EQ(source.doc.FinishPass2(), 1);
  EXPECT_EQ(windows.listing.Text(), kHeader + kSymbolTableTitle +
                                        "Loop         $F003 \n"
                                        "start        $F000 \n"
                                        "Assembly successful\n");
  // The log gets the header and the verdict, but not the symbol table.
  EXPECT_EQ(windows.log.Text(), "earlier log line\n" + kHeader + "Assembly successful\n");
}

TEST_F(ListingTest, EmptySymbolTableIsFollowedDirectlyByTheVerdict) {
  Windows windows;
  TextWindow source("nop");
  ASSERT_EQ(source.doc.StartPass2(), 1u);
  EXPECT_EQ(source.doc.FinishPass2(), 1);
  // The title is spelled out here, so a change to the constant's text is noticed.
  EXPECT_EQ(windows.listing.Text(),
            kHeader + "***************Symbol Table*********************\nAssembly successful\n");
}

struct VerdictCase {
  std::uint32_t maxErrors;
  std::uint32_t errors;
  bool tooMany;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VerdictCase.
void PrintTo(const VerdictCase& c, std::ostream* os) {
  *os << c.errors << " errors, limit " << c.maxErrors;
}

class VerdictTest : public ListingTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, FailureTexts) {
  Windows windows;
  TextWindow source("nop");
  SetMaxErrors(GetParam().maxErrors);
  ASSERT_EQ(source.doc.StartPass2(), 1u);
  // Set after StartPass2, which would put the count back to zero.
  source.doc.ErrorCount = GetParam().errors;
  const std::int32_t result = source.doc.FinishPass2();

  const std::string failed =
      "##### Assembly failed, " + std::to_string(GetParam().errors) + " errors!\n";
  if (GetParam().errors == 0) {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(
        EndsWith(windows.listing.Text(), kSymbolTableTitle + std::string("Assembly successful\n")));
    return;
  }
  EXPECT_EQ(result, 0);
  // The notice of too many errors goes to the listing alone; the log check below expects only the
  // failure line.
  const std::string expectedTail =
      std::string(kSymbolTableTitle) + (GetParam().tooMany ? kTooManyErrorsText : "") + failed;
  EXPECT_TRUE(EndsWith(windows.listing.Text(), expectedTail)) << windows.listing.Text();
  EXPECT_EQ(windows.log.Text(), "earlier log line\n" + kHeader + failed);

  // The failure verdict is bold red.
  const long at = windows.listing.view.GetTextLength() - 3;
  windows.listing.view.SetSel(at, at + 1);
  const platform::CharFormat format = windows.listing.view.GetSelectionCharFormat();
  EXPECT_EQ(format.crTextColor, kColorRed);
  EXPECT_TRUE(format.dwEffects & platform::kEffectBold);
}

// Reaching the limit is enough: with 5, three errors are a plain failure, five and six are too
// many. A limit of 0 acts as 1, and 50 acts as 20, so 19 errors still pass under it.
INSTANTIATE_TEST_SUITE_P(Limits, VerdictTest,
                         ::testing::Values(VerdictCase{5, 0, false}, VerdictCase{5, 3, false},
                                           VerdictCase{5, 5, true}, VerdictCase{5, 6, true},
                                           // The limit is held to 1..20.
                                           VerdictCase{0, 0, false}, VerdictCase{0, 1, true},
                                           VerdictCase{50, 19, false}, VerdictCase{50, 20, true}));

TEST_F(ListingTest, WithoutAListingOnlyTheLogIsWritten) {
  TextWindow log("");
  RegisterLogView(&log.doc);
  TextWindow source("nop");
  ASSERT_EQ(source.doc.StartPass2(), 1u);
  source.doc.ErrorCount = 5;
  EXPECT_EQ(source.doc.FinishPass2(), 0);
  EXPECT_EQ(log.Text(), kHeader + "##### Assembly failed, 5 errors!\n");
  UnregisterLogView(&log.doc);
}

TEST_F(ListingTest, WithoutAnyWindowNothingIsWrittenAndTheVerdictStands) {
  TextWindow source("nop");
  ASSERT_EQ(source.doc.StartPass2(), 1u);
  EXPECT_EQ(source.doc.FinishPass2(), 1);
  // FinishPass2 judges by the count at the moment of the call, so a second call without a new
  // start gives the other verdict.
  source.doc.ErrorCount = 2;
  EXPECT_EQ(source.doc.FinishPass2(), 0);
  EXPECT_EQ(source.Text(), "nop");
}

TEST_F(ListingTest, WithoutAViewNothingStarts) {
  Windows windows;
  CMurgoDoc doc;
  doc.ErrorCount = 4;
  doc.LocationCounter = 9;
  EXPECT_EQ(doc.StartPass2(), 0u);
  // The error count is reset even though the start fails; the location counter and the listing
  // stay as they were.
  EXPECT_EQ(doc.ErrorCount, 0u);
  EXPECT_EQ(doc.AddressErrorsLeft, 10u);
  EXPECT_EQ(doc.LocationCounter, 9u);
  EXPECT_EQ(windows.listing.Text(), "old listing text\n");

  DefineSymbol("kept", 1);
  doc.AddDuplicateLabel("dup");
  // A pass 1 that cannot start must keep the duplicate labels and the symbols of the assembly
  // before it.
  EXPECT_EQ(doc.StartPass1(), 0u);
  EXPECT_EQ(doc.DuplicateLabels.size(), 1u);
  std::uint32_t value = 0;
  EXPECT_EQ(LookupSymbol("kept", value), 1u);
}

TEST_F(ListingTest, StartPass1ResetsThePassState) {
  TextWindow source("a\nb\nc\nd");
  source.doc.AddDuplicateLabel("dup");
  source.doc.LocationCounter = 0x55;
  source.doc.CurrentLine = 3;
  DefineSymbol("old", 1);
  SetColoringPass(1);
  DefineSymbol("colourOnly", 1);

  ASSERT_EQ(source.doc.StartPass1(), 1u);
  EXPECT_TRUE(source.doc.DuplicateLabels.empty());
  EXPECT_EQ(source.doc.LocationCounter, 0u);
  EXPECT_EQ(source.doc.LineCount, 4u);
  EXPECT_EQ(source.doc.CurrentLine, 0u);
  EXPECT_EQ(IsColoringPass(), 0u);
  // The listing reads the current table, by now the assembly's again, so this shows that "old" is
  // gone.
  EXPECT_EQ(SortedSymbolListing(), "");
}

// --- Duplicate labels and output documents.

TEST_F(ListingTest, DuplicateLabelsAreExactAndIgnoreEmptyNames) {
  CMurgoDoc doc;
  doc.AddDuplicateLabel("");
  EXPECT_TRUE(doc.DuplicateLabels.empty());
  doc.AddDuplicateLabel("Loop");
  EXPECT_EQ(doc.IsDuplicateLabel("Loop"), 1u);
  EXPECT_EQ(doc.IsDuplicateLabel("loop"), 0u);
  // Only the whole name matches, in its exact case; a prefix does not.
  EXPECT_EQ(doc.IsDuplicateLabel("Loo"), 0u);
  EXPECT_EQ(doc.IsDuplicateLabel(""), 0u);
  doc.ClearDuplicateLabels();
  EXPECT_EQ(doc.IsDuplicateLabel("Loop"), 0u);
}

TEST_F(ListingTest, ClearOutputModifiedOnlyForTheOutputWindows) {
  TextWindow log, listing, terminal, program;
  RegisterLogView(&log.doc);
  RegisterListingView(&listing.doc);
  RegisterTerminalView(&terminal.doc);
  for (TextWindow* window : {&log, &listing, &terminal, &program}) {
    window->doc.SetModifiedFlag(true);
    window->doc.ClearOutputModified();
  }
  EXPECT_FALSE(log.doc.IsModified());
  EXPECT_FALSE(listing.doc.IsModified());
  EXPECT_FALSE(terminal.doc.IsModified());
  // The program window has no output role, so its flag for unsaved changes must survive the call.
  EXPECT_TRUE(program.doc.IsModified());
  UnregisterLogView(&log.doc);
  UnregisterListingView(&listing.doc);
  UnregisterTerminalView(&terminal.doc);
}

}  // namespace

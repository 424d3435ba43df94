// The entry points of an assembly write the listing in a few inserts and make the source
// editor's colours and selection once at the end of each pass. The line routines called one by
// one write and paint at every line; both ways must leave the listing, the log, the source's
// colours and selection, the symbol table and the result exactly alike.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "assembler/assembler_state.h"
#include "assembler/listing_header.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/pass_source_editor.h"
#include "assembler/rich_text_helpers.h"
#include "assembler/symbol_listing.h"
#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "support/assembler_fixture.h"
#include "tests/platform/support/document_runs.h"

namespace {

const QDateTime kFixedTime(QDate(2024, 3, 5), QTime(14, 7, 9));

using platformtest::DocumentRun;
using platformtest::DocumentRuns;

struct Outcome {
  std::int32_t result = 0;
  std::vector<DocumentRun> listing;
  std::vector<DocumentRun> log;
  std::vector<DocumentRun> source;
  long selStart = 0;
  long selEnd = 0;
  std::string symbols;
  std::int32_t firstErrorLine = 0;
  std::uint32_t errorCount = 0;
  std::uint32_t lineCount = 0;
};

enum class Way { kEntryPoints, kLineByLine };

struct Options {
  bool listing = true;
  bool verbose = false;
  bool colours = true;
  std::uint32_t maxErrors = 20;
  bool paintedOldListing = false;  // the old listing text red, italic and large
};

Outcome Assemble(const std::string& source, Way way, const Options& options) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  Cpu12SetupDerivative(kMc9s12dp512);
  SetListingClock([] { return kFixedTime; });
  SetMaxErrors(options.maxErrors);
  SetVerboseErrors(options.verbose ? 1 : 0);
  SetColorAfterAssembly(options.colours ? 1 : 0);

  TextWindow listing("old listing\n");
  if (options.paintedOldListing) {
    platform::CharFormat painted;
    painted.dwMask = platform::kMaskColor | platform::kMaskItalic | platform::kMaskSize;
    painted.dwEffects = platform::kEffectItalic;
    painted.crTextColor = kColorRed;
    painted.yHeight = 400;
    listing.view.SetSel(0, -1);
    listing.view.SetSelectionCharFormat(painted);
  }
  TextWindow log("earlier log line\n");
  if (options.listing) RegisterListingView(&listing.doc);
  RegisterLogView(&log.doc);
  TextWindow program(source);
  program.doc.LoadTokenFormats();
  program.doc.CpuFamily = GetCpuFamily();

  Outcome outcome;
  if (way == Way::kEntryPoints) {
    program.doc.RunPass1();
    outcome.result = program.doc.AssembleAll();
  } else {
    program.doc.StartPass1();
    while (program.doc.AssembleLinePass1()) {
    }
    EmptyUndoBuffer(program.view);
    program.doc.StartPass2();
    while (program.doc.AssembleLinePass2()) {
    }
    outcome.result = program.doc.FinishPass2();
  }
  outcome.listing = DocumentRuns(*listing.view.TextDocument());
  outcome.log = DocumentRuns(*log.view.TextDocument());
  outcome.source = DocumentRuns(*program.view.TextDocument());
  program.view.GetSel(outcome.selStart, outcome.selEnd);
  outcome.symbols = SortedSymbolListing();
  outcome.firstErrorLine = program.doc.FirstErrorLine;
  outcome.errorCount = program.doc.ErrorCount;
  outcome.lineCount = program.doc.CurrentLine;
  UnregisterListingView(&listing.doc);
  UnregisterLogView(&log.doc);
  return outcome;
}

// Lines of every kind, errors of the line's own and of the operand between good lines,
// non-ASCII text (also past U+FFFF) in comments and strings, and a last line without a break.
const std::string kMixedSource =
    "; a comment line \xC3\xA9t\xC3\xA9\n"
    "        org  $4000\n"
    "start   ldaa #$12          ; immediate \xF0\x9F\x98\x80 after\n"
    "        ldaa #\n"
    "        staa $0900\n"
    "\n"
    "start   nop\n"
    "        bogus 1,2\n"
    "        ldd  [2,sp]\n"
    "        fcc  'unterminated\n"
    "        movw #$1234,$0A00\n"
    "loop    dbne a,loop\n"
    "        ldx  #undefined_label\n"
    "        fcb  1,2,3,'ab'\n"
    "        bne  start\n"
    "text    fcc  '\xC3\xA9'\n"
    "        end";

const std::string kCleanSource =
    "        org  $4000\n"
    "start   ldaa #$12\n"
    "        staa $0900\n"
    "* comment\n"
    "loop    dbne a,loop\n"
    "        bra  start";

struct Case {
  const char* name;
  const std::string* source;
  Options options;
};

class BatchedWritesTest : public AssemblerTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    AssemblerTest::SetUp();
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    AssemblerTest::TearDown();
  }
};

TEST_P(BatchedWritesTest, EntryPointsWriteWhatTheLineRoutinesWrite) {
  const Case& c = GetParam();
  const Outcome batched = Assemble(*c.source, Way::kEntryPoints, c.options);
  const Outcome lineByLine = Assemble(*c.source, Way::kLineByLine, c.options);
  EXPECT_EQ(batched.result, lineByLine.result);
  EXPECT_TRUE(batched.listing == lineByLine.listing);
  EXPECT_TRUE(batched.log == lineByLine.log);
  EXPECT_TRUE(batched.source == lineByLine.source);
  EXPECT_EQ(batched.selStart, lineByLine.selStart);
  EXPECT_EQ(batched.selEnd, lineByLine.selEnd);
  EXPECT_EQ(batched.symbols, lineByLine.symbols);
  EXPECT_EQ(batched.firstErrorLine, lineByLine.firstErrorLine);
  EXPECT_EQ(batched.errorCount, lineByLine.errorCount);
  EXPECT_EQ(batched.lineCount, lineByLine.lineCount);
  // The colours and the listing were really written (the comparison is not of two empty texts).
  EXPECT_GT(batched.listing.size(), c.options.listing ? 1u : 0u);
  EXPECT_GT(batched.source.size(), c.options.colours ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BatchedWritesTest,
    ::testing::Values(
        Case{"ErrorsBetweenGoodLines", &kMixedSource, {}},
        Case{"VerboseErrors", &kMixedSource, {true, true, true, 20}},
        Case{"ErrorsInTheLogWithoutListing", &kMixedSource, {false, true, true, 20}},
        // The error limit stops pass 2 midway: the listing ends in its red verdict lines.
        Case{"StoppedByTheErrorLimit", &kMixedSource, {true, false, true, 2}},
        Case{"WithoutColours", &kMixedSource, {true, false, false, 20}},
        Case{"CleanSource", &kCleanSource, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(BatchedWritesTest, TheErrorLimitStopsTheBatchedPassMidway) {
  const Outcome outcome = Assemble(kMixedSource, Way::kEntryPoints, {true, false, true, 2});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.errorCount, 2u);
  EXPECT_LT(outcome.lineCount, 10u);
  QString listing;
  for (const DocumentRun& run : outcome.listing) listing += run.text;
  listing.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  EXPECT_TRUE(listing.contains(QString::fromUtf8(kTooManyErrorsText))) << listing.toStdString();
}

// A new listing starts plain whatever formats the old one had.
TEST_F(BatchedWritesTest, TheOldListingsFormatsLeaveNoTrace) {
  Options painted;
  painted.paintedOldListing = true;
  const Outcome overPainted = Assemble(kMixedSource, Way::kEntryPoints, painted);
  const Outcome overPlain = Assemble(kMixedSource, Way::kEntryPoints, {});
  EXPECT_TRUE(overPainted.listing == overPlain.listing);
  EXPECT_GT(overPainted.listing.size(), 1u);
}

// The listing index is built from the listing's text: after a batched write it must see the new
// listing, not the one it was built from before.
TEST_F(BatchedWritesTest, BreakpointsFindTheirLineInANewBatchedListing) {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  Cpu12SetupDerivative(kMc9s12dp512);
  SetListingAddressColumn(1);  // the profile's default: the digits after the "$"
  TextWindow listing;
  RegisterListingView(&listing.doc);

  TextWindow first(kCleanSource);
  first.doc.CpuFamily = GetCpuFamily();
  first.doc.RunPass1();
  ASSERT_EQ(first.doc.AssembleAll(), 1);
  AddBreakpoint(0x4002);
  ClearBreakpoints();

  // Three more lines above the code move every listing line down.
  TextWindow second("* one\n* two\n* three\n" + kCleanSource);
  second.doc.CpuFamily = GetCpuFamily();
  second.doc.RunPass1();
  ASSERT_EQ(second.doc.AssembleAll(), 1);
  AddBreakpoint(0x4002);

  const std::string text = listing.Text();
  const std::size_t marker = text.find(kBreakpointMarkerText);
  ASSERT_NE(marker, std::string::npos) << text;
  const std::size_t lineStart = text.rfind('\n', marker) + 1;
  const std::string line = text.substr(lineStart, text.find('\n', marker) - lineStart);
  EXPECT_NE(line.find("$4002"), std::string::npos) << line;
  EXPECT_NE(line.find("staa $0900"), std::string::npos) << line;
  ClearBreakpoints();
  UnregisterListingView(&listing.doc);
}

// The pass reads the text once; each line must be what the editor gives line by line.
TEST_F(BatchedWritesTest, PassLinesAreTheEditorsLines) {
  const std::string texts[] = {
      "",
      "nop",
      "nop\n",
      "\n\n\n",
      "first\n second line\nlast",
      "\xC3\xA9t\xC3\xA9 nop\nx \xF0\x9F\x98\x80 y\n\xE2\x82\xAC\n",
      "ascii\n\xF0\x9F\x98\x80\xC3\xA9\nascii again\n\n\xE2\x82\xAC",
  };
  for (const std::string& text : texts) {
    TextWindow window(text);
    PassSourceEditor pass(window.view);
    for (long k = 0; k <= window.view.GetLineCount(); ++k) {
      const SourceLine expected = PeekSourceLine(window.view, k);
      const SourceLine read = pass.Line(k);
      EXPECT_EQ(read.text, expected.text) << text << " line " << k;
      EXPECT_EQ(read.start, expected.start) << text << " line " << k;
      EXPECT_EQ(read.ascii, expected.ascii) << text << " line " << k;
      EXPECT_EQ(read.pastEnd, expected.pastEnd) << text << " line " << k;
    }
  }
}

}  // namespace

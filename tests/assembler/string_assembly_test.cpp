// The assembler fed a string (a line source, text sinks for the listing and log, a list of the
// source's paints) beside the same source assembled through the program document and its
// windows: the listing with its colours, the log, the source's colours, the S19 file (or the S19
// records, given a record sink) and the verdict are the same, byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <utility>
#include <vector>

#include "assembler/assemble_command.h"
#include "assembler/assembly_io.h"
#include "assembler/murgo_doc.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/program_text.h"
#include "support/program_fixture.h"
#include "tests/platform/support/document_runs.h"

namespace {

using Shown = std::pair<platform::ColorRef, bool>;  // colour and bold of one character

// The colour and boldness of every character of a window's text but its line breaks.
std::vector<Shown> ShownCharacters(const QTextDocument& document) {
  std::vector<Shown> shown;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const platform::CharFormat format = platform::FromQtFormat(it.fragment().charFormat());
      const Shown one{format.crTextColor, (format.dwEffects & platform::kEffectBold) != 0};
      const std::string text = platform::ToProgramText(it.fragment().text());
      for (const char c : text) {
        // One entry per character: the first byte of each UTF-8 sequence.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\n') shown.push_back(one);
      }
    }
  }
  return shown;
}

std::vector<Shown> ShownCharacters(const TextSink& sink) {
  std::vector<Shown> shown;
  const std::string& text = sink.Text();
  const auto& runs = sink.Runs();
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (run + 1 < runs.size() && runs[run + 1].offset <= i) ++run;
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80 && c != '\n') shown.emplace_back(runs[run].color, runs[run].bold);
  }
  return shown;
}

struct StringCase {
  const char* name;
  const char* golden;  // a source of the golden files, or null for the source below
  std::uint32_t microcomputer;
  std::uint32_t maxErrors;
  bool verbose;
};

// Lines of every kind, errors between good lines, non-ASCII text (also past U+FFFF) and a last
// line without a break; carriage returns as a Windows editor writes them.
const char* const kMixedSource =
    "; a comment line \xC3\xA9t\xC3\xA9\r\n"
    "        org  $4000\r\n"
    "start   ldaa #$12          ; immediate \xF0\x9F\x98\x80 after\r\n"
    "        ldaa #\r\n"
    "        staa $0900\r\n"
    "\r\n"
    "start   nop\r\n"
    "        bogus 1,2\r\n"
    "        fcc  'unterminated\r\n"
    "        movw #$1234,$0A00\r\n"
    "loop    dbne a,loop\r\n"
    "        fcb  1,2,3,'ab'\r\n"
    "text    fcc  '\xC3\xA9'\r\n"
    "        end";

class StringAssemblyTest : public ProgramTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(StringAssemblyTest, WritesWhatTheProgramDocumentWrites) {
  const StringCase& c = GetParam();
  const std::string source =
      c.golden != nullptr
          ? ReadWholeFile(std::string(MURGO_TEST_DATA) + "/golden/" + c.golden + ".asm")
          : std::string(kMixedSource);
  ASSERT_FALSE(source.empty());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string documentBase = dir.path().toStdString() + "/document.";
  const std::string stringBase = dir.path().toStdString() + "/string.";
  SetAutoCreateS19(1);
  SetColorAfterAssembly(1);
  SetMaxErrors(c.maxErrors);
  SetVerboseErrors(c.verbose ? 1 : 0);
  SelectMicrocomputer(c.microcomputer);

  const std::int32_t documentResult = Assemble(source, documentBase);
  const std::string documentListing = Listing();
  const std::string documentLog = Log();
  auto* documentView = dynamic_cast<platform::RichEditView*>(GetFirstView(&Program()));
  ASSERT_NE(documentView, nullptr);
  // The document's colours follow its token formats; the string's the same ones.
  const auto sourceRuns = platformtest::DocumentRuns(*documentView->TextDocument());

  CMurgoDoc stringDoc;
  TextLineSource lines(source);
  TextSink listing;
  TextSink log;
  ColorPaintList colors;
  AssemblyIo io{&lines, &listing, &log, &colors};
  const std::int32_t stringResult = AssembleProgram(stringDoc, stringBase, &io);

  EXPECT_EQ(stringResult, documentResult);
  EXPECT_EQ(stringDoc.ErrorCount, Program().ErrorCount);
  EXPECT_EQ(stringDoc.FirstErrorLine, Program().FirstErrorLine);
  EXPECT_EQ(listing.Text(), documentListing);
  EXPECT_EQ(log.Text(), documentLog);
  EXPECT_EQ(ReadWholeFile(stringBase + "s19"), ReadWholeFile(documentBase + "s19"));
  EXPECT_TRUE(ShownCharacters(listing) == ShownCharacters(*GetListingView()->TextDocument()));

  // The same string with a record sink: the S19 records arrive without any file, byte for byte
  // the document's S19 file.
  CMurgoDoc recordsDoc;
  TextLineSource recordLines(source);
  TextSink recordsListing;
  S19RecordText records;
  AssemblyIo recordsIo{&recordLines, &recordsListing, nullptr, nullptr, &records};
  const std::string recordsBase = dir.path().toStdString() + "/records.";
  EXPECT_EQ(AssembleProgram(recordsDoc, recordsBase, &recordsIo), documentResult);
  EXPECT_EQ(records.Text(), ReadWholeFile(documentBase + "s19"));
  EXPECT_EQ(records.Kept(), documentResult == 1);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(recordsBase + "s19")));
  EXPECT_EQ(recordsListing.Text(), documentListing);

  // The paints laid on a window holding the same text give the document's colours.
  TextWindow painted(platform::ToProgramText(platform::FromProgramText(source)));
  for (const ColorPaintList::PaintRecord& paint : colors.Paints()) {
    painted.view.SetSel(paint.start, paint.end);
    painted.view.SetSelectionCharFormat(paint.format);
  }
  EXPECT_FALSE(colors.Paints().empty());
  EXPECT_TRUE(platformtest::DocumentRuns(*painted.view.TextDocument()) == sourceRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StringAssemblyTest,
    ::testing::Values(StringCase{"operand_forms", "operand_forms", kMc68hc812a4, 5, true},
                      StringCase{"directives", "directives", kMc68hc812a4, 20, true},
                      StringCase{"error_limit", "error_limit", kMc68hc812a4, 5, true},
                      StringCase{"hc11_errors", "hc11_errors", 711, 40, false},
                      StringCase{"hc05_errors", "hc05_errors", 705, 20, true},
                      StringCase{"hc08_errors", "hc08_errors", 8, 20, true},
                      StringCase{"mixed", nullptr, kMc68hc812a4, 20, true},
                      StringCase{"mixed_few_errors", nullptr, kMc68hc812a4, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A string's S19 records with no text control and no file: an error-free assembly gives its
// records and the end record, a failed one nothing, and with automatic S19 output off no records
// are made.
TEST_F(StringAssemblyTest, AStringGivesItsS19RecordsWithoutAFile) {
  struct Case {
    const char* name;
    const char* source;
    std::uint32_t autoS19;
    std::int32_t result;
    const char* records;
  };
  const Case kCases[] = {
      {"two pieces", "        org  $0800\n        ldaa #$12\n        org  $0900\n        fcb  1,2",
       1, 1, "S105080086125A\r\nS10509000102EE\r\nS903F0000C\r\n"},
      {"no bytes", "; nothing\n", 1, 1, "S903F0000C\r\n"},
      {"an error", "        org  $0800\n        ldaa #1\n        bogus", 1, 0, ""},
      {"the option off", "        org  $0800\n        ldaa #1", 0, 1, ""},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string base = dir.path().toStdString() + "/string.";
  SetColorAfterAssembly(0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetAutoCreateS19(c.autoS19);
    CMurgoDoc doc;
    TextLineSource lines(c.source);
    TextSink log;
    S19RecordText records;
    AssemblyIo io{&lines, nullptr, &log, nullptr, &records};
    EXPECT_EQ(AssembleProgram(doc, base, &io), c.result) << log.Text();
    EXPECT_EQ(records.Text(), c.records);
    EXPECT_EQ(records.Kept(), c.result == 1 && c.autoS19 != 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
}

// A record sink that cannot keep the records fails the assembly with its reason, as an S19 file
// that cannot be written does; it is never reported as a success.
TEST_F(StringAssemblyTest, RecordsThatCannotBeKeptFailTheAssembly) {
  class RefusingSink : public S19RecordText {
   public:
    bool Keep(std::string& failure) override {
      failure = "Cannot write the records: no room";
      return false;
    }
  };
  SetColorAfterAssembly(0);
  SetAutoCreateS19(1);
  CMurgoDoc doc;
  TextLineSource lines("        org  $0800\n        ldaa #1");
  TextSink listing;
  TextSink log;
  RefusingSink records;
  AssemblyIo io{&lines, &listing, &log, nullptr, &records};
  EXPECT_EQ(AssembleProgram(doc, "", &io), 0);
  const std::string report = "##### Cannot write the records: no room\n";
  EXPECT_NE(log.Text().find(report + "##### Assembly failed, 1 errors!\n"), std::string::npos)
      << log.Text();
  EXPECT_NE(listing.Text().find(report), std::string::npos);
  EXPECT_EQ(log.Text().find("Assembly successful"), std::string::npos);
  EXPECT_FALSE(records.Kept());
}

// Without a listing the reports go to the log, as they do with no listing window open.
TEST_F(StringAssemblyTest, WithoutAListingTheReportsGoToTheLog) {
  SetColorAfterAssembly(0);
  CMurgoDoc doc;
  TextLineSource lines("        bogus\n        nop");
  TextSink log;
  AssemblyIo io{&lines, nullptr, &log, nullptr};
  EXPECT_EQ(AssembleProgram(doc, "", &io), 0);
  EXPECT_NE(log.Text().find("        bogus\n##### Error on line 0  Undefined op code"),
            std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("##### Assembly failed, 1 errors!\n"), std::string::npos);
}

// No source: nothing is assembled, as for a document without a view.
TEST_F(StringAssemblyTest, WithoutASourceNothingIsAssembled) {
  CMurgoDoc doc;
  TextSink listing;
  AssemblyIo io{nullptr, &listing, nullptr, nullptr};
  doc.Io = &io;
  EXPECT_EQ(doc.RunPass1(), 0u);
  EXPECT_EQ(doc.AssembleAll(), 0);
  EXPECT_TRUE(listing.Text().empty());
  doc.Io = nullptr;
}

}  // namespace

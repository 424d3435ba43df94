// The listing's last source line: with or without a line break after it (LF or CR LF), it ends a
// line of its own, so that a report on it and the symbol table's title start their own lines,
// in the listing of a source window and of a string alike, and in the log without a listing.
#include <gtest/gtest.h>

#include <string>

#include "assembler/listing_texts.h"
#include "assembler/text_line_source.h"
#include "assembler/text_sinks.h"
#include "engine/settings.h"
#include "support/program_fixture.h"

namespace {

// Every line break of text preceded by the text before it, for the cases' messages.
bool StartsLines(const std::string& text, const std::string& piece) {
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    if (at != 0 && text[at - 1] != '\n') return false;
  }
  return true;
}

class ListingLastLineTest : public ProgramTest {};

TEST_F(ListingLastLineTest, TheLastSourceLineEndsItsListingLine) {
  struct Case {
    const char* name;
    const char* source;
    std::int32_t result;
    const char* before;  // the listing's text before the symbol table's title ends with this
  };
  const Case kCases[] = {
      {"comment, no line break", "; last line without newline", 1,
       "; last line without newline\n"},
      {"comment, LF", "; last line\n", 1, "; last line\n"},
      {"comment, CR LF", "; last line\r\n", 1, "; last line\n"},
      {"instruction, no line break", "        nop\n        nop", 1, "        nop\n"},
      {"instruction, CR LF then none", "        nop\r\n        ldaa #1", 1,
       "        ldaa #1\n"},
      {"label, no line break", "        org  $0800\nhere", 1, "here\n"},
      {"data, no line break", "        org  $0800\n        fcb  1,2", 1, "        fcb  1,2\n"},
      {"error, no line break", "        bogus", 0, "        bogus\n##### Undefined op code\n"},
      {"error in the operand, no line break", "        ldaa #zz", 0,
       "        ldaa #zz\n##### Operand error\n##### zz undefined\n"},
  };
  SetVerboseErrors(0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Assemble(c.source), c.result);
    const std::string window = Listing();
    const std::size_t title = window.find(kSymbolTableTitle);
    ASSERT_NE(title, std::string::npos) << window;
    const std::string before = window.substr(0, title);
    EXPECT_TRUE(before.ends_with(c.before)) << window;
    EXPECT_TRUE(StartsLines(window, "#####")) << window;

    // The same source as murgo-headless assembles it: the same listing.
    CMurgoDoc doc;
    TextLineSource lines(c.source);
    TextSink listing;
    S19RecordText records;
    AssemblyIo io{&lines, &listing, nullptr, nullptr, &records};
    EXPECT_EQ(AssembleProgram(doc, "", &io), c.result);
    EXPECT_EQ(listing.Text(), window);
  }
}

// Without a listing the log names an erroneous line before its report: that line ends too.
TEST_F(ListingLastLineTest, TheLogsReportOnTheLastLineStartsALine) {
  SetVerboseErrors(0);
  for (const char* source : {"        nop\n        bogus", "        nop\r\n        bogus\r\n"}) {
    SCOPED_TRACE(source);
    CMurgoDoc doc;
    TextLineSource lines(source);
    TextSink log;
    S19RecordText records;
    AssemblyIo io{&lines, nullptr, &log, nullptr, &records};
    EXPECT_EQ(AssembleProgram(doc, "", &io), 0);
    EXPECT_NE(log.Text().find("        bogus\n##### Error on line 1  Undefined op code\n"),
              std::string::npos)
        << log.Text();
  }
}

}  // namespace

/*
 * Listings written by outside tools go through the C converter, the assembler converter and
 * finally a whole Open S19, and the resulting text is compared character by character. The
 * converters ask a lookup function for symbol addresses; here it is made from a small map, so each
 * case decides which names are known. ConvertCListing takes a whole file per call, while one
 * AsmListingConverter can take several files in turn. The load tests copy the fixtures to a
 * temporary folder, create the listing window, set the extensions and names, and then load.
 */
#include "app/listing_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/open_s19.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "support/uc_bench.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(MURGO_TEST_DATA) / "listing_import";

// Binary mode keeps the line ends as they stand in the file, since the converters handle them
// themselves. A file that cannot be opened gives an empty string, so a missing fixture shows up as
// a failed comparison.
std::string Fixture(const char* name) {
  std::ifstream in(kData / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Symbols = std::map<std::string, std::uint32_t>;

// The lookup keeps a reference to the map, so the map has to outlive whatever holds the lookup. An
// unknown name returns false and leaves value as it was.
ListingSymbolLookup LookupIn(const Symbols& symbols) {
  return [&symbols](const std::string& name, std::uint32_t& value) {
    const auto found = symbols.find(name);
    if (found == symbols.end()) return false;
    value = found->second;
    return true;
  };
}

// The C listing as the window shows it, with and without the function's address in the map.
const std::string kCListingWithMain =
    "                ;   1:  #include <hidef.h>\n"
    "  C010          main\n"
    "                ;   3:    PORTB = 1;\n"
    "  C010 c601 [1]  LDAB #1\n"
    "  C014 3d    [5]  RTS\n";
// Without an address for main there is nothing to count from: the address column stays blank where
// the other text has C010 and C014, and the remaining columns do not move.
const std::string kCListingWithoutMain =
    "                ;   1:  #include <hidef.h>\n"
    "                main\n"
    "                ;   3:    PORTB = 1;\n"
    "       c601 [1]  LDAB #1\n"
    "       3d    [5]  RTS\n";

struct CListingCase {
  const char* name;
  Symbols symbols;
  std::string expected;
};

TEST(CListingImport, FixtureAsTheWindowShowsIt) {
  const CListingCase cases[] = {
      {"function in the map", {{"main", 0xC010}}, kCListingWithMain},
      {"function unknown", {}, kCListingWithoutMain},
  };
  const std::string text = Fixture("main.lst");
  for (const CListingCase& c : cases)
    EXPECT_EQ(ConvertCListing(text, LookupIn(c.symbols)), c.expected) << c.name;
}

TEST(CListingImport, LineEndsAndLongLines) {
  const Symbols none;
  // LF only, CR only and a last line without an end give the same lines.
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    // The source line moves to column 16 and its first blank becomes the semicolon, so four blanks
    // before the 7 become three after it. The banner passes unchanged, and the unfinished "Header"
    // gives no output.
    const std::string text = std::string("    7:  x = 1;") + eol + " banner" + eol + "Header";
    EXPECT_EQ(ConvertCListing(text, LookupIn(none)), "                ;   7:  x = 1;\n banner\n")
        << static_cast<int>(eol[0]);
  }
  // A line is cut at 200 characters.
  const std::string converted =
      ConvertCListing("   " + std::string(300, 'x') + "\n", LookupIn(none));
  // 3 blanks and 300 letters make 303 characters; the cut at 200 leaves 3 + 197, and the line end
  // comes on top of that.
  EXPECT_EQ(converted, "   " + std::string(197, 'x') + "\n");
}

// Columns of the assembler's listing (address 5, label 24) and of the window (2, 16).
const AsmListingConverter::Columns kFreescaleColumns{5, 24, 2, 16};

TEST(AsmListingImport, FixturesRelocatedByTheirFirstKnownLabel) {
  const Symbols symbols{{"Entry", 0xC000}, {"Counter", 0x0800}};
  // The same converter takes both files, so the second conversion also shows that the base found
  // through Entry is not used for Counter's file. Loop is not in the map, yet it gets C005,
  // because Entry's address relocates the lines after it too.
  AsmListingConverter converter(kFreescaleColumns, LookupIn(symbols));
  EXPECT_EQ(converter.ConvertFile(Fixture("start.lst")),
            "                ;Freescale HC12-Assembler\n"
            "                ;(c) Copyright Freescale 1987-2009\n"
            "  C000 CF 0C00  Entry   LDS  #$0C00\n"
            "  C003 86 55            LDAA #$55\n"
            "  C005 20FE     Loop    BRA  Loop\n"
            "                ; done\n");
  // The second file: its banner is dropped, the label without an address leaves the base
  // pending until the next address, and the unfinished last line is kept as it is.
  EXPECT_EQ(converter.ConvertFile(Fixture("data.lst")),
            "  0800          Counter DS.B 2\n"
            "  0800 0000             DC.W 0\n"
            "tail text");
}

struct AsmLineCase {
  const char* name;
  AsmListingConverter::Columns columns;
  const char* line;
  const char* expected;
};

TEST(AsmListingImport, ColumnsPastTheDialogRangeConvertNothing) {
  const std::string listing = "    5  0000 8601   start  ldaa #1\n";
  // 101 is a small value past the range. The others are near the limits of 32-bit numbers, where
  // adding to a column could wrap: 0xFFFFFFF0 + 16 gives 0 in unsigned arithmetic.
  for (const std::uint32_t bad : {0xFFFFFFF0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 101u}) {
    for (int which = 0; which < 4; ++which) {
      AsmListingConverter::Columns columns = kFreescaleColumns;
      // The pointers lead into this round's copy, so one column is bad while the other three keep
      // their good values.
      std::uint32_t* fields[] = {&columns.fileAddress, &columns.fileLabel, &columns.windowAddress,
                                 &columns.windowLabel};
      *fields[which] = bad;
      AsmListingConverter converter(columns, LookupIn({}));
      EXPECT_EQ(converter.ConvertFile(listing), "") << bad << " in column " << which;
    }
  }
}

// Columns are given as file address, file label, window address, window label. With {2, 15, 2, 13}
// the label moves from 15 to 13: ABCD before it is cut to AB and one blank is kept in front of the
// label. Over blanks, as in {2, 15, 2, 12}, just the gap shrinks.
TEST(AsmListingImport, ColumnMoves) {
  const AsmLineCase cases[] = {
      {"both to the right", {0, 5, 2, 8}, "0010 Lbl NOP\n", "  0010  Lbl NOP\n"},
      {"label left over text",
       {2, 15, 2, 13},
       "  0010     ABCDLbl NOP\n",
       "  0010    AB Lbl NOP\n"},
      {"label left over blanks",
       {2, 15, 2, 12},
       "  0010         Lbl NOP\n",
       "  0010      Lbl NOP\n"},
      {"short line keeps its columns", {2, 15, 2, 12}, "  0010 12\n", "  0010 12\n"},
      {"blank but its end", {2, 15, 2, 12}, "   \n", ""},
      {"text before the address column", {5, 24, 2, 16}, "abcd 0010\n", "  0010\n"},
      {"address that is no hex", {2, 15, 2, 15}, "  00G0 x\n", "  00G0 x\n"},
  };
  const Symbols none;
  for (const AsmLineCase& c : cases) {
    // A new converter for each case, so no base is carried over from the case before.
    AsmListingConverter converter(c.columns, LookupIn(none));
    EXPECT_EQ(converter.ConvertFile(c.line), c.expected) << c.name;
  }
}

// The whole Open S19 with outside listings: map symbols, then the C listings and the assembly
// listings in the listing window.
class ListingImportLoadTest : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    // The process id keeps test programs that run at the same time out of each other's folder; a
    // folder left by an earlier process with the same id is removed first.
    dir_ = fs::temp_directory_path() / ("murgo_listing_import_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"main.lst", "start.lst", "data.lst", "prog.map"})
      fs::copy_file(kData / name, dir_ / name);
    // One data byte, A7 at F003. The checksum is the complement of the sum's low byte: 04 + F0 +
    // 03 + A7 = 19E, and 9E inverted is 61. The temporary stream closes at the end of the
    // statement, so the file is complete before a test loads it.
    std::ofstream(dir_ / "prog.s19") << "S104F003A761\nS9030000FC\n";
    listing_ = std::make_unique<uctest::OutputWindow>(uctest::OutputWindow::Listing);
  }
  void TearDown() override {
    // The window goes before the base class takes down the bench it was created on.
    listing_.reset();
    fs::remove_all(dir_);
    UcBench::TearDown();
  }
  fs::path dir_;
  std::unique_ptr<uctest::OutputWindow> listing_;
};

TEST_F(ListingImportLoadTest, OpenS19FillsTheListingFromTheOutsideListings) {
  CUCDoc& doc = NewDoc();
  // The extensions are set in capitals while the copied files end in .lst and .map, so the load
  // has to find them in spite of the case.
  SetListingExtension("LST");
  SetMapExtension("MAP");
  SetMapPrimarySearchString("PROCEDURES:");
  SetMapSecondarySearchString("OBJECTS:");
  SetMapAddressColumn(2);
  SetMapSymbolColumn(7);
  SetAsmListingAddressColumn(5);
  SetAsmListingLabelColumn(24);
  SetListingAddressColumn(2);
  SetListingLabelColumn(16);
  doc.ImportMetrowerksListings = 1;
  // The empty names and "missing", which has no file, must add no text and bring up no message
  // box.
  doc.CListingNames = {"", "main", "missing"};
  doc.AsmListingNames = {"start", "", "data"};
  listing_->View().ReplaceSel("older text\n", false);
  LoadS19File(doc, (dir_ / "prog.s19").string());
  EXPECT_TRUE(boxes_->shown.empty());
  // "older text" is gone: the load replaces the window's content. The C listings come first, then
  // the assembler listings in the order of their names.
  EXPECT_EQ(listing_->Text(), kCListingWithMain +
                                  "                ;Freescale HC12-Assembler\n"
                                  "                ;(c) Copyright Freescale 1987-2009\n"
                                  "  C000 CF 0C00  Entry   LDS  #$0C00\n"
                                  "  C003 86 55            LDAA #$55\n"
                                  "  C005 20FE     Loop    BRA  Loop\n"
                                  "                ; done\n"
                                  "  0800          Counter DS.B 2\n"
                                  "  0800 0000             DC.W 0\n"
                                  "tail text");
  EXPECT_EQ(IsProgramReady(), 1u);
  // The imports leave the listing unmodified.
  listing_->View().SetModified(true);
  // The modified flag was raised by hand just before, so the check below shows that the imports
  // clear it.
  ImportCListings(doc, (dir_ / "prog.s19").string());
  ImportListing(doc, (dir_ / "prog.s19").string());
  EXPECT_FALSE(listing_->View().IsModified());
}

// The import is switched on and a name is given, but with an empty extension the load must not
// even clear the window.
TEST_F(ListingImportLoadTest, NoListingExtensionLeavesTheWindowAlone) {
  CUCDoc& doc = NewDoc();
  SetListingExtension("");
  doc.ImportMetrowerksListings = 1;
  doc.CListingNames = {"main"};
  listing_->View().ReplaceSel("older text\n", false);
  LoadS19File(doc, (dir_ / "prog.s19").string());
  EXPECT_EQ(listing_->Text(), "older text\n");
}

}  // namespace

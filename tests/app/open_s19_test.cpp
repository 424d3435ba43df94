/*
 * Exercises loading S19 files into the simulated memory, with the listing and map files beside
 * them, the menu commands that start a load, and the compile step that produces an S19 file to
 * load. The fixtures build on one another: the base one gives each test its own folder and a
 * listing window, one derived from it scripts the file dialog, and another puts a fake compiler on
 * PATH. A typical test writes files, runs the load or command, then looks at memory bytes, the
 * program-ready flag and the recorded message boxes. Memory and settings are reached through free
 * functions rather than a document, so tests set or erase what they depend on before loading.
 */
#include "app/open_s19.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/compile_command.h"
#include "app/open_s19_mode_dlg.h"
#include "app/program_doc.h"
#include "assembler/symbol_table.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "support/uc_bench.h"

namespace fs = std::filesystem;

namespace {

class OpenS19Test : public uctest::UcBench {
 protected:
  // The base SetUp runs first, and the listing window is made after it; TearDown undoes this in
  // reverse order. The folder name holds the test's name but not its suite's, so tests in suites
  // derived from this one need different names if they are to run at the same time.
  void SetUp() override {
    UcBench::SetUp();
    dir_ = fs::temp_directory_path() /
           (std::string("murgo_s19_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run skips TearDown and leaves its folder behind, so old files are cleared before
    // the test writes its own.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    listing_ = std::make_unique<uctest::OutputWindow>(uctest::OutputWindow::Listing);
  }
  void TearDown() override {
    listing_.reset();
    fs::remove_all(dir_);
    UcBench::TearDown();
  }
  // Binary mode keeps CR, LF and ^Z exactly as given. The temporary stream closes at the end of
  // its statement, so the file is complete on disk before its path is returned. A second call with
  // the same name replaces the content.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  static std::uint8_t At(std::uint32_t address) {
    // Starts at 0 so that a peek that writes nothing still gives a defined result.
    std::uint8_t byte = 0;
    PeekByte(address, byte);
    return byte;
  }

  fs::path dir_;
  std::unique_ptr<uctest::OutputWindow> listing_;
};

// Three S1 records at $F000, $F003 and $FFFE, with S0 and S9 around them.
std::string S19(const char* eol, bool badThird = false) {
  // The checksum is the complement of the low byte of the sum of count, address and data. For
  // S104F003A761: 04+F0+03+A7 = 19E, low byte 9E, complement 61. The bad third record ends in 10
  // where 0D is due. As eol follows every record, a caller can pass blanks or doubled line ends to
  // place them after each one.
  std::string text = std::string("S00600004844521B") + eol + "S107F000865520FE0F" + eol +
                     "S104F003A761" + eol + (badThird ? "S105FFFEF00010" : "S105FFFEF0000D") + eol +
                     "S9030000FC" + eol;
  return text;
}

TEST_F(OpenS19Test, LoadsEveryDataByteWhateverTheLineEnds) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    // Every pass loads the same bytes, so without erasing, a later pass could succeed on what an
    // earlier one left in memory.
    EraseRomEeprom();
    CUCDoc& doc = doc_ ? *doc_ : NewDoc();
    const std::string path = Write("prog.s19", S19(eol));
    LoadS19File(doc, path);
    // The streamed message is evaluated only when the expectation fails, that is when a box
    // exists, so front() is not called on an empty list.
    EXPECT_TRUE(boxes_->shown.empty()) << boxes_->shown.front().text;
    EXPECT_EQ(At(0xF000), 0x86);
    EXPECT_EQ(At(0xF002), 0x20);
    EXPECT_EQ(At(0xF003), 0xA7);
    EXPECT_EQ(At(0xFFFE), 0xF0);
    EXPECT_EQ(At(0xFFFF), 0x00);
    EXPECT_EQ(IsProgramReady(), 1u);
  }
}

// Files as other tools leave them: blank lines, blanks after a record, and after the last
// record line ends, blanks and DOS end-of-file characters (^Z).
TEST_F(OpenS19Test, LoadsFilesWithBlankLinesAndATrailer) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case kCases[] = {
      {"LF", S19("\n")},
      {"CR LF", S19("\r\n")},
      {"CR", S19("\r")},
      {"no line end at the end", S19("\n").substr(0, S19("\n").size() - 1)},
      {"end-of-file character", S19("\r\n") + "\x1A"},
      {"end-of-file characters after blanks", S19("\r\n") + " \t\r\n\x1A\x1A"},
      {"end-of-file character on the last record's line",
       S19("\n").substr(0, S19("\n").size() - 1) + "\x1A"},
      {"trailing white space", S19("\n") + "\n\n  \t\f\v\r\n"},
      {"blank lines between records", "\n\r\n  \n" + S19("\n\n")},
      {"blanks after records", S19(" \t\r\n")},
  };
  CUCDoc& doc = NewDoc();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EraseRomEeprom();
    // Boxes pile up over the loop; clearing them ties a reported box to the current case.
    boxes_->shown.clear();
    LoadS19File(doc, Write("prog.s19", c.text));
    EXPECT_TRUE(boxes_->shown.empty()) << boxes_->shown.front().text;
    EXPECT_EQ(At(0xF000), 0x86);
    EXPECT_EQ(At(0xF003), 0xA7);
    EXPECT_EQ(At(0xFFFE), 0xF0);
    EXPECT_EQ(IsProgramReady(), 1u);
  }
}

TEST_F(OpenS19Test, BadChecksumReportsTheRecordAndKeepsTheBytesBefore) {
  CUCDoc& doc = NewDoc();
  // The flag is raised beforehand so that the 0 expected at the end shows that the failed load
  // cleared it.
  SetProgramReady();
  const std::string path = Write("bad.s19", S19("\r\n", true));
  LoadS19File(doc, path);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text,
            "Error in " + path + " at line #4: the checksum does not match.");
  EXPECT_EQ(At(0xF000), 0x86);
  EXPECT_EQ(At(0xF003), 0xA7);
  EXPECT_EQ(IsProgramReady(), 0u);
}

// The line is counted from 1 in the file, and the reason is the message's text without the closing
// full stop, which the test adds.
struct DamagedCase {
  const char* name;
  const char* text;
  int line;
  const char* reason;
};

TEST_F(OpenS19Test, DamagedRecordsAreReported) {
  const DamagedCase cases[] = {
      {"short record", "S106F00086\n", 1, "the byte count does not match the record's length"},
      {"count too small", "S102F0000D\n", 1,
       "the byte count does not match the record's length"},
      {"no checksum", "S102F000\n", 1, "the record is too short for an address and a checksum"},
      {"bad hex digit", "S104F003AZE1\n", 1, "a character is no hex digit"},
      {"odd digits", "S104F003A7E\n", 1, "a hex digit is missing"},
      {"garbage line", "S104F003A761\nhello\n", 2, "the line is no S record"},
      {"garbage after blank lines", "S104F003A761\r\n\r\n\r\nhello\x1A", 4,
       "the line is no S record"},
      {"records after an end-of-file character", "S104F003A761\n\x1A\nS104F003A761\n", 2,
       "the line is no S record"},
      {"end-of-file character before a record", "\x1AS104F003A761\n", 1,
       "the line is no S record"},
      {"blanks before a record", "S104F003A761\n  S104F003A761\n", 2,
       "the line is no S record"},
      {"garbage after the end-of-file character", "S104F003A761\n\x1Ax", 2,
       "the line is no S record"},
      {"file lines, not records", "S0030000FC\r\n\r\nS9030000FC\rS104F003A760\n", 4,
       "the checksum does not match"},
  };
  CUCDoc& doc = NewDoc();
  for (const DamagedCase& c : cases) {
    boxes_->shown.clear();
    const std::string path = Write("damaged.s19", c.text);
    LoadS19File(doc, path);
    // An assertion rather than an expectation, because the next check indexes the first box.
    ASSERT_EQ(boxes_->shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes_->shown[0].text,
              "Error in " + path + " at line #" + std::to_string(c.line) + ": " + c.reason + ".")
        << c.name;
    EXPECT_EQ(IsProgramReady(), 0u) << c.name;
  }
}

TEST_F(OpenS19Test, MissingFileIsReported) {
  CUCDoc& doc = NewDoc();
  LoadS19File(doc, (dir_ / "none.s19").string());
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, "Can't open " + (dir_ / "none.s19").string() +
                                       "!\nCannot read " + (dir_ / "none.s19").string() +
                                       ": No such file or directory");
}

TEST_F(OpenS19Test, ListingIsImportedWithTabsToColumnsOfSix) {
  // After "ab" the column is 2, so the tab becomes 4 blanks. The line end resets the column to 0,
  // so the next tab becomes 6.
  EXPECT_EQ(ExpandListingTabs("ab\tc\r\n\tx"), "ab    c\r\n      x");
  CUCDoc& doc = NewDoc();
  // The extension is set in upper case while the file on disk is prog.lst, so finding the listing
  // must not depend on case.
  SetListingExtension("LST");
  SetMapExtension("");
  SetListingAbsoluteAddresses(1);
  Write("prog.s19", S19("\n"));
  Write("prog.lst", " F000 86 55   main  ldaa #$55\n");
  LoadS19File(doc, (dir_ / "prog.s19").string());
  // The reset that ends the load marks the PC in the imported listing.
  EXPECT_EQ(listing_->Text().rfind(" F000 ", 0), 0u);
  EXPECT_NE(listing_->Text().find("86 55   main  ldaa #$55\n"), std::string::npos);
}

TEST(MapImport, SearchStyleReadsTheBlockAfterTheSearchString) {
  const std::string map =
      "Linker map\n"
      "PROCEDURES:\n"
      "  C010 main\n"
      "  C020 delay_ms\n"
      "\n"
      "  C030 notme\n"
      "OBJECTS:\n"
      "  0800 counter\n"
      "  x\n"
      "  0900 after\n";
  // Address column 2 and symbol column 7 count from 0: in "  C010 main" the C is at 2 and the m at
  // 7. The line "  x" does not reach column 7 and ends the second block, so "after" is not among
  // the four symbols.
  MapImportSettings settings{2, 7, "PROCEDURES:", "OBJECTS:"};
  const auto symbols = MapFileSymbols(map, settings);
  ASSERT_EQ(symbols.size(), 4u);
  // The outer parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the commas inside the pair.
  EXPECT_EQ(symbols[0], (std::pair<std::string, std::string>{"main", "C010"}));
  EXPECT_EQ(symbols[1].first, "delay_ms");
  EXPECT_EQ(symbols[2].first, "notme");  // an empty line does not end the block
  EXPECT_EQ(symbols[3], (std::pair<std::string, std::string>{"counter", "0800"}));
}

TEST(MapImport, ColumnStyleTakesEveryLineWithALetterAtTheSymbolColumn) {
  const std::string map =
      "0000c010 T main\n"
      "0000c020 t 2bad\n"
      "\t0800\tD\tcounter\n"
      "short\n";
  // In "0000c010 T main" the name starts at column 11. The second line has the digit 2 there, the
  // expanded third line the 8 of 0800, and the last line is too short, so one symbol remains.
  MapImportSettings settings{0, 11, "gcc", ""};
  auto symbols = MapFileSymbols(map, settings);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0], (std::pair<std::string, std::string>{"main", "0000c010"}));
  // Tabs stop every ten columns: the third line's name starts at column 30.
  settings.symbolColumn = 30;
  symbols = MapFileSymbols(map, settings);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0], (std::pair<std::string, std::string>{"counter", "0800"}));
}

TEST(MapImport, ColumnsPastTheDialogRangeReadNothing) {
  const std::string map = "PROCEDURES:\n  C010 main\n0000c010 T main\n";
  // The two highest values would wrap around if a small offset were added in 32 bits, 0x7FFFFFFF
  // is the signed maximum, and 101 is the first value beyond the largest accepted column, 100.
  for (const std::uint32_t bad : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x7FFFFFFFu, 101u}) {
    for (const char* search : {"PROCEDURES:", "gcc"}) {
      EXPECT_TRUE(MapFileSymbols(map, {bad, 7, search, ""}).empty()) << bad;
      EXPECT_TRUE(MapFileSymbols(map, {2, bad, search, ""}).empty()) << bad;
    }
  }
  // Both columns sit at the accepted maximum and point at the x, the last character of its line.
  // It is no hex digit, so no address and no symbol result.
  EXPECT_EQ(MapFileSymbols("PROCEDURES:\n" + std::string(100, ' ') + "x\n", {100, 100, "PROCEDURES:", ""})
                .size(),
            0u);
}

TEST_F(OpenS19Test, MapSymbolsReplaceTheSymbolTable) {
  CUCDoc& doc = NewDoc();
  SetListingExtension("");
  SetMapExtension("MAP");
  // The load takes its map settings from these stored values, so they must be in place before
  // LoadS19File runs.
  SetMapPrimarySearchString("PROCEDURES:");
  SetMapSecondarySearchString("");
  SetMapAddressColumn(2);
  SetMapSymbolColumn(7);
  Write("prog.s19", S19("\n"));
  Write("prog.map", "PROCEDURES:\n  C010 main\n");
  LoadS19File(doc, (dir_ / "prog.s19").string());
  std::uint32_t value = 0;
  ASSERT_TRUE(LookupSymbol("main", value));
  EXPECT_EQ(value, 0xC010u);
}

// The commands as the menus send them to the microcomputer document.
class OpenS19CommandTest : public OpenS19Test {
 protected:
  // A document whose Open S19 dialog answers chosen_.
  CUCDoc& NewDoc() {
    CUCDoc& doc = OpenS19Test::NewDoc();
    // The callback reads chosen_ when it is called, so a test may set the answer after making the
    // document. An empty answer stands for a cancelled dialog. It captures the fixture, which must
    // outlive any use of the callback.
    doc.ChooseS19File = [this] {
      ++dialogs_;
      return chosen_;
    };
    return doc;
  }
  static bool Enabled(CUCDoc& doc, unsigned id) {
    platform::CommandUpdate update(id);
    // False both when the document does not handle the command and when it handles but disables
    // it.
    return doc.OnUpdateCommand(update) && update.IsEnabled();
  }

  std::string chosen_;
  int dialogs_ = 0;
};

TEST_F(OpenS19CommandTest, OpenS19LoadsTheChosenFileAndRemembersIt) {
  CUCDoc& doc = NewDoc();
  chosen_ = Write("prog.s19", S19("\r\n"));
  // The "again" command is disabled until a file name has been remembered, which the load below
  // does.
  EXPECT_FALSE(Enabled(doc, cmd::kOpenS19Again));
  EXPECT_TRUE(Enabled(doc, cmd::kOpenS19));
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(doc.LastS19File, chosen_);
  EXPECT_EQ(At(0xF000), 0x86);
  EXPECT_EQ(IsProgramReady(), 1u);
  EXPECT_TRUE(Enabled(doc, cmd::kOpenS19Again));
}

TEST_F(OpenS19CommandTest, CancelledDialogChangesNothing) {
  CUCDoc& doc = NewDoc();
  doc.LastS19File = "/earlier/prog.s19";
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(doc.LastS19File, "/earlier/prog.s19");
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(OpenS19CommandTest, AgainLoadsTheLastFileWithoutTheDialog) {
  CUCDoc& doc = NewDoc();
  doc.LastS19File = Write("prog.s19", S19("\n"));
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19Again));
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(At(0xFFFE), 0xF0);
  // A file that is gone is reported; the name stays for the next try.
  fs::remove(doc.LastS19File);
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19Again));
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, "Can't open " + doc.LastS19File + "!\nCannot read " +
                                       doc.LastS19File + ": No such file or directory");
}

TEST_F(OpenS19CommandTest, AgainWithoutALastFileAsksForOne) {
  CUCDoc& doc = NewDoc();
  chosen_ = Write("prog.s19", S19("\n"));
  // Sent directly, the command still works without a remembered name: it falls back to the dialog
  // and stores the answer.
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19Again));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(doc.LastS19File, chosen_);
}

TEST_F(OpenS19CommandTest, ModeCommandOpensTheDialogAndAppliesItsEntries) {
  CUCDoc& doc = NewDoc();
  SetListingExtension("LST");
  EXPECT_TRUE(Enabled(doc, cmd::kOpenS19Mode));
  bool seen = false;
  // The command blocks in the modal dialog's own event loop, so the timer is queued first and
  // fires inside that loop. The capture by reference holds because the command returns only after
  // the dialog is accepted.
  QTimer::singleShot(0, [&seen] {
    auto* dlg = dynamic_cast<COpenS19ModeDlg*>(QApplication::activeModalWidget());
    if (dlg == nullptr) return;
    seen = true;
    dlg->ListingExtensionEdit()->setText("abc");
    dlg->accept();
  });
  ASSERT_TRUE(doc.OnCommand(cmd::kOpenS19Mode));
  EXPECT_TRUE(seen);
  // The entry was typed as "abc", so applying it also converts it to upper case.
  EXPECT_EQ(GetListingExtension(), "ABC");
  EXPECT_TRUE(doc.IsModified());
}

// A stand-in compiler: records its argument and folder, and writes the S19 file unless told
// to fail.
void WriteCompiler(const fs::path& bin, const std::string& behaviour) {
  fs::create_directories(bin);
  const fs::path script = bin / "e";
  // The test's PATH holds only the compiler; the script finds its own tools.
  std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                           "printf '%s' \"$1\" > \"$MURGO_TEST_RECORD.arg\"\n"
                           "pwd > \"$MURGO_TEST_RECORD.dir\"\n"
                        << behaviour;
  // A newly written file is normally not executable, so the permission has to be added before the
  // script can be run.
  fs::permissions(script, fs::perms::owner_all);
}

class CompileTest : public OpenS19Test {
 protected:
  void SetUp() override {
    OpenS19Test::SetUp();
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    oldPath_ = getenv("PATH") ? getenv("PATH") : "";
    // With only the test's folder on PATH, a program of the same name installed on the machine
    // cannot be run instead.
    setenv("PATH", (dir_ / "bin").string().c_str(), 1);
    setenv("MURGO_TEST_RECORD", (dir_ / "record").string().c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    OpenS19Test::TearDown();
  }
  // Gives the first line without its line end, or an empty string if the script never ran and the
  // file does not exist.
  std::string Recorded(const char* what) {
    std::ifstream in((dir_ / "record").string() + what);
    std::string line;
    std::getline(in, line);
    return line;
  }
  std::string oldPath_;
};

TEST(CompileArgument, BlanksBecomeTildesAndNothingIsCut) {
  // The folder and the closing dot are removed and the blank becomes a tilde: "/w/my prog." gives
  // "my~prog".
  EXPECT_EQ(CompileArgument("/w/my prog."), "my~prog");
  EXPECT_EQ(CompileArgument("/w/a&b."), "a&b");
  const std::string longName(120, 'x');
  EXPECT_EQ(CompileArgument("/w/" + longName + "."), longName);
}

TEST(CompileArgument, ANameThatLooksLikeAnOptionIsPassedAsAPath) {
  EXPECT_EQ(CompileArgument("/w/-rf."), "./-rf");
  EXPECT_EQ(CompileArgument("/w/--help."), "./--help");
  EXPECT_EQ(CompileArgument("/w/- x."), "./-~x");
  EXPECT_EQ(CompileArgument("/w/a-b."), "a-b");
}

TEST_F(CompileTest, RunsInTheSourceFolderAndLoadsTheFreshS19) {
  const std::string s19 = S19("\n");
  // The script turns the tilde back into a blank, so the output is "my prog.s19" in the working
  // folder. The records contain no percent sign or backslash, so printf prints them unchanged.
  WriteCompiler(dir_ / "bin", "printf '" + s19 + "' > \"$(echo \"$1\" | tr '~' ' ').s19\"\n");
  fs::create_directories(dir_ / "my folder");
  NewDoc();
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnSaveDocument((dir_ / "my folder" / "my prog.c").string()));
  EXPECT_EQ(OnCompile(doc), CompileResult::kLoaded);
  EXPECT_EQ(Recorded(".arg"), "my~prog");
  // Both sides are made canonical because the temporary folder may be reached through a symbolic
  // link, which pwd can show differently.
  EXPECT_EQ(fs::canonical(Recorded(".dir")), fs::canonical(dir_ / "my folder"));
  EXPECT_EQ(At(0xF000), 0x86);
  EXPECT_EQ(IsProgramReady(), 1u);
  doc.OnCloseDocument();
}

TEST_F(CompileTest, AnAmpersandReachesTheCompilerUnchanged) {
  WriteCompiler(dir_ / "bin", "exit 0\n");
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnSaveDocument((dir_ / "a&b.c").string()));
  // A shell parsing the bare name would end the command at the ampersand and pass only "a". The
  // script succeeds but writes no S19 file, hence this result.
  EXPECT_EQ(OnCompile(doc), CompileResult::kNoFreshS19);
  EXPECT_EQ(Recorded(".arg"), "a&b");
  EXPECT_NE(log_->Text().find(kNoFreshS19), std::string::npos);
  doc.OnCloseDocument();
}

TEST_F(CompileTest, ASourceNamedLikeAnOptionReachesTheCompilerAsAFile) {
  const std::string s19 = S19("\n");
  // The stand-in takes its first argument as a file name, as a compiler does with what is no
  // option; "-rf" would have been read as an option.
  WriteCompiler(dir_ / "bin",
                "case \"$1\" in -*) exit 9 ;; esac\n"
                "printf '" + s19 + "' > \"$1.s19\"\n");
  NewDoc();
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnSaveDocument((dir_ / "-rf.c").string()));
  EXPECT_EQ(OnCompile(doc), CompileResult::kLoaded);
  EXPECT_EQ(Recorded(".arg"), "./-rf");
  EXPECT_EQ(fs::canonical(Recorded(".dir")), fs::canonical(dir_));
  EXPECT_TRUE(fs::exists(dir_ / "-rf.s19"));
  EXPECT_EQ(At(0xF000), 0x86);
  doc.OnCloseDocument();
}

TEST_F(CompileTest, FailureOrAnOldS19LoadsNothing) {
  NewDoc();
  WriteCompiler(dir_ / "bin", "exit 3\n");
  // A loadable file is already there, so the failing exit status alone must prevent the load.
  Write("prog.s19", S19("\n"));
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnSaveDocument((dir_ / "prog.c").string()));
  EXPECT_EQ(OnCompile(doc), CompileResult::kCompilerFailed);
  EXPECT_NE(log_->Text().find(kCompilerFailed), std::string::npos);
  // An S19 file older than the compile is not taken for its output.
  WriteCompiler(dir_ / "bin", "exit 0\n");
  // A whole hour back, so that a coarse file time cannot make the old file look as new as the
  // compile.
  fs::last_write_time(dir_ / "prog.s19", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(OnCompile(doc), CompileResult::kNoFreshS19);
  // Loading the file would have put 0x86 here, so 0xFF shows that neither run loaded it.
  EXPECT_EQ(At(0xF000), 0xFF);
  doc.OnCloseDocument();
}

TEST_F(CompileTest, ACompilerInTheCurrentFolderIsNotUsed) {
  // This folder is never created, so the search through PATH finds nothing, while a runnable
  // script lies in the current folder.
  setenv("PATH", (dir_ / "empty").string().c_str(), 1);
  WriteCompiler(dir_, "exit 0\n");
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnSaveDocument((dir_ / "prog.c").string()));
  EXPECT_EQ(OnCompile(doc), CompileResult::kNoCompiler);
  EXPECT_NE(log_->Text().find(kCompilerNotFound), std::string::npos);
  // The working folder is process-wide and TearDown deletes dir_, so it is put back before the
  // test ends.
  fs::current_path(previous);
  doc.OnCloseDocument();
}

}  // namespace

/*
 * Runs program documents against real files in a folder made for each test, covering path
 * splitting, companions, backup copies, saving, reading and assembling. A recording host stands in
 * for the desktop, so a request to open a companion is noted and nothing is opened. The assembly
 * tests add a listing window and look at the results in memory, in the listing or log, on disk and
 * in the program-ready flag. That flag and the settings are reached through free functions, so
 * tests set the values they depend on before they act.
 */
#include "app/program_files.h"

#include <gtest/gtest.h>

#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/assemble_commands.h"
#include "app/program_doc.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/atomic_file.h"
#include "platform/command_ids.h"
#include "platform/companion_file.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "support/uc_bench.h"

namespace fs = std::filesystem;

namespace {

// Returns the raw bytes, with no line-end conversion. A file that cannot be opened gives an empty
// string, just as an empty file does, so existence is checked separately with fs::exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces a file that is already there. The stream closes at the end of the statement, so the
// bytes can be read back at once; the folder must exist, and a failed write is not reported.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// True when no temporary file of the safe writer is left in dir.
bool NoTemporaryFileIn(const fs::path& dir) {
  // Searching backwards from position 0 makes rfind a starts-with test. Only the folder's own
  // entries are looked at, not those of its subfolders.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(".murgo-tmp-", 0) == 0) return false;
  return true;
}

// Records the files a document asks the desktop to open.
struct RecordingHost : platform::DocumentHost {
  // Kept in the order of the calls; tests compare the whole list, so the order of the companions
  // counts as well.
  std::vector<std::string> opened;
  platform::Document* OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    // Null means no document was made, which lets the companion files hold a mere "x".
    return nullptr;
  }
  platform::Document* NewDocument(unsigned) override { return nullptr; }
  void CloseDocument(platform::Document*) override {}
  bool SaveDocument(platform::Document*, bool) override { return false; }
};

// Gives each test an empty folder and the recording host on top of the bench. Tests without a
// document or file use plain TEST instead.
class ProgramFilesTest : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    dir_ = fs::temp_directory_path() /
           ("murgo_progdoc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can repeat from one run to the next, so leftovers must go; an old backup
    // copy would shift the numbers the tests expect.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previousHost_ = platform::SetDocumentHost(&host_);
  }
  void TearDown() override {
    // The host is a member of this fixture, so its pointer must be withdrawn before the fixture is
    // destroyed.
    platform::SetDocumentHost(previousHost_);
    fs::remove_all(dir_);
    UcBench::TearDown();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  RecordingHost host_;
  platform::DocumentHost* previousHost_ = nullptr;
};

struct SplitCase {
  const char* path;
  const char* base;
  const char* extension;
};

// The split is at the last dot of the file name and the base keeps that dot, so adding "UC" to
// "/w/Lab1." names a companion. With no extension, the base is the whole path; a dot in a folder
// name or at the start of the file name does not count.
TEST(ProgramPath, NamePartsKeepTheCaseAndLookOnlyAtTheFileName) {
  const SplitCase cases[] = {
      {"/w/Lab1.RTF", "/w/Lab1.", "RTF"},   {"/w/lab1.0007.rtf", "/w/lab1.0007.", "rtf"},
      {"/w.v2/prog", "/w.v2/prog", ""},     {"/w/.hidden", "/w/.hidden", ""},
      {"/w/trailing.", "/w/trailing.", ""}, {"plain", "plain", ""},
      {"my prog.c", "my prog.", "c"},
  };
  for (const SplitCase& c : cases) {
    const ProgramPathParts parts = SplitProgramPath(c.path);
    EXPECT_EQ(parts.fullPath, c.path);
    EXPECT_EQ(parts.basePath, c.base) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
  EXPECT_TRUE(SameExtension("RtF", "rtf"));
}

// The last part of the path must match as a whole: a longer name ending in "thelog.rtf" has no
// role, and neither has a file inside a folder of that name.
TEST(ProgramPath, OutputRolesByExactFileNameInAnyCase) {
  EXPECT_EQ(OutputRoleOf("/work/TheLog.RTF"), OutputRole::kLog);
  EXPECT_EQ(OutputRoleOf("thelog.rtf"), OutputRole::kLog);
  EXPECT_EQ(OutputRoleOf("/w/THELIST.rtf"), OutputRole::kListing);
  EXPECT_EQ(OutputRoleOf("/w/TheCRT.RTF"), OutputRole::kTerminal);
  EXPECT_EQ(OutputRoleOf("/w/notthelog.rtf"), OutputRole::kNone);
  EXPECT_EQ(OutputRoleOf("/thelog.rtf/lab1.rtf"), OutputRole::kNone);
  // The number is padded to four digits.
  EXPECT_EQ(BackupFileName("/w/lab1.", 7), "/w/lab1.0007.rtf");
}

TEST_F(ProgramFilesTest, BackupScanFollowsTheHighestCopy) {
  // The next number is the highest plus one, 7 + 1 = 8, and the gap from 2 to 6 is not filled.
  // Copy 1000 lies beyond the last number, 999, so it neither counts as a copy nor raises the
  // result to 1001.
  for (const char* n : {"lab1.0000.rtf", "lab1.0001.rtf", "lab1.0007.rtf", "lab1.1000.rtf"})
    WriteAll(dir_ / n, "x");
  const BackupScan scan = ScanBackupCopies(Path("lab1."));
  EXPECT_EQ(scan.nextNumber, 8u);
  EXPECT_EQ(scan.copies.size(), 3u);
  EXPECT_EQ(scan.copies.count(Path("lab1.0007.rtf")), 1u);
  // A name that is no UTF-8 finds its copies as well.
  WriteAll(dir_ / "b\xff.0002.rtf", "x");
  const BackupScan bytes = ScanBackupCopies(Path("b\xff."));
  EXPECT_EQ(bytes.nextNumber, 3u);
  EXPECT_EQ(bytes.copies.count(Path("b\xff.0002.rtf")), 1u);
}

TEST_F(ProgramFilesTest, CompanionsAreFoundWhateverTheCaseOfTheirExtension) {
  WriteAll(dir_ / "lab1.uc", "x");
  WriteAll(dir_ / "LAB1.IO", "x");  // another base name: not the project's
  // The search ignores the case of the extension but returns the name as it is spelled on disk.
  EXPECT_EQ(platform::FindCompanionFile(Path("lab1."), "UC"), Path("lab1.uc"));
  EXPECT_EQ(platform::FindCompanionFile(Path("lab1."), "IO"), "");
}

TEST_F(ProgramFilesTest, OpeningASourceOpensItsCompanionsAndCountsItsBackups) {
  WriteAll(dir_ / "lab1.rtf", "{\\rtf1 loop bra loop\\par}");
  WriteAll(dir_ / "lab1.UC", "x");
  WriteAll(dir_ / "lab1.IO", "x");
  for (const char* n : {"lab1.0000.rtf", "lab1.0001.rtf", "lab1.0007.rtf"}) WriteAll(dir_ / n, "x");
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Path("lab1.rtf")));
  // The closing \par ends the only paragraph and adds no line break to the text.
  EXPECT_EQ(doc.Editor().GetText(), "loop bra loop");
  EXPECT_EQ(doc.BasePath, Path("lab1."));
  EXPECT_EQ(doc.NextBackupNumber, 8u);
  // The microcomputer file is asked for before the I/O file.
  EXPECT_EQ(host_.opened, (std::vector<std::string>{Path("lab1.UC"), Path("lab1.IO")}));
  EXPECT_EQ(IsSourceOpen(Path("lab1.")), 1u);

  // A microcomputer already open: its companion is not opened again.
  host_.opened.clear();
  // With a microcomputer document now present, only the I/O companion should be asked for.
  NewDoc();
  CProgramDoc second;
  ASSERT_TRUE(second.OnOpenDocument(Path("lab1.rtf")));
  EXPECT_EQ(host_.opened, (std::vector<std::string>{Path("lab1.IO")}));
  doc.OnCloseDocument();
  second.OnCloseDocument();
}

TEST_F(ProgramFilesTest, OutputWindowsStartEmptyAndTakeTheirRole) {
  WriteAll(dir_ / "TheList.RTF", "old listing");
  WriteAll(dir_ / "notthelog.rtf", "{\\rtf1 kept}");
  CProgramDoc listing;
  ASSERT_TRUE(listing.OnOpenDocument(Path("TheList.RTF")));
  // The role comes from the file name alone, and what the file held is dropped.
  EXPECT_EQ(listing.Editor().GetText(), "");
  EXPECT_EQ(GetListingDoc(), &listing);
  CProgramDoc ordinary;
  ASSERT_TRUE(ordinary.OnOpenDocument(Path("notthelog.rtf")));
  EXPECT_EQ(ordinary.Editor().GetText(), "kept");
  EXPECT_NE(GetLogDoc(), &ordinary);
  listing.OnCloseDocument();
  // Closing gives the role back, so no pointer to a closed document stays registered.
  EXPECT_EQ(GetListingDoc(), nullptr);
}

TEST_F(ProgramFilesTest, RichSourceSavesAndReadsBackWithItsColours) {
  CProgramDoc doc;
  doc.Editor().ReplaceSel("loop    bra  loop\n; end", false);
  doc.Editor().SetSel(0, 4);
  platform::CharFormat purple;
  // The mask says which fields count, so only the colour of the selected "loop" changes.
  purple.dwMask = platform::kMaskColor;
  purple.crTextColor = platform::MakeColorRef(128, 0, 128);
  doc.Editor().SetSelectionCharFormat(purple);
  ASSERT_TRUE(doc.OnSaveDocument(Path("prog.RTF")));
  EXPECT_EQ(ReadAll(dir_ / "prog.RTF").rfind("{\\rtf1", 0), 0u);
  CProgramDoc read;
  ASSERT_TRUE(read.OnOpenDocument(Path("prog.RTF")));
  EXPECT_EQ(read.Editor().GetText(), "loop    bra  loop\n; end");
  // Character 0 lies inside the coloured word, so its format shows whether the colour survived the
  // file.
  read.Editor().SetSel(0, 1);
  EXPECT_EQ(read.Editor().GetSelectionCharFormat().crTextColor, purple.crTextColor);
  doc.OnCloseDocument();
  read.OnCloseDocument();
}

TEST_F(ProgramFilesTest, CSourceIsPlainTextAndAFailedWriteKeepsTheOldFile) {
  CProgramDoc doc;
  doc.Editor().ReplaceSel("int main(void)\n{\n}\n", false);
  ASSERT_TRUE(doc.OnSaveDocument(Path("prog.c")));
  // The extension decides the format: "c" gives the bare text, where "RTF" in the test above gave
  // a file starting with {\rtf1.
  EXPECT_EQ(ReadAll(dir_ / "prog.c"), "int main(void)\n{\n}\n");
  EXPECT_TRUE(NoTemporaryFileIn(dir_));

  // The target is a folder: the rename fails, and what was there stays.
  fs::create_directories(dir_ / "busy.c");
  WriteAll(dir_ / "busy.c" / "inside", "old");
  EXPECT_FALSE(platform::WriteFileAtomically(Path("busy.c"), "new"));
  EXPECT_EQ(ReadAll(dir_ / "busy.c" / "inside"), "old");
  // A failed write must also remove its temporary file.
  EXPECT_TRUE(NoTemporaryFileIn(dir_));
  EXPECT_FALSE(platform::WriteFileAtomically(Path("missing/dir/x.c"), "new"));
  doc.OnCloseDocument();
}

TEST_F(ProgramFilesTest, TheThousandthCopyIsRefusedButTheSourceSaved) {
  CProgramDoc doc;
  doc.Editor().ReplaceSel("nop", false);
  ASSERT_TRUE(doc.OnSaveDocument(Path("lab1.rtf")));
  // Setting the counter directly avoids making a thousand files. Copies 0 to 999 are the 1000
  // allowed, so number 1000 is the first one refused.
  doc.NextBackupNumber = 1000;
  doc.SaveBackupCopy();
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text,
            "You have exceeded the maximum of 1000 saved versions. No more back up copies will "
            "be saved. To correct this error, execute Assemble->Options and select Discard "
            "Temporary Files on Quit, then quit and restart Murgo");
  EXPECT_FALSE(fs::exists(dir_ / "lab1.1000.rtf"));
  EXPECT_TRUE(fs::exists(dir_ / "lab1.rtf"));
  doc.OnCloseDocument();
}

// Two backups make copies 0000 and 0001. The checks after the block run once the document is both
// closed and destroyed; the source itself must remain.
TEST_F(ProgramFilesTest, DiscardedCopiesGoWithTheDocument) {
  SetDiscardTempFiles(1);
  {
    CProgramDoc doc;
    doc.Editor().ReplaceSel("nop", false);
    ASSERT_TRUE(doc.OnSaveDocument(Path("lab1.rtf")));
    doc.SaveBackupCopy();
    doc.SaveBackupCopy();
    EXPECT_TRUE(fs::exists(dir_ / "lab1.0001.rtf"));
    fs::remove(dir_ / "lab1.0000.rtf");  // gone already: skipped
    doc.OnCloseDocument();
  }
  EXPECT_FALSE(fs::exists(dir_ / "lab1.0001.rtf"));
  EXPECT_TRUE(fs::exists(dir_ / "lab1.rtf"));
}

// Adds a listing window, which the tests read for the assembler's output and messages. It is
// created after the base set-up and destroyed before the base tear-down, while the bench still
// stands.
class AssembleCommandTest : public ProgramFilesTest {
 protected:
  void SetUp() override {
    ProgramFilesTest::SetUp();
    listing_ = std::make_unique<uctest::OutputWindow>(uctest::OutputWindow::Listing);
  }
  void TearDown() override {
    listing_.reset();
    ProgramFilesTest::TearDown();
  }
  std::unique_ptr<uctest::OutputWindow> listing_;
};

// Two bytes at $F000 for ldaa put loop at $F002, and the last two lines store main's address in
// the reset vector at $FFFE.
constexpr const char* kProgram =
    "        org  $F000\n"
    "main    ldaa #$55\n"
    "loop    bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

TEST_F(AssembleCommandTest, AssembleFillsMemoryS19AndListingAndResets) {
  NewDoc();
  SetAutoCreateS19(1);
  CProgramDoc doc;
  doc.Editor().ReplaceSel(kProgram, false);
  ASSERT_TRUE(doc.OnSaveDocument(Path("lab1.rtf")));
  OnAssemble(doc);
  std::uint8_t byte = 0;
  ASSERT_TRUE(PeekByte(0xF000, byte));
  // $86 is the opcode of ldaa with an immediate operand, the first byte of main.
  EXPECT_EQ(byte, 0x86);
  EXPECT_EQ(IsProgramReady(), 1u);
  // The PC holds the address from the vector, so the assembly ended with a reset.
  EXPECT_EQ(GetRegPC(), 0xF000u);
  // S9 is the closing record, so its presence shows the file was written to its end.
  EXPECT_NE(ReadAll(dir_ / "lab1.s19").find("S9"), std::string::npos);
  EXPECT_NE(listing_->Text().find("main"), std::string::npos);
  EXPECT_FALSE(doc.Editor().TextDocument()->isUndoAvailable());
  doc.OnCloseDocument();
}

// Open reads a source in the one encoding of its file: UTF-8 when all of it is, else
// Windows-1252 (a byte that is no UTF-8, the u-umlaut $FC, makes the s-sharp and opening quote
// $DF $93 two characters, not one UTF-8 character); a byte order mark at its start is no part of
// the text. Alone, $DF $93 are valid UTF-8 of a character no byte stores: the assembly fails and
// says how the file was read. A save as RTF keeps every letter.
TEST_F(AssembleCommandTest, OpenReadsASourceInTheOneEncodingOfItsFile) {
  // One row for each way of reading a file; the loop takes each through open, assemble, save as
  // RTF and reopen.
  struct Case {
    const char* name;
    const char* bytes;
    const char* comment;  // the first line as the window shows it
    bool stored;          // "da" and $DF $93 stored, else an error for U+07D3
  };
  // In the first row $FC is not valid UTF-8, so the whole file is read as Windows-1252. In the
  // second, $DF $93 combine to (0x1F << 6) | 0x13 = 0x7D3, one character. In the last two, C3 9F
  // is U+00DF and E2 80 9C is U+201C, which Windows-1252 stores as $DF and $93.
  const Case kCases[] = {
      {"windows1252.asm",
       "* f\xFCr da\xDF\x93\r\n        org  $F000\r\n        fcc  /da\xDF\x93/\r\n",
       "* f\u00FCr da\u00DF\u201C", true},
      {"windows1252-alone.asm", "* da\xDF\x93\r\n        org  $F000\r\n        fcc  /da\xDF\x93/\r\n",
       "* da\u07D3", false},
      {"utf8.asm",
       "* \u010D \u041F\n        org  $F000\n        fcc  /da\xC3\x9F\xE2\x80\x9C/\n",
       "* \u010D \u041F", true},
      {"mark.asm",
       "\xEF\xBB\xBF* comment\n        org  $F000\n        fcc  /da\xC3\x9F\xE2\x80\x9C/\n",
       "* comment", true},
  };
  NewDoc();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteAll(dir_ / c.name, c.bytes);
    CProgramDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path(c.name)));
    const std::string text = doc.Editor().GetText();
    // Cuts at whichever line end comes first, since the rows use both CR LF and LF.
    EXPECT_EQ(text.substr(0, text.find_first_of("\r\n")), c.comment);
    OnAssemble(doc);
    EXPECT_EQ(IsProgramReady(), c.stored ? 1u : 0u);
    if (c.stored) {
      std::string stored;
      // fcc stores one byte per character from $F000, so the four characters fill $F000 to $F003.
      for (std::uint32_t address = 0xF000; address < 0xF004; ++address) {
        std::uint8_t byte = 0;
        ASSERT_TRUE(PeekByte(address, byte));
        stored += static_cast<char>(byte);
      }
      // The same four bytes are expected whether the file was read as UTF-8 or as Windows-1252.
      EXPECT_EQ(stored, "da\xDF\x93");
    } else {
      EXPECT_NE(listing_->Text().find("\u07D3 (U+07D3) has no Windows-1252 code; the file was "
                                      "read as UTF-8 because all of it is valid UTF-8"),
                std::string::npos)
          << listing_->Text();
    }
    // Saved as RTF and opened again, the window holds the same letters.
    const std::string rtf = std::string(c.name) + ".rtf";
    ASSERT_TRUE(doc.OnSaveDocument(Path(rtf)));
    CProgramDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(Path(rtf)));
    EXPECT_EQ(reopened.Editor().GetText(), doc.Editor().GetText());
    reopened.OnCloseDocument();
    doc.OnCloseDocument();
  }
}

TEST_F(AssembleCommandTest, ThreeAssembliesWithSaveOnAssembleLeaveThreeCopies) {
  NewDoc();
  SetSaveOnAssemble(1);
  CProgramDoc doc;
  doc.Editor().ReplaceSel(kProgram, false);
  ASSERT_TRUE(doc.OnSaveDocument(Path("lab1.rtf")));
  // Each assembly saves one copy, while the plain save above makes none; otherwise the numbers
  // would end at 0003.
  for (int i = 0; i < 3; ++i) OnAssemble(doc);
  for (const char* n : {"lab1.0000.rtf", "lab1.0001.rtf", "lab1.0002.rtf"})
    EXPECT_TRUE(fs::exists(dir_ / n)) << n;
  EXPECT_FALSE(fs::exists(dir_ / "lab1.0003.rtf"));
  EXPECT_EQ(doc.NextBackupNumber, 3u);
  doc.OnCloseDocument();
}

// The source is x.asm, but saving on assembly writes x.rtf, a file this document neither opened
// nor saved. The test answers Cancel, then Yes, then assembles once more.
TEST_F(AssembleCommandTest, AnUnrelatedRtfFileIsReplacedOnlyAfterAQuestionNamingIt) {
  NewDoc();
  SetSaveOnAssemble(1);
  SetAutoCreateS19(1);
  const std::string report = "{\\rtf1 a word-processor report, not the source}";
  WriteAll(dir_ / "x.rtf", report);
  WriteAll(dir_ / "x.0000.rtf", "an older copy");
  WriteAll(dir_ / "x.asm", kProgram);
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Path("x.asm")));
  // Cancel: the Assemble ends before anything is written.
  boxes_->answers = {platform::kIdCancel};
  doc.OnCommand(cmd::kAssemble);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, ForeignFileQuestion(Path("x.rtf")));
  EXPECT_EQ(boxes_->shown[0].style, platform::kMbYesNoCancel | platform::kMbIconExclamation);
  EXPECT_EQ(ReadAll(dir_ / "x.rtf"), report);
  EXPECT_FALSE(fs::exists(dir_ / "x.s19"));
  // The scan found x.0000.rtf, so 0001 would be the next copy; its absence shows that Cancel came
  // before the backup too.
  EXPECT_FALSE(fs::exists(dir_ / "x.0001.rtf"));
  // Replace: the source takes its place, the copy takes the first free number.
  boxes_->answers = {platform::kIdYes};
  doc.OnCommand(cmd::kAssemble);
  // The list of boxes keeps growing: one from the cancelled run and one from this run. The third
  // run must leave it at two.
  EXPECT_EQ(boxes_->shown.size(), 2u);
  EXPECT_EQ(ReadAll(dir_ / "x.0000.rtf"), "an older copy");
  EXPECT_NE(ReadAll(dir_ / "x.0001.rtf"), report);
  EXPECT_NE(ReadAll(dir_ / "x.rtf"), report);
  EXPECT_TRUE(fs::exists(dir_ / "x.s19"));
  // Its own file now: the next Assemble asks nothing.
  doc.OnCommand(cmd::kAssemble);
  EXPECT_EQ(boxes_->shown.size(), 2u);
  EXPECT_TRUE(fs::exists(dir_ / "x.0002.rtf"));
  doc.OnCloseDocument();
}

// The S19 name is the source's base name plus "s19", here the source's own path, so writing the
// output would destroy the program text.
TEST_F(AssembleCommandTest, ASourceThatWouldBeItsOwnS19IsNotAssembled) {
  NewDoc();
  SetAutoCreateS19(1);
  WriteAll(dir_ / "prog.s19", kProgram);
  CProgramDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Path("prog.s19")));
  // Set beforehand so that a started assembly would show: a run that fails clears this flag.
  SetProgramReady();
  doc.OnCommand(cmd::kAssemble);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text,
            "Not assembled: the output file " + Path("prog.s19") + " is the source file itself");
  EXPECT_EQ(ReadAll(dir_ / "prog.s19"), kProgram);
  EXPECT_EQ(IsProgramReady(), 1u);  // nothing happened
  doc.OnCloseDocument();
}

TEST_F(AssembleCommandTest, AFailedAssemblyLeavesNoProgramReady) {
  NewDoc();
  // Starts from ready, so the zero below is the work of the failed run and not the initial state.
  SetProgramReady();
  CProgramDoc doc;
  doc.Editor().ReplaceSel("        zork\n", false);
  OnAssemble(doc);
  EXPECT_EQ(IsProgramReady(), 0u);
  // Lines count from 0, and the unknown instruction is on the first.
  EXPECT_EQ(doc.FirstErrorLine, 0);
  doc.OnCloseDocument();
}

TEST_F(AssembleCommandTest, Pass1WritesTheSymbolTableToTheLog) {
  NewDoc();
  CProgramDoc doc;
  doc.Editor().ReplaceSel(kProgram, false);
  SetProgramReady();
  OnPass1(doc);
  const std::string log = log_->Text();
  const std::size_t title = log.find("********The Symbol Table is created during Pass 1 *******\n");
  ASSERT_NE(title, std::string::npos);
  // The search starts at the title, so a match earlier in the log does not count.
  EXPECT_NE(log.find("loop         $F002 \n", title), std::string::npos);
  EXPECT_NE(log.find("main         $F000 \n", title), std::string::npos);
  // main is defined first but listed second, so the table does not follow the order of definition.
  EXPECT_LT(log.find("loop         $F002"), log.find("main         $F000"));
  // Pass 1 alone stores no finished program, so the flag set above must be cleared.
  EXPECT_EQ(IsProgramReady(), 0u);
  doc.OnCloseDocument();
}

TEST_F(AssembleCommandTest, CommandsAreEnabledAsTheDocumentAllows) {
  CProgramDoc source;
  // The document is empty; saving gives it the name whose extension the command checks depend on.
  ASSERT_TRUE(source.OnSaveDocument(Path("lab1.rtf")));
  auto enabled = [](CProgramDoc& doc, unsigned id) {
    // A fresh update object for each query keeps one answer from carrying over to the next.
    platform::CommandUpdate update(id);
    doc.OnUpdateCommand(update);
    return update.IsEnabled();
  };
  EXPECT_FALSE(enabled(source, 32775));  // no microcomputer: no Assemble
  EXPECT_TRUE(enabled(source, 32779));   // Options stay
  NewDoc();
  EXPECT_TRUE(enabled(source, 32775));
  EXPECT_TRUE(enabled(source, 32850));
  // This command is off for an RTF source and on for a C source, the reverse of the two commands
  // above.
  EXPECT_FALSE(enabled(source, 32882));
  CProgramDoc c;
  ASSERT_TRUE(c.OnSaveDocument(Path("lab1.c")));
  EXPECT_FALSE(enabled(c, 32775));
  EXPECT_FALSE(enabled(c, 32850));
  EXPECT_TRUE(enabled(c, 32882));
  source.OnCloseDocument();
  c.OnCloseDocument();
}

}  // namespace

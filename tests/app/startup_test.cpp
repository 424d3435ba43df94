// Start-up from the profile and shut-down back into it.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>

#include "app/derivative_setup.h"
#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/murgo_app.h"
#include "app/program_doc.h"
#include "app/uc_file.h"
#include "engine/atd.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "output/editor_colors.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/help_topics.h"
#include "platform/rich_edit_view.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"
#include "tests/app/support/profile_settings.h"

namespace {

using StartUp = AppFixture;

// The expected values are those of a start without any stored setting. A changed default must be
// changed here as well, and it also affects the stored file that the exit test compares with.
TEST_F(StartUp, EmptyProfileGivesTheDefaults) {
  CMurgoApp& app = Start();
  EXPECT_EQ(GetMicrocomputer(), 812u);
  EXPECT_EQ(GetAutoColorMode(), 1u);
  EXPECT_EQ(app.Board().GetComPort(), 1u);
  EXPECT_EQ(app.MruFileCount, 8);
  EXPECT_EQ(app.MaximizeWindow, 1);
  EXPECT_EQ(app.EditorOnly, 0);
  EXPECT_EQ(app.MirrorToAsm, 0);
  // Walks the colour table itself, so a text class added there is checked without a change here;
  // the key is printed to show which one failed.
  for (const EditorColorEntry& entry : kEditorColorTable)
    EXPECT_EQ(GetEditorTextFormat(entry.textClass), DefaultEditorTextFormat(entry.textClass))
        << entry.colorKey;
  EXPECT_EQ(GetListingExtension(), "");
  EXPECT_EQ(GetListingAbsoluteAddresses(), 1u);
  EXPECT_EQ(GetListingAddressColumn(), 1u);
  EXPECT_EQ(GetListingLabelColumn(), 43u);
  EXPECT_EQ(GetAsmListingAddressColumn(), 15u);
  EXPECT_EQ(GetAsmListingLabelColumn(), 32u);
  EXPECT_EQ(GetMapExtension(), "");
  EXPECT_EQ(GetMapAddressColumn(), 0u);
  EXPECT_EQ(GetMapSymbolColumn(), 0u);
  EXPECT_EQ(GetMapPrimarySearchString(), "");
  EXPECT_EQ(GetMapSecondarySearchString(), "");
  // Every start-up option is on but the automatic S19 file; the error limit is 5.
  EXPECT_EQ(GetAutoCreateS19(), 0u);
  EXPECT_EQ(GetFollowPc(), 1u);
  EXPECT_EQ(GetHaltOnUnimplementedIo(), 1u);
  EXPECT_EQ(GetDiscardTempFiles(), 1u);
  EXPECT_EQ(GetMaxErrors(), 5u);
  EXPECT_EQ(GetSciBitCycles(), 64u);
  EXPECT_EQ(GetAtdResolution(), 8u);
  EXPECT_EQ(GetAtdSequenceLength(), 4u);
  EXPECT_EQ(IsReal9S12Mode(), 0u);
  EXPECT_EQ(GetProgramTitle(), "Murgo - Version 1.37 ");
  EXPECT_EQ(GetVersionNumber(), 137u);
  EXPECT_EQ(GetStackFormat(), "H");
  EXPECT_EQ(GetMemoryBoxFormat(), "h");
  EXPECT_TRUE(app.MainFrame()->isMaximized());
  EXPECT_EQ(app.PageMargins.left, 1000);
  EXPECT_EQ(app.PageMargins.top, 1440);
  // The six document types, the program's first.
  std::vector<unsigned> ids;
  for (platform::DocTemplate* t : app.DocManager()->Templates()) ids.push_back(t->ResourceId());
  // The order is compared too, not just the set of types.
  EXPECT_EQ(ids, (std::vector<unsigned>{129, 130, 131, 132, 133, 135}));
  EXPECT_NE(GetLogView(), nullptr);
  EXPECT_NE(GetListingView(), nullptr);
  EXPECT_TRUE(boxes_->shown.empty());
}

// File/New of a microcomputer, then Save: the file holds what the new profile gave.
TEST_F(StartUp, ANewMicrocomputerFileHoldsTheNewProfilesSettings) {
  CMurgoApp& app = Start();
  platform::Document* uc = app.DocManager()->NewDocument(kIdrUcType);
  ASSERT_NE(uc, nullptr);
  const std::string path = (dir_ / "fresh.uc").string();
  // Takes the place of the file dialog: the save asks this function for a name and gets the path
  // in the test's folder.
  app.DocManager()->SetFileNamePrompt(
      [&](bool, const std::string&, const std::string&) { return path; });
  ASSERT_TRUE(app.DocManager()->SaveDocument(uc, true));
  const std::string bytes = ReadFile(path);
  const std::optional<UcFile> file =
      DecodeUcFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(file);
  // Compares the settings read back from the saved bytes, not those in memory, so an error in
  // writing or decoding shows up here.
  EXPECT_EQ(uctest::ProfileSettingsOf(*file), uctest::NewProfileSettings());
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(StartUp, ExitWritesEveryKeyInOrder) {
  Start();
  const std::string written = Exit();
  const std::string expected = ReadFile(std::string(MURGO_TEST_DATA) + "/empty_profile_exit.ini");
  // The whole text is compared, so a missing key, an extra one or a changed order fails the test.
  EXPECT_EQ(written, expected);
}

TEST_F(StartUp, AProfileThatCannotBeWrittenIsReportedOnceWithItsNameAndReason) {
  struct Case {
    const char* name;
    std::filesystem::path profile;
    const char* reason;  // empty: any reason the writer gives
  };
  // Two different causes of failure: the folder gone is not created at all, and in the second case
  // a folder already occupies the profile's own name.
  const Case cases[] = {
      {"its folder is gone", dir_ / "gone" / "Murgo.ini", "No such file or directory"},
      {"a folder has its name", dir_ / "Murgo.ini.d", ""},
  };
  std::filesystem::create_directories(dir_ / "Murgo.ini.d");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Start, because the program receives the profile's path when it is created.
    profilePath_ = c.profile;
    Start();
    // Drops whatever the start may have shown, so that the single box counted below belongs to the
    // exit.
    boxes_->shown.clear();
    Exit();
    ASSERT_EQ(boxes_->shown.size(), 1u);
    const std::string& text = boxes_->shown[0].text;
    // The writer's line: the file, then why.
    const std::string writer = "Cannot write " + c.profile.string() + ": ";
    // The message may have text before this line, so the writer's part is searched for and
    // everything after the file name is taken as the reason.
    const std::size_t at = text.find(writer);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string reason = text.substr(at + writer.size());
    EXPECT_FALSE(reason.empty()) << text;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << text;
    // The program is destroyed before the next round starts another one.
    app_.reset();
  }
  // A profile that can be written says nothing.
  profilePath_ = dir_ / "Murgo.ini";
  // The opposite case: without it, a program that shows a box at each exit would pass the loop
  // above.
  Start();
  boxes_->shown.clear();
  Exit();
  EXPECT_TRUE(boxes_->shown.empty());
  EXPECT_FALSE(ReadFile(profilePath_).empty());
}

// The files are created with relative names and read back through the test's folder, so that
// folder must be the current directory here. Old contents must vanish from the files and must not
// turn up in the listing window.
TEST_F(StartUp, OutputFilesAreTruncatedInTheCurrentDirectory) {
  std::ofstream("TheLog.RTF") << "{\\rtf1 old log}";
  std::ofstream("TheList.RTF") << "old listing";
  Start();
  EXPECT_EQ(ReadFile(dir_ / "TheLog.RTF"), "");
  EXPECT_EQ(ReadFile(dir_ / "TheList.RTF"), "");
  EXPECT_EQ(GetListingView()->GetTextLength(), 0);
}

TEST_F(StartUp, UnknownMicrocomputerFallsBackToTheMc68hc812a4) {
  WriteProfile("[Microcomputer]\r\nDefault Microcomputer Type=999\r\n");
  Start();
  EXPECT_EQ(GetMicrocomputer(), 812u);
  // The replacement is written back, so the unknown number 999 does not survive the next exit.
  EXPECT_NE(Exit().find("[Microcomputer]\nDefault Microcomputer Type=812\n"), std::string::npos);
}

// One accepted part number with the processor family and the base cycle time that its selection
// must bring.
struct ProfilePart {
  std::uint32_t code, family, cycleNs;
};

class StartUpOnAPart : public AppFixture, public ::testing::WithParamInterface<ProfilePart> {};

TEST_P(StartUpOnAPart, IsSelectedWithoutAFallbackNoteAndWrittenBack) {
  const ProfilePart& part = GetParam();
  const std::string code = std::to_string(part.code);
  WriteProfile("[Microcomputer]\r\nDefault Microcomputer Type=" + code + "\r\n");
  Start();
  EXPECT_EQ(GetMicrocomputer(), part.code);
  EXPECT_EQ(GetCpuFamily(), part.family);
  EXPECT_EQ(GetBaseCycleTime(), part.cycleNs);
  const std::string log = GetLogView()->GetText();
  // Neither the note about an unsimulated part nor the name of the default part may be in the log,
  // which rules out a silent fallback as well.
  EXPECT_EQ(log.find("is not simulated"), std::string::npos) << log;
  EXPECT_EQ(log.find("MC68HC812A4"), std::string::npos) << log;
  EXPECT_NE(Exit().find("[Microcomputer]\nDefault Microcomputer Type=" + code + "\n"),
            std::string::npos);
}

// Each family is reached by two numbers: 705 and 5 give family 5, 708 and 8 give family 8. The
// test names are made from the numbers, so a number may not appear twice.
INSTANTIATE_TEST_SUITE_P(SixAndEightHundredParts, StartUpOnAPart,
                         ::testing::Values(ProfilePart{705, 5, 500}, ProfilePart{5, 5, 500},
                                           ProfilePart{708, 8, 125}, ProfilePart{8, 8, 125}),
                         [](const auto& info) { return std::to_string(info.param.code); });

// The number selects the part while the family is reported separately: 711 belongs to family 11.
TEST_F(StartUp, A6811FromTheProfileIsSelectedAndWrittenBack) {
  WriteProfile("[Microcomputer]\r\nDefault Microcomputer Type=711\r\n");
  Start();
  EXPECT_EQ(GetMicrocomputer(), 711u);
  EXPECT_EQ(GetCpuFamily(), 11u);
  EXPECT_EQ(GetBaseCycleTime(), 500u);
  EXPECT_EQ(GetLogView()->GetText().find("is not simulated"), std::string::npos);
  EXPECT_NE(Exit().find("[Microcomputer]\nDefault Microcomputer Type=711\n"), std::string::npos);
}

// The capitals are written back on exit too, so the profile ends up with LST where lst was given.
// The search string must keep its case in both directions.
TEST_F(StartUp, ExtensionsAreKeptInCapitalsAndSearchStringsAsTyped) {
  WriteProfile(
      "[Open S19 Mode]\r\nListing File Extension=lst\r\nMap File Extension=map\r\n"
      "Primary string right before symbols in the Map File=Symbols:\r\n");
  Start();
  EXPECT_EQ(GetListingExtension(), "LST");
  EXPECT_EQ(GetMapExtension(), "MAP");
  EXPECT_EQ(GetMapPrimarySearchString(), "Symbols:");
  const std::string written = Exit();
  EXPECT_NE(written.find("Listing File Extension=LST\n"), std::string::npos);
  EXPECT_NE(written.find("Primary string right before symbols in the Map File=Symbols:\n"),
            std::string::npos);
}

TEST_F(StartUp, ProfileValuesAreUsedAsReadButANegativeRecentFileCount) {
  WriteProfile(
      "[General Information]\r\nNumber of files in MRU=-3\r\nAutomatic Coloring=2\r\n"
      "COM port=4\r\nAutomatic saving of ASM text file=1\r\nMaximize Window=0\r\n"
      "[Editor colors and effects]\r\nComment text color=255\r\nComment text effects=3\r\n");
  CMurgoApp& app = Start();
  // -3 is raised to 0 and also written back as 0. The other values in this profile are taken over
  // unchanged.
  EXPECT_EQ(app.MruFileCount, 0);
  EXPECT_EQ(GetAutoColorMode(), 2u);
  EXPECT_EQ(app.Board().GetComPort(), 4u);
  EXPECT_EQ(app.MirrorToAsm, 1);
  EXPECT_FALSE(app.MainFrame()->isMaximized());
  EXPECT_EQ(GetCommentTextFormat().crTextColor, 255u);
  EXPECT_EQ(GetCommentTextFormat().dwEffects, 3u);
  // This class has no keys in the profile, so its default must survive the change made to the
  // comment class.
  EXPECT_EQ(GetLabelTextFormat(), DefaultEditorTextFormat(EditorTextClass::Label));
  const std::string written = Exit();
  EXPECT_NE(written.find("Number of files in MRU=0\n"), std::string::npos);
  EXPECT_NE(written.find("Comment text color=255\nComment text effects=3\n"), std::string::npos);
}

// The recent-file list holds names as bytes: one that is no UTF-8 opens the file it names, and
// is written back as it was.
TEST_F(StartUp, ARecentFileNameThatIsNoUtf8OpensTheFileItNames) {
  // The byte FF cannot occur in UTF-8 text. A conversion to and from Unicode on the way would
  // replace it, and the name would no longer match the file. The hex escape ends at the dot, since
  // a dot is no hex digit.
  const std::string name = (dir_ / "b\xff.asm").string();
  std::ofstream(name, std::ios::binary) << " ldaa #$FF\n";
  WriteProfile("[Recent File List]\r\nFile1=" + name + "\r\n");
  CMurgoApp& app = Start();
  ASSERT_EQ(app.RecentFiles(), std::vector<std::string>{name});
  ASSERT_TRUE(Execute(cmd::kFileMruFirst));
  Pump();
  EXPECT_TRUE(boxes_->shown.empty()) << boxes_->shown.front().text;
  // The cast gives null when nothing was opened or the active document is of another type; the
  // next line stops the test before it is used.
  auto* doc = dynamic_cast<CProgramDoc*>(app.DocManager()->ActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPathName(), name);
  EXPECT_EQ(doc->Editor().GetText().rfind(" ldaa #$FF", 0), 0u) << doc->Editor().GetText();
  // Opening the file moves its name to the front of the list; it must neither be entered twice nor
  // be changed.
  EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{name});
  SavePicture(app.MainFrame(), "murgo_recent_file_not_utf8");
  EXPECT_NE(Exit().find("File1=" + name + "\n"), std::string::npos);
}

TEST_F(StartUp, ColumnsAndTheRecentFileCountAreHeldToTheDialogRanges) {
  const char* const columnKeys[] = {
      "Column containing the address in the Listing File",
      "Column containing the label in the Listing File",
      "Column containing the address in the Assembly Listing File",
      "Column containing the label in the Assembly Listing File",
      "Column containing the address in the Map File",
      "Column containing the symbol in the Map File"};
  // -1 and 4294967295 are the same 32 bits, read once as signed and once as unsigned, and
  // 2147483647 is the largest signed value. Each must end within the range whichever way it is
  // read.
  for (const char* value : {"-2", "4294967295", "2147483647", "-1"}) {
    SCOPED_TRACE(value);
    std::string profile = "[General Information]\r\nNumber of files in MRU=" + std::string(value) +
                          "\r\n[Open S19 Mode]\r\n";
    for (const char* key : columnKeys) profile += std::string(key) + "=" + value + "\r\n";
    WriteProfile(profile);
    CMurgoApp& app = Start();
    EXPECT_GE(app.MruFileCount, 0);
    EXPECT_LE(app.MruFileCount, 16);
    for (std::uint32_t column :
         {GetListingAddressColumn(), GetListingLabelColumn(), GetAsmListingAddressColumn(),
          GetAsmListingLabelColumn(), GetMapAddressColumn(), GetMapSymbolColumn()})
      EXPECT_LE(column, kMaxImportColumn);
    Exit();
  }
}

TEST_F(StartUp, ExitClosesTheHelpWindowSoThatNoWindowKeepsTheProgramAlive) {
  // The fixture's own help object is released first, so that the program uses its real help
  // window.
  help_.reset();  // the program's own help window
  CMurgoApp& app = Start();
  platform::ShowHelpContents();
  Pump();
  // Makes sure that help was really started; otherwise the loop over the windows would prove
  // nothing.
  ASSERT_NE(platform::GetHelpService(), nullptr);
  app.MainFrame()->close();
  Pump();
  // A Qt program normally ends when its last visible window is closed, so a window left visible
  // here would keep it running.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
  // The exit is done step by step instead of through Exit(), because the windows have to be
  // examined between closing the frame and leaving the program.
  app.ExitInstance();
  EXPECT_NE(ReadFile(profilePath_).find("Number of files in MRU=8"), std::string::npos);
}

// The two output files are treated differently in this mode: the listing file is still emptied,
// while the log file is left untouched.
TEST_F(StartUp, EditorOnlyModeHasOnlyTheProgramTypeAndNoOutputWindows) {
  std::ofstream("TheLog.RTF") << "kept";
  std::ofstream("TheList.RTF") << "emptied";
  WriteProfile("[General Information]\r\nEditor-Only Mode=1\r\n");
  CMurgoApp& app = Start();
  std::vector<unsigned> ids;
  for (platform::DocTemplate* t : app.DocManager()->Templates()) ids.push_back(t->ResourceId());
  EXPECT_EQ(ids, std::vector<unsigned>{136});
  EXPECT_EQ(GetLogDoc(), nullptr);
  EXPECT_EQ(GetListingDoc(), nullptr);
  EXPECT_TRUE(app.DocManager()->Documents().empty());
  EXPECT_EQ(ReadFile(dir_ / "TheList.RTF"), "");
  EXPECT_EQ(ReadFile(dir_ / "TheLog.RTF"), "kept");
  EXPECT_NE(Exit().find("Editor-Only Mode=1\n"), std::string::npos);
}

TEST_F(StartUp, ACommandLineOpensNothingAndPrintToOnlyNamesThePrinter) {
  std::ofstream("prog.rtf") << "lda #1";
  // Built by hand instead of with Start, because the command line has to be passed to
  // InitInstance.
  app_ = std::make_unique<CMurgoApp>(profilePath_);
  ASSERT_TRUE(app_->InitInstance({"-nosplash", "/pt", "prog.rtf", "Laser", "lpd", "lp0"}));
  EXPECT_EQ(app_->DocManager()->Documents().size(), 2u);  // the listing and the log
  // The print request is dropped after parsing and prog.rtf is not opened; the printer's names
  // alone are kept for the device names below.
  EXPECT_EQ(app_->CommandLine().shellCommand, CCommandLineInfo::FileNothing);
  // The block starts with four 16-bit words, low byte first, which take 8 bytes. The names follow,
  // each with a closing zero: lpd at 8, Laser at 8 + 4 = 12, and lp0 at 12 + 6 = 18, which ends
  // the block at 22 bytes.
  const std::vector<std::uint8_t> devNames = app_->MakeDevNames();
  // Offsets 8 (driver), 12 (device), 18 (port), default flag 0, then the three names.
  const std::vector<std::uint8_t> expected = {8, 0,   12,  0,   18,  0,   0, 0,   'l', 'p', 'd',
                                              0, 'L', 'a', 's', 'e', 'r', 0, 'l', 'p', '0', 0};
  EXPECT_EQ(devNames, expected);
  EXPECT_EQ(devNames.size(), 8 + 3 + 5 + 3 + 3u);
}

TEST(CommandLine, NamesWithoutAllPrinterPartsMakeNoDeviceNames) {
  // The driver and the port are left out on purpose: parsing still recognises the print request
  // and keeps the printer's name, and the driver's name stays empty.
  const CCommandLineInfo info = CCommandLineInfo::Parse({"/pt", "a.rtf", "Laser"});
  EXPECT_EQ(info.shellCommand, CCommandLineInfo::FilePrintTo);
  EXPECT_EQ(info.printerName, "Laser");
  EXPECT_TRUE(info.driverName.empty());
  EXPECT_TRUE(CCommandLineInfo::Parse({"/Embedding"}).showSplash == false);
  EXPECT_TRUE(CCommandLineInfo::Parse({"x.rtf"}).showSplash);
}

// An absolute path is a file to open, not a flag, while "/p" and the like stay flags.
TEST(CommandLine, AnAbsolutePathIsAFileName) {
  // Flags and absolute paths both begin with a slash, so the slash alone cannot decide which of
  // them an argument is.
  const CCommandLineInfo open = CCommandLineInfo::Parse({"/home/student/lab1.io"});
  EXPECT_EQ(open.shellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(open.fileName, "/home/student/lab1.io");
  // Both forms in one command line: the flag sets the action, and the path after it must become
  // the file name without undoing that action.
  const CCommandLineInfo print = CCommandLineInfo::Parse({"/p", "/home/student/lab1.rtf"});
  EXPECT_EQ(print.shellCommand, CCommandLineInfo::FilePrint);
  EXPECT_EQ(print.fileName, "/home/student/lab1.rtf");
}

}  // namespace

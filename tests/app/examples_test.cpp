// The examples shipped in examples/: one per part of the four families. Each microcomputer file
// holds its part and opening it selects the part; each I/O-device file opens; each source
// assembles for its part and, run with its I/O-device file, reaches its closing loop with what
// it shows (LEDs, a count in RAM, the terminal's text).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/microcomputers.h"
#include "app/program_doc.h"
#include "app/uc_doc.h"
#include "app/uc_file.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"
#include "tests/app/support/profile_settings.h"
#include "tests/app/support/uc_bench.h"
#include "tests/engine/support/tool_runs.h"

namespace {

const QString kExamples = QString(MURGO_TEST_DATA) + "/../../../examples";
// The listing's mark of the PC's line, as the listing file holds it.
constexpr const char* kPcMarker = "\xC2\xBB";

struct ExampleCase {
  const char* base;
  std::uint32_t code;
  bool hasIoFile;
  int steps;
  // What the run prints after "Assembly successful" and "Ran <steps> steps": the registers
  // (PC on the closing loop, which every example has reached well before its steps end) and
  // the memory dumped. The cycle count is left out: the loop's own cycles are not the point.
  const char* dump;
  const char* memory;    // "A:B" for --dump-mem, or null
  const char* terminal;  // what the terminal receives, or null for no terminal
};

const ExampleCase kExampleCases[] = {
    {"mc68hc705j1a_leds", 705, true, 30000,
     "PC=$030F SP=$00FF H=$00 X=$00 A=$AA CCR=$ED\n$0000: AA\n", "0000:0000",
     nullptr},
    {"mc68hc05c8a_sci", 5, true, 30000,
     "PC=$011E SP=$00FF H=$00 X=$04 A=$00 CCR=$EB\n", nullptr, "HC05"},
    {"mc68hc708xl36_count", 708, true, 30000,
     "PC=$6E14 SP=$044F H=$04 X=$50 A=$10 CCR=$6A\n$0000: 0F\n", "0000:0000",
     nullptr},
    {"mc68hc08ab32_timer", 8, true, 30000,
     "PC=$8025 SP=$044F H=$04 X=$50 A=$08 CCR=$6A\n$0050: 08\n", "0050:0050",
     nullptr},
    {"mc68hc711e9_leds", 711, true, 30000,
     "PC=$D010 SP=$01FF X=$0000 Y=$0000 D=$AA00 CCR=$59\n$1004: AA\n", "1004:1004",
     nullptr},
    {"mc68hc811e2_compare", 811, true, 30000,
     "PC=$F837 SP=$00FF X=$1000 Y=$0000 D=$083C CCR=$54\n$0040: 08\n", "0040:0040",
     nullptr},
    {"mc68hc11a1_overflow", 11, true, 30000,
     "PC=$C01B SP=$00FF X=$1000 Y=$0000 D=$8002 CCR=$54\n$1004: 02\n",
     "1004:1004", nullptr},
    {"mc68hc711d3_sci", 611, true, 30000,
     "PC=$F01F SP=$00FF X=$F028 Y=$0000 D=$0000 CCR=$54\n", nullptr, "HC711D3"},
    {"mc68hc711d3_pelm_count", 411, true, 30000,
     "PC=$801B SP=$00FF X=$0000 Y=$0000 D=$1000 CCR=$54\n$0100: 10\n", "0100:0100",
     nullptr},
    {"mc68hc711e0_pelm_rti", 311, false, 30000,
     "PC=$8019 SP=$01FF X=$0000 Y=$0000 D=$0400 CCR=$54\n$0040: 04\n", "0040:0040",
     nullptr},
    {"mc68hc711e9_axiom_sci", 511, true, 30000,
     "PC=$D03A SP=$01FF X=$0205 Y=$102E D=$0000 CCR=$54\n"
     "$0200: 41 78 69 6F 6D 00\n",
     "0200:0205", "Axiom"},
    {"mc68hc11e0_table", 211, true, 30000,
     "PC=$8023 SP=$01FF X=$0210 Y=$0000 D=$10E1 CCR=$54\n"
     "$0200: 00 01 04 09 10 19 24 31 40 51 64 79 90 A9 C4 E1\n",
     "0200:020F", nullptr},
    {"mc68hc812a4_leds", 812, true, 30000,
     "PC=$F014 SP=$0C00 X=$0000 Y=$0000 D=$0000 CCR=$57\n$0000: AA\n", "0000:0000",
     nullptr},
    {"mc68hc912b32_compare", 912, true, 30000,
     "PC=$803B SP=$0C00 X=$0000 Y=$0000 D=$083C CCR=$54\n$0800: 08\n", "0800:0800",
     nullptr},
    {"mc68hc912d60_sci", 512, true, 30000,
     "PC=$1025 SP=$1000 X=$1030 Y=$0000 D=$0000 CCR=$54\n", nullptr, "HC912D60"},
    {"mc9s12c32_leds", 612, true, 30000,
     "PC=$C015 SP=$4000 X=$0000 Y=$0000 D=$0000 CCR=$57\n$0240: AA\n", "0240:0240",
     nullptr},
    {"mc9s12dp512_sci", 712, true, 30000,
     "PC=$4025 SP=$4000 X=$402C Y=$0000 D=$0000 CCR=$54\n", nullptr, "9S12"},
};

std::vector<std::uint8_t> ReadBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString ExampleFile(const ExampleCase& example, const char* extension) {
  return QDir(kExamples).absoluteFilePath(QString(example.base) + extension);
}

TEST(Examples, EveryPartHasOneWithItsFiles) {
  std::set<std::uint32_t> parts;
  for (const ExampleCase& example : kExampleCases) {
    parts.insert(example.code);
    for (const char* extension : {".asm", ".uc"})
      EXPECT_TRUE(QFileInfo::exists(ExampleFile(example, extension)))
          << example.base << extension;
    EXPECT_EQ(QFileInfo::exists(ExampleFile(example, ".io")), example.hasIoFile) << example.base;
  }
  std::set<std::uint32_t> all;
  for (const MicrocomputerRow& row : Microcomputers()) all.insert(row.code);
  EXPECT_EQ(parts, all);
  // Nothing in the folder that the table does not name.
  const QStringList files = QDir(kExamples).entryList(QDir::Files);
  EXPECT_EQ(files.size(), static_cast<qsizetype>(std::size(kExampleCases) * 2 +
                                                 std::count_if(std::begin(kExampleCases),
                                                               std::end(kExampleCases),
                                                               [](const ExampleCase& e) {
                                                                 return e.hasIoFile;
                                                               })))
      << files.join(" ").toStdString();
}

// A file made by the examples' maker holds what a new profile gives: the listing's address
// column (with which the listing finds the PC's line), automatic colouring and the import
// settings.
TEST(Examples, TheMicrocomputerFilesHoldANewProfilesSettings) {
  for (const ExampleCase& example : kExampleCases) {
    const std::optional<UcFile> file = DecodeUcFile(ReadBytes(ExampleFile(example, ".uc")));
    ASSERT_TRUE(file) << example.base;
    EXPECT_EQ(uctest::ProfileSettingsOf(*file), uctest::NewProfileSettings()) << example.base;
  }
}

// As the README runs an example: its microcomputer file opened (with its I/O-device file), its
// source assembled and stepped; the listing marks the PC's line.
TEST(Examples, EachRunsFromItsMicrocomputerFileWithThePcMarked) {
  if (!QFileInfo::exists(benchtest::DriverPath()))
    GTEST_SKIP() << "murgo-headless is not built at " << benchtest::DriverPath().toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const ExampleCase& example : kExampleCases) {
    SCOPED_TRACE(example.base);
    std::vector<const char*> extensions = {".asm", ".uc"};
    if (example.hasIoFile) extensions.push_back(".io");
    for (const char* extension : extensions)
      ASSERT_TRUE(QFile::copy(ExampleFile(example, extension),
                              dir.filePath(QString(example.base) + extension)));
    const QString base = dir.filePath(example.base);
    const benchtest::ToolRun run = benchtest::RunTool(
        benchtest::DriverPath(), {"--uc-file", base + ".uc", "--source", base + ".asm",
                                  "--steps", "5", "--listing", base + ".lst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string listing = benchtest::ReadText(base + ".lst");
    EXPECT_NE(listing.find(kPcMarker), std::string::npos) << listing.substr(0, 2000);
  }
}

class ExampleFiles : public uctest::UcBench {};

// The file holds the part; opening it switches to the part from whichever was selected.
TEST_F(ExampleFiles, OpeningTheMicrocomputerFileSelectsThePart) {
  for (const ExampleCase& example : kExampleCases) {
    SCOPED_TRACE(example.base);
    const std::optional<UcFile> file = DecodeUcFile(ReadBytes(ExampleFile(example, ".uc")));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->microcomputerCode, example.code);
    SetMicrocomputer(example.code == 812 ? 705 : 812);
    CUCDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ExampleFile(example, ".uc").toStdString()));
    EXPECT_EQ(GetMicrocomputer(), example.code);
    EXPECT_EQ(doc.DerivativeName, file->derivativeName);
    doc.OnCloseDocument();
  }
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(ExampleFiles, TheIoDeviceFilesOpen) {
  for (const ExampleCase& example : kExampleCases) {
    if (!example.hasIoFile) continue;
    SCOPED_TRACE(example.base);
    CIODoc io;
    EXPECT_TRUE(io.OnOpenDocument(ExampleFile(example, ".io").toStdString()));
    io.OnCloseDocument();
  }
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST(Examples, EachAssemblesAndReachesItsLoop) {
  if (!QFileInfo::exists(benchtest::DriverPath()))
    GTEST_SKIP() << "murgo-headless is not built at " << benchtest::DriverPath().toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const ExampleCase& example : kExampleCases) {
    SCOPED_TRACE(example.base);
    // A copy, so that the S19 file the assembly writes lands in the temporary folder.
    const QString source = dir.filePath(QString(example.base) + ".asm");
    ASSERT_TRUE(QFile::copy(ExampleFile(example, ".asm"), source));
    QStringList arguments = {"--uc",    QString::number(example.code),
                             "--source", source,
                             "--steps", QString::number(example.steps),
                             "--dump-regs"};
    if (example.memory) arguments << "--dump-mem" << example.memory;
    if (example.hasIoFile) arguments << "--io" << ExampleFile(example, ".io");
    const QString terminal = dir.filePath(QString(example.base) + ".txt");
    if (example.terminal) arguments << "--terminal" << terminal;
    const benchtest::ToolRun run = benchtest::RunTool(benchtest::DriverPath(), arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string shown = std::regex_replace(run.out, std::regex(" CYCLES=[0-9]+"), "");
    EXPECT_EQ(shown, "Assembly successful\nRan " + std::to_string(example.steps) + " steps\n" +
                         example.dump);
    if (example.terminal) {
      EXPECT_EQ(benchtest::ReadText(terminal), example.terminal);
    }
  }
}

class ExampleInTheProgram : public AppFixture {
 protected:
  // File/Open with the file dialog answered by the path.
  platform::Document* OpenThroughFileOpen(const std::string& path) {
    app_->DocManager()->SetFileNamePrompt(
        [path](bool, const std::string&, const std::string&) { return path; });
    EXPECT_TRUE(Execute(cmd::kFileOpen)) << path;
    platform::FileDocument* doc = app_->DocManager()->FindOpenDocument(path);
    return doc ? doc->AsDocument() : nullptr;
  }
  // Whether some of the window's title bar is inside the document area and not under a window
  // above it.
  bool TitleBarShows(QMdiSubWindow* window) {
    QMdiArea* area = app_->DocManager()->Area();
    const QRect frame = window->geometry();
    QRegion title = QRegion(QRect(frame.topLeft(), QSize(frame.width(), 16))) &
                    QRegion(area->viewport()->rect());
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = order.indexOf(window) + 1; i < order.size(); ++i)
      if (order[i]->isVisible()) title -= QRegion(order[i]->geometry());
    return !title.isEmpty();
  }
  void CloseAllButTheLogAndListing() {
    for (platform::FileDocument* doc : app_->DocManager()->Documents())
      if (doc->AsDocument() != GetLogDoc() && doc->AsDocument() != GetListingDoc())
        app_->DocManager()->CloseDocument(doc->AsDocument());
  }
  // The example's files in the test's folder; the base path.
  std::string CopyExample(const ExampleCase& example) {
    for (const char* extension : {".asm", ".io", ".uc"}) {
      const QString copy = QString::fromStdString((dir_ / example.base).string()) + extension;
      if (QFileInfo::exists(ExampleFile(example, extension))) {
        EXPECT_TRUE(QFile::copy(ExampleFile(example, extension), copy));
      }
    }
    return (dir_ / example.base).string();
  }
};

// The README's order with the I/O-device file first: File/Open of it brings the microcomputer
// file, whose window can be seen behind the I/O window or beside it; then the source, Assemble
// and Go, and the program's text arrives on the terminal.
TEST_F(ExampleInTheProgram, TerminalExamplesRunWithTheIoFileOpenedFirst) {
  Start();
  for (const ExampleCase& example : kExampleCases) {
    if (!example.terminal) continue;
    SCOPED_TRACE(example.base);
    CloseAllButTheLogAndListing();
    boxes_->shown.clear();
    const std::string base = CopyExample(example);
    ASSERT_NE(dynamic_cast<CIODoc*>(OpenThroughFileOpen(base + ".io")), nullptr);
    auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
    ASSERT_NE(uc, nullptr);
    EXPECT_EQ(GetMicrocomputer(), example.code);
    Pump();
    const std::vector<platform::ChildFrame*> frames = app_->DocManager()->FramesOf(uc);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames.front()->isVisible());
    EXPECT_TRUE(TitleBarShows(frames.front()));
    platform::Document* source = OpenThroughFileOpen(base + ".asm");
    ASSERT_NE(source, nullptr);
    ActivateWindowOf(source);
    ASSERT_TRUE(Execute(cmd::kAssemble));
    ASSERT_EQ(IsProgramReady(), 1u);
    ASSERT_NE(GetTerminalControl(), nullptr);
    ASSERT_TRUE(Execute(cmd::kGo));
    for (int i = 0; i < 300 && GetTerminalControl()->GetText().find(example.terminal) ==
                                   std::string::npos; ++i)
      Pump(10);
    StopRunning();
    EXPECT_NE(GetTerminalControl()->GetText().find(example.terminal), std::string::npos)
        << GetTerminalControl()->GetText();
    EXPECT_EQ(GetLogView()->GetText().find("Lost data"), std::string::npos);
    if (std::string(example.base) == "mc9s12dp512_sci") {
      ActivateWindowOf(GetTerminalDoc());
      SavePicture(app_->MainFrame(), "example_io_first_terminal");
    }
    EXPECT_TRUE(boxes_->shown.empty());
  }
}

// The window of the file opened is the one in front, and every window the open brought along
// can be seen: at least its title bar shows beside or behind the opened one.
TEST_F(ExampleInTheProgram, TheOpenedFilesWindowIsInFrontAndWhatItBringsCanBeSeen) {
  Start();
  for (const ExampleCase& example : kExampleCases) {
    if (!example.hasIoFile) continue;
    SCOPED_TRACE(example.base);
    const std::string base = CopyExample(example);
    for (const char* extension : {".uc", ".io"}) {
      SCOPED_TRACE(extension);
      CloseAllButTheLogAndListing();
      Pump();
      const QList<QMdiSubWindow*> before = app_->DocManager()->Area()->subWindowList();
      platform::Document* opened = OpenThroughFileOpen(base + extension);
      ASSERT_NE(opened, nullptr);
      Pump();
      QMdiArea* area = app_->DocManager()->Area();
      const std::vector<platform::ChildFrame*> frames = app_->DocManager()->FramesOf(
          dynamic_cast<platform::FileDocument*>(opened));
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(area->activeSubWindow(), frames.front());
      EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), frames.front());
      int brought = 0;
      for (QMdiSubWindow* window : area->subWindowList()) {
        if (before.contains(window) || window == frames.front())
          continue;
        ++brought;
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(TitleBarShows(window));
      }
      EXPECT_GE(brought, 1);
      if (std::string(example.base) == "mc9s12dp512_sci")
        SavePicture(app_->MainFrame(), std::string("example_opened_") + (extension + 1));
    }
  }
  EXPECT_TRUE(boxes_->shown.empty());
}

// The README's road taken again and again: after the first Assemble the I/O-device file brings
// the source as NAME.rtf, which Assemble saved; File/Open of NAME.asm then shows that window
// instead of a second one, and Assemble asks nothing, also where it mirrors NAME.rtf to the
// NAME.asm that an earlier window wrote.
TEST_F(ExampleInTheProgram, TheReadmesRoadWorksTheSecondAndTheThirdTime) {
  Start();
  const ExampleCase& example = kExampleCases[0];
  const std::string base = CopyExample(example);
  for (int time = 1; time <= 6; ++time) {
    SCOPED_TRACE(time);
    // Three times without the .asm mirror, then three times with it.
    app_->MirrorToAsm = time > 3 ? 1 : 0;
    CloseAllButTheLogAndListing();
    boxes_->shown.clear();
    ASSERT_NE(dynamic_cast<CIODoc*>(OpenThroughFileOpen(base + ".io")), nullptr);
    // The program's windows: sources, not the log or the listing.
    const auto programs = [this] {
      std::vector<CProgramDoc*> found;
      for (platform::FileDocument* doc : app_->DocManager()->Documents())
        if (auto* program = dynamic_cast<CProgramDoc*>(doc); program && !program->IsOutputDocument())
          found.push_back(program);
      return found;
    };
    const std::size_t broughtSource = time == 1 ? 0 : 1;
    EXPECT_EQ(programs().size(), broughtSource);
    platform::Document* source = OpenThroughFileOpen(base + ".asm");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(programs().size(), 1u);
    EXPECT_EQ(app_->DocManager()->ActiveDocument(), dynamic_cast<platform::FileDocument*>(source));
    ASSERT_TRUE(Execute(cmd::kAssemble));
    EXPECT_EQ(IsProgramReady(), 1u);
    EXPECT_EQ(programs().size(), 1u);
    EXPECT_EQ(programs().front()->GetPathName(), base + ".rtf");
    EXPECT_TRUE(boxes_->shown.empty()) << boxes_->shown.front().text;
    // Nor is a file of its own kept as a stranger's.
    const std::string log = dynamic_cast<CProgramDoc*>(GetLogDoc())->Editor().GetText();
    EXPECT_EQ(log.find("was kept as"), std::string::npos) << log;
  }
}

// As a user starts: File/Open of an example's I/O-device file opens the microcomputer file of
// the same name with it, which switches to the example's part; the source then assembles for
// it and the run shows on the LEDs.
TEST_F(ExampleInTheProgram, OpeningItsIoFileSelectsThePartAndTheLedsShowTheRun) {
  Start();
  ASSERT_EQ(GetMicrocomputer(), 812u);
  const ExampleCase& example = kExampleCases[0];
  ASSERT_EQ(example.code, 705u);
  for (const char* extension : {".asm", ".io", ".uc"})
    ASSERT_TRUE(QFile::copy(ExampleFile(example, extension),
                            QString::fromStdString((dir_ / example.base).string()) + extension));
  const std::string base = (dir_ / example.base).string();
  auto* io = dynamic_cast<CIODoc*>(app_->DocManager()->OpenDocumentFile(base + ".io"));
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(GetMicrocomputer(), 705u);
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  ASSERT_NE(uc, nullptr);
  platform::Document* source = app_->DocManager()->OpenDocumentFile(base + ".asm");
  ASSERT_NE(source, nullptr);
  ActivateWindowOf(source);
  ASSERT_TRUE(Execute(cmd::kAssemble));
  ASSERT_EQ(IsProgramReady(), 1u);
  uc->OnReset();
  StartRun(0, -1);
  for (int i = 0; i < 100 && IsRunning(); ++i) ExecuteInstruction();
  StopRunning();
  std::uint8_t porta = 0;
  PeekByte(0x0000, porta);
  EXPECT_EQ(porta, 0xAA);
  io->UpdateAllViews(nullptr);
  QWidget* view = ActivateWindowOf(io);
  ASSERT_NE(view, nullptr);
  Pump();
  SavePicture(view, "example_j1a_leds");
  SavePicture(app_->MainFrame(), "example_j1a_leds_in_frame");
  EXPECT_TRUE(boxes_->shown.empty());
}

}  // namespace

// One window per file, through the running application's own commands: File/Open, the
// recent-file list, dropped files and companion files bring the window that shows a file to the
// front instead of opening a second one, whatever name leads to the file (a link, a hard link,
// "..", the source that Assemble saved as .rtf, that .rtf opened again for its unchanged .asm).
// Assemble asks before it replaces a file another window shows, and the Save As its question
// offers proposes a name that does not lead back to the question. A save asks before it replaces
// a file that changed on disk since its window read or saved it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/program_doc.h"
#include "app/program_files.h"
#include "engine/execution.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/disk_identity.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/qt_services.h"
#include "tests/app/support/app_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram =
    "        org  $F000\n"
    "main    ldaa #$55\n"
    "loop    bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

constexpr const char* kOtherRtf = "{\\rtf1 another copy of the program}";

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The file as changed a minute after the other.
void ChangedAfter(const fs::path& path, const fs::path& other) {
  fs::last_write_time(path, fs::last_write_time(other) + std::chrono::minutes(1));
}

class OneWindowPerFile : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
    ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
    WriteText(dir_ / "lab1.asm", kProgram);
    // The File/Open dialog answers with the name the test gives.
    Manager()->SetFileNamePrompt([this](bool save, const std::string& suggested,
                                        const std::string&) -> std::string {
      if (save) {
        proposed_.push_back(suggested);
        return saveAnswer_ ? saveAnswer_(suggested) : std::string();
      }
      return openAnswer_;
    });
  }

  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  // File/Open of a name as the user types it in the dialog.
  platform::FileDocument* FileOpen(const fs::path& path) {
    openAnswer_ = path.string();
    Execute(cmd::kFileOpen);
    Pump();
    return Manager()->ActiveDocument();
  }
  // The document windows the area holds.
  int WindowCount() { return static_cast<int>(Manager()->Area()->subWindowList().size()); }
  // The program window's Assemble command, as its menu runs it.
  void Assemble(CProgramDoc* doc) {
    ActivateWindowOf(doc);
    ASSERT_TRUE(Query(cmd::kAssemble).IsEnabled());
    Execute(cmd::kAssemble);
    Pump();
  }
  // Another window made the active one, so that bringing a window to the front shows.
  void ActivateSomethingElse() {
    ActivateWindowOf(GetUCDoc());
    ASSERT_EQ(Manager()->ActiveDocument()->AsDocument(), GetUCDoc());
  }

  // A line typed at the end of the program window.
  void TypeLine(CProgramDoc* doc, const std::string& line) {
    ActivateWindowOf(doc);
    const long end = doc->Editor().GetTextLength();
    doc->Editor().SetSel(end, end);
    doc->Editor().ReplaceSel(line + "\n", true);
    doc->SetModifiedFlag(true);
  }
  // Ctrl+S in the document's window.
  void Save(platform::Document* doc) {
    ActivateWindowOf(doc);
    Execute(cmd::kFileSave);
    Pump();
  }

  std::string openAnswer_;
  std::function<std::string(const std::string&)> saveAnswer_;
  std::vector<std::string> proposed_;
};

TEST_F(OneWindowPerFile, EveryNameOfAnOpenFileBringsItsWindowToTheFront) {
  fs::create_directories(dir_ / "sub");
  fs::create_symlink(dir_ / "lab1.asm", dir_ / "link.asm");
  fs::create_directory_symlink(dir_, dir_ / "linkdir");
  fs::create_hard_link(dir_ / "lab1.asm", dir_ / "hard.asm");
  auto* first = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "lab1.asm"));
  ASSERT_NE(first, nullptr);
  const int windows = WindowCount();
  const fs::path names[] = {
      dir_ / "lab1.asm",          dir_ / "link.asm", dir_ / "linkdir" / "lab1.asm",
      dir_ / "sub" / ".." / "lab1.asm", dir_ / "hard.asm",
  };
  for (const fs::path& name : names) {
    SCOPED_TRACE(name.string());
    ActivateSomethingElse();
    EXPECT_EQ(FileOpen(name), first);
    EXPECT_EQ(WindowCount(), windows);
  }
  // From the folder as the current directory, by a relative name.
  ActivateSomethingElse();
  EXPECT_EQ(FileOpen("lab1.asm"), first);
  EXPECT_EQ(WindowCount(), windows);
  // The recent-file list and a dropped file find the same window.
  ActivateSomethingElse();
  ASSERT_FALSE(app_->RecentFiles().empty());
  EXPECT_EQ(app_->RecentFiles().front(), (dir_ / "lab1.asm").string());
  Execute(cmd::kFileMruFirst);
  Pump();
  EXPECT_EQ(Manager()->ActiveDocument(), first);
  ActivateSomethingElse();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir_ / "link.asm").string()))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(app_->MainFrame(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(app_->MainFrame(), &drop);
  Pump();
  EXPECT_EQ(Manager()->ActiveDocument(), first);
  EXPECT_EQ(WindowCount(), windows);
  // A minimized window comes back.
  Manager()->FramesOf(first).front()->showMinimized();
  Pump();
  EXPECT_EQ(FileOpen(dir_ / "link.asm"), first);
  EXPECT_FALSE(Manager()->FramesOf(first).front()->isMinimized());
  SavePicture(app_->MainFrame(), "murgo_one_window_per_file");
}

TEST_F(OneWindowPerFile, ACompanionFileOpenAlreadyIsNotOpenedAgain) {
  // The source opened through a linked folder; the microcomputer file's companions from the
  // real one.
  fs::create_directory_symlink(dir_, dir_ / "linkdir");
  WriteText(dir_ / "lab5.rtf", kOtherRtf);
  Manager()->CloseDocument(GetUCDoc());
  ASSERT_NE(FileOpen(dir_ / "linkdir" / "lab5.rtf"), nullptr);
  Manager()->NewDocument(kIdrUcType);
  auto* uc = dynamic_cast<platform::FileDocument*>(GetUCDoc());
  ASSERT_TRUE(uc->OnSaveDocument((dir_ / "lab5.uc").string()));
  Manager()->CloseDocument(GetUCDoc());
  const int windows = WindowCount();
  ASSERT_NE(FileOpen(dir_ / "lab5.uc"), nullptr);
  EXPECT_EQ(WindowCount(), windows + 1);  // the microcomputer window only
}

TEST_F(OneWindowPerFile, AfterAssembleTheSourceAndItsRtfLeadToTheOneWindow) {
  SetSaveOnAssemble(1);
  auto* doc = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "lab1.asm"));
  ASSERT_NE(doc, nullptr);
  Assemble(doc);
  ASSERT_EQ(doc->GetTitle(), "lab1.rtf");
  EXPECT_TRUE(boxes_->shown.empty());
  const int windows = WindowCount();
  // The recent-file list names the file the window shows, and the source no more.
  ASSERT_FALSE(app_->RecentFiles().empty());
  EXPECT_EQ(app_->RecentFiles().front(), (dir_ / "lab1.rtf").string());
  EXPECT_EQ(std::count(app_->RecentFiles().begin(), app_->RecentFiles().end(),
                       (dir_ / "lab1.asm").string()),
            0);
  for (const char* name : {"lab1.asm", "lab1.rtf"}) {
    SCOPED_TRACE(name);
    ActivateSomethingElse();
    EXPECT_EQ(FileOpen(dir_ / name), doc);
    EXPECT_EQ(WindowCount(), windows);
  }
  ActivateSomethingElse();
  Execute(cmd::kFileMruFirst);
  Pump();
  EXPECT_EQ(Manager()->ActiveDocument(), doc);
  // A second Assemble asks nothing: no other window shows its files.
  Assemble(doc);
  EXPECT_TRUE(boxes_->shown.empty());
  EXPECT_EQ(WindowCount(), windows);

  // Saved under another name, the window no longer answers for the old source.
  saveAnswer_ = [this](const std::string&) { return (dir_ / "lab9.rtf").string(); };
  ActivateWindowOf(doc);
  Execute(cmd::kFileSaveAs);
  ASSERT_EQ(doc->GetTitle(), "lab9.rtf");
  auto* again = FileOpen(dir_ / "lab1.asm");
  EXPECT_NE(again, doc);
  EXPECT_EQ(WindowCount(), windows + 1);
}

// NAME.rtf opened again (as the project's files bring it) is the program Assemble saved from
// NAME.asm: File/Open of the .asm shows its window, unless the .asm changed after the .rtf.
TEST_F(OneWindowPerFile, AnRtfOpenedAgainAnswersForTheAsmItWasSavedFrom) {
  struct Case {
    const char* name;
    bool asmChangedAfter;
    bool oneWindow;
  };
  const Case cases[] = {
      {"saved from it", false, true},
      {"the .asm changed after", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager()->CloseAllDocuments();
    WriteText(dir_ / "lab4.asm", kProgram);
    WriteText(dir_ / "lab4.rtf", kOtherRtf);
    if (c.asmChangedAfter) ChangedAfter(dir_ / "lab4.asm", dir_ / "lab4.rtf");
    platform::FileDocument* rtf = FileOpen(dir_ / "lab4.rtf");
    ASSERT_NE(rtf, nullptr);
    const int windows = WindowCount();
    platform::FileDocument* opened = FileOpen(dir_ / "lab4.asm");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened == rtf, c.oneWindow);
    EXPECT_EQ(WindowCount(), c.oneWindow ? windows : windows + 1);
    EXPECT_EQ(Manager()->FindOpenDocument((dir_ / "lab4.asm").string()) == rtf, c.oneWindow);
  }
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(OneWindowPerFile, SaveAsOntoAFileAnotherWindowShowsIsRefused) {
  WriteText(dir_ / "lab2.asm", kProgram);
  auto* first = FileOpen(dir_ / "lab1.asm");
  auto* second = FileOpen(dir_ / "lab2.asm");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  saveAnswer_ = [this](const std::string&) { return (dir_ / "lab1.asm").string(); };
  boxes_->shown.clear();
  EXPECT_FALSE(Manager()->SaveDocument(second->AsDocument(), true));
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, platform::OpenElsewhereText((dir_ / "lab1.asm").string()));
  EXPECT_EQ(second->GetTitle(), "lab2.asm");
  EXPECT_EQ(ReadFile(dir_ / "lab1.asm"), kProgram);
}

struct QuestionCase {
  const char* name;
  int answer;
  bool acceptProposal;  // Save As takes the name it proposes
  bool assembled;
  const char* titleAfter;
};

// lab3.rtf is open in a window of its own; the window of lab3.asm assembles, which would save
// its source as lab3.rtf.
TEST_F(OneWindowPerFile, AssembleAsksBeforeItReplacesAFileAnotherWindowShows) {
  const QuestionCase cases[] = {
      {"cancel", platform::kIdCancel, false, false, "lab3.asm"},
      {"save under the name proposed", platform::kIdNo, true, true, "lab3-3.rtf"},
      {"replace it", platform::kIdYes, false, true, "lab3.rtf"},
  };
  SetSaveOnAssemble(1);
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Manager()->CloseAllDocuments();
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("lab3", 0) == 0) fs::remove(entry.path());
    ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
    WriteText(dir_ / "lab3.asm", kProgram);
    WriteText(dir_ / "lab3.rtf", kOtherRtf);
    // The .asm changed after the .rtf was saved: the .rtf window does not answer for it.
    ChangedAfter(dir_ / "lab3.asm", dir_ / "lab3.rtf");
    // A name taken already: the proposal goes past it.
    WriteText(dir_ / "lab3-2.asm", "; taken\n");
    auto* other = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "lab3.rtf"));
    auto* doc = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "lab3.asm"));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(other, doc);
    proposed_.clear();
    saveAnswer_ = [&](const std::string& suggested) {
      return c.acceptProposal ? suggested : std::string();
    };
    ClearProgramReady();
    boxes_->shown.clear();
    boxes_->answers = {c.answer};
    Assemble(doc);

    // One question, naming the file and the other window.
    ASSERT_EQ(boxes_->shown.size(), 1u);
    const std::string question = boxes_->shown[0].text;
    EXPECT_EQ(question, ForeignFileQuestion((dir_ / "lab3.rtf").string(), true, true));
    EXPECT_NE(question.find("open in another window"), std::string::npos) << question;
    EXPECT_EQ(IsProgramReady() != 0, c.assembled);
    EXPECT_EQ(doc->GetTitle(), c.titleAfter);
    EXPECT_EQ(ReadFile(dir_ / "lab3.rtf") == kOtherRtf, c.answer != platform::kIdYes);
    if (c.answer == platform::kIdNo) {
      ASSERT_EQ(proposed_.size(), 1u);
      EXPECT_EQ(proposed_[0], (dir_ / "lab3-3.asm").string());
      EXPECT_TRUE(fs::exists(dir_ / "lab3-3.rtf"));
    }
  }
}

TEST_F(OneWindowPerFile, TheQuestionAboutAnotherWindowsFileAsTheUserSeesIt) {
  SetSaveOnAssemble(1);
  WriteText(dir_ / "lab3.asm", kProgram);
  WriteText(dir_ / "lab3.rtf", kOtherRtf);
  ChangedAfter(dir_ / "lab3.asm", dir_ / "lab3.rtf");
  ASSERT_NE(FileOpen(dir_ / "lab3.rtf"), nullptr);
  auto* doc = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "lab3.asm"));
  ASSERT_NE(doc, nullptr);
  platform::QtMessageBoxes desktopBoxes(app_->MainFrame());
  fs::path picture;
  std::string shown;
  QTimer::singleShot(200, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text().toStdString();
    picture = SavePicture(box, "murgo_assemble_other_window_question");
    box->button(QMessageBox::Cancel)->click();
  });
  Assemble(doc);
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_NE(shown.find("open in another window"), std::string::npos) << shown;
  EXPECT_EQ(ReadFile(dir_ / "lab3.rtf"), kOtherRtf);
}

// lab4.rtf open in a window with a line typed; maybe another program writes the file meanwhile;
// then Save.
TEST_F(OneWindowPerFile, SaveAsksBeforeItReplacesAFileChangedOnDiskSinceItsWindowReadIt) {
  struct Case {
    const char* name;
    bool changedOnDisk;
    int answer;
    bool saved;
  };
  const Case cases[] = {
      {"unchanged: no question", false, platform::kIdYes, true},
      {"changed, No: file and window stay as they are", true, platform::kIdNo, false},
      {"changed, Yes: saved", true, platform::kIdYes, true},
  };
  const std::string path = (dir_ / "lab4.rtf").string();
  const std::string otherProgram = "; written by another program\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(path, kOtherRtf);
    auto* doc = dynamic_cast<CProgramDoc*>(FileOpen(path));
    ASSERT_NE(doc, nullptr);
    TypeLine(doc, "; typed here");
    const std::string text = doc->Editor().GetText();
    if (c.changedOnDisk) WriteText(path, otherProgram);
    boxes_->shown.clear();
    boxes_->answers = {c.answer};
    Save(doc);
    if (c.changedOnDisk) {
      ASSERT_EQ(boxes_->shown.size(), 1u);
      EXPECT_EQ(boxes_->shown[0].text, platform::ChangedOnDiskQuestion(path));
      EXPECT_NE(boxes_->shown[0].text.find(path), std::string::npos);
    } else {
      EXPECT_TRUE(boxes_->shown.empty());
    }
    if (c.saved) {
      EXPECT_NE(ReadFile(path).find("; typed here"), std::string::npos);
    } else {
      EXPECT_EQ(ReadFile(path), otherProgram);
    }
    EXPECT_EQ(doc->Editor().GetText(), text);
    EXPECT_EQ(doc->IsModified(), !c.saved);
    doc->SetModifiedFlag(false);
    Manager()->CloseDocument(doc);
  }
}

// Two windows on one file: Assemble in the window of dup.asm replaces dup.rtf after its
// question; the window of dup.rtf then no longer saves over it unasked.
TEST_F(OneWindowPerFile, AfterAnotherWindowReplacedItsFileAWindowsSaveAsks) {
  SetSaveOnAssemble(1);
  WriteText(dir_ / "dup.rtf", kOtherRtf);
  WriteText(dir_ / "dup.asm", kProgram);
  ChangedAfter(dir_ / "dup.asm", dir_ / "dup.rtf");  // so the .rtf does not answer for it
  const std::string rtf = (dir_ / "dup.rtf").string();
  auto* a = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "dup.rtf"));
  auto* b = dynamic_cast<CProgramDoc*>(FileOpen(dir_ / "dup.asm"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  TypeLine(a, "; from A");
  boxes_->shown.clear();
  Save(a);
  EXPECT_TRUE(boxes_->shown.empty());
  TypeLine(b, "; from B");
  boxes_->answers = {platform::kIdYes};
  Assemble(b);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, ForeignFileQuestion(rtf, true, true));
  const std::string savedByB = ReadFile(rtf);
  EXPECT_NE(savedByB.find("from B"), std::string::npos);

  TypeLine(a, "; again from A");
  boxes_->shown.clear();
  boxes_->answers = {platform::kIdNo};
  Save(a);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, platform::ChangedOnDiskQuestion(rtf));
  EXPECT_EQ(ReadFile(rtf), savedByB);
  EXPECT_TRUE(a->IsModified());
  // Asked again, Yes: A's text replaces the file, and now B's next Save asks.
  boxes_->shown.clear();
  boxes_->answers = {platform::kIdYes};
  Save(a);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_NE(ReadFile(rtf).find("again from A"), std::string::npos);
  EXPECT_FALSE(a->IsModified());
  TypeLine(b, "; again from B");
  boxes_->shown.clear();
  boxes_->answers = {platform::kIdNo};
  Save(b);
  ASSERT_EQ(boxes_->shown.size(), 1u);
  EXPECT_EQ(boxes_->shown[0].text, platform::ChangedOnDiskQuestion(rtf));
  EXPECT_EQ(ReadFile(rtf).find("again from B"), std::string::npos);
}

// The program empties the log file itself (here with the log window open): the log window's
// Save does not take that for another program's change.
TEST_F(OneWindowPerFile, TheLogWindowsSaveAsksNothingAfterTheProgramsOwnWrites) {
  platform::Document* log = GetLogDoc();
  ASSERT_NE(log, nullptr);
  CMurgoApp::ResetLogFile();
  boxes_->shown.clear();
  Save(log);
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST(FreeProgramName, ANumberedNameBesideThatNoFileOfItsSetTakes) {
  struct Case {
    const char* path;
    std::vector<std::string> taken;
    const char* proposed;
  };
  const Case cases[] = {
      {"/w/lab3.asm", {}, "/w/lab3-2.asm"},
      {"/w/lab3.asm", {"/w/lab3-2.asm"}, "/w/lab3-3.asm"},
      {"/w/lab3.asm", {"/w/lab3-2.rtf"}, "/w/lab3-3.asm"},
      {"/w/lab3.rtf", {"/w/lab3-2.asm"}, "/w/lab3-3.rtf"},
      {"/w/lab3-2.asm", {}, "/w/lab3-3.asm"},
      {"/w/lab3-9.asm", {"/w/lab3-10.rtf"}, "/w/lab3-11.asm"},
      {"/w/my-lab.asm", {}, "/w/my-lab-2.asm"},
      {"/w/lab", {}, "/w/lab-2"},
      {"/w/v1.2/lab.asm", {}, "/w/v1.2/lab-2.asm"},
      {"/w/-5.asm", {}, "/w/-5-2.asm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto taken = [&c](const std::string& name) {
      return std::find(c.taken.begin(), c.taken.end(), name) != c.taken.end();
    };
    EXPECT_EQ(FreeProgramName(c.path, taken), c.proposed);
  }
  EXPECT_EQ(FreeProgramName("/w/lab.asm", [](const std::string&) { return true; }),
            "/w/lab.asm");
}

}  // namespace

// The files of the Assemble command, through the real command of a running application: a file
// the program window did not write is replaced only when the user says so, an untitled program
// writes no file named after an empty path, the windows and the save question name the same
// file, Save As adds the document type's extension, a numbered copy's .asm mirror keeps its
// number and goes with it, and a mirror from an earlier run is its window's own only while it
// holds the .rtf's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/menu_tables.h"
#include "app/program_doc.h"
#include "app/program_files.h"
#include "engine/execution.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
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

constexpr const char* kReport = "{\\rtf1 a word-processor report, not the source}";

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AssembleFilesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
    ASSERT_NE(app_->DocManager()->NewDocument(kIdrUcType), nullptr);
  }
  CProgramDoc* Open(const std::string& name) {
    return dynamic_cast<CProgramDoc*>(app_->DocManager()->OpenDocumentFile((dir_ / name).string()));
  }
  // The program window's Assemble command, as its menu runs it.
  void Assemble(CProgramDoc* doc) {
    ActivateWindowOf(doc);
    ASSERT_TRUE(Query(cmd::kAssemble).IsEnabled());
    Execute(cmd::kAssemble);
  }
  // The titles of every document window.
  static std::set<std::string> WindowTitles() {
    std::set<std::string> titles;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* frame = qobject_cast<platform::ChildFrame*>(widget))
        titles.insert(frame->windowTitle().toStdString());
    return titles;
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }
};

struct ForeignCase {
  const char* name;
  int answer;             // to the question about lab3.rtf
  const char* otherName;  // typed in Save As after "No"; empty: the dialog is cancelled
  bool assembled;
  const char* sourceCopy;  // the file that holds the source as RTF afterwards, or empty
  const char* title;       // of the program window afterwards
};

TEST_F(AssembleFilesTest, AFileTheWindowDidNotWriteIsReplacedOnlyWhenTheUserSaysSo) {
  const ForeignCase cases[] = {
      {"replace it", platform::kIdYes, "", true, "lab3.rtf", "lab3.rtf"},
      {"save under another name", platform::kIdNo, "lab3b.asm", true, "lab3b.rtf", "lab3b.rtf"},
      {"another name, then the dialog cancelled", platform::kIdNo, "", false, "", "lab3.asm"},
      {"cancel", platform::kIdCancel, "", false, "", "lab3.asm"},
  };
  SetSaveOnAssemble(1);
  SetAutoCreateS19(1);
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.name);
    app_->DocManager()->CloseAllDocuments();
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("lab3", 0) == 0) fs::remove(entry.path());
    ASSERT_NE(app_->DocManager()->NewDocument(kIdrUcType), nullptr);
    WriteText(dir_ / "lab3.asm", kProgram);
    WriteText(dir_ / "lab3.rtf", kReport);
    CProgramDoc* doc = Open("lab3.asm");
    ASSERT_NE(doc, nullptr);
    app_->DocManager()->SetFileNamePrompt(
        [&](bool, const std::string&, const std::string&) -> std::string {
          return *c.otherName ? (dir_ / c.otherName).string() : "";
        });
    ClearProgramReady();
    boxes_->shown.clear();
    boxes_->answers = {c.answer};
    Assemble(doc);

    ASSERT_GE(boxes_->shown.size(), 1u);
    EXPECT_NE(boxes_->shown[0].text.find((dir_ / "lab3.rtf").string()), std::string::npos)
        << boxes_->shown[0].text;
    EXPECT_EQ(IsProgramReady() != 0, c.assembled);
    const bool replaced = std::string(c.sourceCopy) == "lab3.rtf";
    EXPECT_EQ(ReadFile(dir_ / "lab3.rtf") == kReport, !replaced);
    if (*c.sourceCopy) {
      EXPECT_EQ(ReadFile(dir_ / c.sourceCopy).rfind("{\\rtf1", 0), 0u);
      EXPECT_NE(ReadFile(dir_ / c.sourceCopy), kReport);
    }
    if (!c.assembled) {
      // Nothing written: no S19 file, no numbered copy.
      EXPECT_EQ(Files().count("lab3.s19"), 0u);
      EXPECT_EQ(Files().count("lab3.0000.rtf"), 0u);
    }
    EXPECT_EQ(doc->GetTitle(), c.title);
    EXPECT_EQ(WindowTitles().count(c.title), 1u);
  }
}

TEST_F(AssembleFilesTest, TheSaveQuestionNamesTheFileTheWindowShows) {
  SetSaveOnAssemble(1);
  WriteText(dir_ / "lab3.asm", kProgram);
  CProgramDoc* doc = Open("lab3.asm");
  ASSERT_NE(doc, nullptr);
  Assemble(doc);  // saves the source as lab3.rtf: the window follows
  EXPECT_EQ(WindowTitles().count("lab3.rtf"), 1u);
  EXPECT_EQ(WindowTitles().count("lab3.asm"), 0u);
  doc->Editor().ReplaceSel("; one more line\n", true);
  doc->SetModifiedFlag(true);
  boxes_->shown.clear();
  boxes_->answers = {platform::kIdNo};
  Exit();
  ASSERT_FALSE(boxes_->shown.empty());
  EXPECT_EQ(boxes_->shown[0].text, "Save changes to lab3.rtf?");
}

TEST_F(AssembleFilesTest, AnUntitledProgramWritesNoFileNamedAfterAnEmptyPath) {
  SetSaveOnAssemble(1);
  SetAutoCreateS19(1);
  const std::set<std::string> before = Files();
  auto* doc = dynamic_cast<CProgramDoc*>(app_->DocManager()->NewDocument(kIdrProgramType));
  ASSERT_NE(doc, nullptr);
  const std::string title = doc->GetTitle();
  doc->Editor().ReplaceSel(kProgram, false);
  Assemble(doc);
  EXPECT_EQ(IsProgramReady(), 1u);
  std::set<std::string> added;
  for (const std::string& name : Files())
    if (before.count(name) == 0) added.insert(name);
  // Only the S19 file of a program without a name; no copy, no source named "rtf".
  EXPECT_EQ(added, std::set<std::string>{"untiled.s19"});
  EXPECT_EQ(doc->GetTitle(), title);
  EXPECT_TRUE(doc->GetPathName().empty());

  // Its first Save As proposes the window's own title, with the type's extension.
  std::string proposed;
  app_->DocManager()->SetFileNamePrompt(
      [&](bool, const std::string& suggested, const std::string&) -> std::string {
        proposed = suggested;
        return (dir_ / "first").string();
      });
  ASSERT_TRUE(app_->DocManager()->SaveDocument(doc, true));
  EXPECT_EQ(proposed, title + ".RTF");
  EXPECT_TRUE(fs::exists(dir_ / "first.RTF"));
  // Named now, the next Assemble keeps its copy beside it.
  Assemble(doc);
  EXPECT_TRUE(fs::exists(dir_ / "first.0000.rtf"));
  EXPECT_EQ(Files().count("first.rtf"), 0u);
}

TEST_F(AssembleFilesTest, SaveAsAddsTheDocumentTypesExtension) {
  auto* uc = dynamic_cast<platform::FileDocument*>(GetUCDoc());
  ASSERT_NE(uc, nullptr);
  app_->DocManager()->SetFileNamePrompt(
      [&](bool, const std::string&, const std::string&) { return (dir_ / "FE").string(); });
  ASSERT_TRUE(app_->DocManager()->SaveDocument(uc->AsDocument(), true));
  EXPECT_TRUE(fs::exists(dir_ / "FE.UC"));
  EXPECT_FALSE(fs::exists(dir_ / "FE"));
  EXPECT_EQ(uc->GetTitle(), "FE.UC");
}

// With the .asm mirror on, a numbered copy lab5.NNNN.rtf is written with its mirror
// lab5.NNNN.asm, under a number that neither takes yet: a mirror left when the user deleted its
// copy keeps its bytes and its number, and nothing is asked. Discarded copies take their mirrors.
TEST_F(AssembleFilesTest, ABackupsMirrorKeepsItsNumberAndGoesWithItsCopy) {
  struct Case {
    const char* name;
    std::vector<const char*> before;  // beside lab5.asm
  };
  const Case cases[] = {
      {"a mirror whose copy was deleted", {"lab5.0000.asm"}},
      {"a copy and its mirror", {"lab5.0000.rtf", "lab5.0000.asm"}},
  };
  const std::string left = "; mirror of a copy deleted since\n";
  SetSaveOnAssemble(1);
  app_->MirrorToAsm = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDiscardTempFiles(0);
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("lab5", 0) == 0) fs::remove(entry.path());
    WriteText(dir_ / "lab5.asm", kProgram);
    for (const char* name : c.before) WriteText(dir_ / name, left);
    CProgramDoc* doc = Open("lab5.asm");
    ASSERT_NE(doc, nullptr);
    boxes_->shown.clear();
    Assemble(doc);
    EXPECT_TRUE(boxes_->shown.empty()) << boxes_->shown[0].text;
    EXPECT_EQ(ReadFile(dir_ / "lab5.0000.asm"), left);
    EXPECT_EQ(ReadFile(dir_ / "lab5.0001.asm"), kProgram);
    EXPECT_EQ(ReadFile(dir_ / "lab5.0001.rtf").rfind("{\\rtf1", 0), 0u);

    SetDiscardTempFiles(1);
    app_->DocManager()->CloseDocument(doc);
    Pump();
    EXPECT_EQ(Files().count("lab5.0001.rtf"), 0u);
    EXPECT_EQ(Files().count("lab5.0001.asm"), 0u);
    EXPECT_EQ(ReadFile(dir_ / "lab5.0000.asm"), left);
    EXPECT_EQ(ReadFile(dir_ / "lab5.rtf").rfind("{\\rtf1", 0), 0u);
  }
}

// A new window of lab6.rtf (after a restart) with the .asm mirror on: lab6.asm is its own when it
// holds the text of lab6.rtf, as the mirror written with it does; any other text there is asked
// about, even when older than lab6.rtf.
TEST_F(AssembleFilesTest, AMirrorFromAnEarlierRunIsReplacedUnaskedOnlyWhenItHoldsTheRtfsText) {
  struct Case {
    const char* name;
    const char* asmText;  // lab6.asm before the new window's Assemble; null: the mirror as written
    bool asked;
  };
  const Case cases[] = {
      {"the mirror written with lab6.rtf", nullptr, false},
      {"another text, older than lab6.rtf", "; another program\n", true},
  };
  SetSaveOnAssemble(1);
  app_->MirrorToAsm = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(dir_ / "lab6.asm", kProgram);
    CProgramDoc* first = Open("lab6.asm");
    ASSERT_NE(first, nullptr);
    Assemble(first);
    app_->DocManager()->CloseDocument(first);
    if (c.asmText) {
      WriteText(dir_ / "lab6.asm", c.asmText);
      fs::last_write_time(dir_ / "lab6.asm",
                          fs::last_write_time(dir_ / "lab6.rtf") - std::chrono::minutes(1));
    }
    CProgramDoc* doc = Open("lab6.rtf");
    ASSERT_NE(doc, nullptr);
    boxes_->shown.clear();
    boxes_->answers = {platform::kIdCancel};
    Assemble(doc);
    ASSERT_EQ(boxes_->shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes_->shown[0].text, ForeignFileQuestion((dir_ / "lab6.asm").string()));
      EXPECT_EQ(ReadFile(dir_ / "lab6.asm"), c.asmText);
    }
    app_->DocManager()->CloseDocument(doc);
  }
}

TEST_F(AssembleFilesTest, TheQuestionAsTheUserSeesIt) {
  platform::QtMessageBoxes desktopBoxes;
  std::filesystem::path picture;
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    picture = SavePicture(box, "assemble_foreign_file_question");
    box->button(QMessageBox::Cancel)->click();
  });
  const int answer =
      platform::ShowMessageBox(ForeignFileQuestion("/home/student/lab3.rtf"),
                               platform::kMbYesNoCancel | platform::kMbIconExclamation);
  EXPECT_EQ(answer, platform::kIdCancel);
  EXPECT_TRUE(fs::exists(picture));
}

TEST(SaveAsName, TheExtensionIsAddedOnlyToANameWithoutOne) {
  struct Case {
    const char* typed;
    const char* extension;
    const char* saved;
  };
  const Case cases[] = {
      {"/w/FE", ".UC", "/w/FE.UC"},
      {"/w/FE.uc", ".UC", "/w/FE.uc"},
      {"/w/lab.v2/prog", ".RTF", "/w/lab.v2/prog.RTF"},
      {"/w/.hidden", ".IO", "/w/.hidden.IO"},
      {"/w/trailing.", ".PLT", "/w/trailing.PLT"},
      {"/w/x", "", "/w/x"},
      {"/w/prog.asm", ".RTF", "/w/prog.asm"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::WithExtension(c.typed, c.extension), c.saved);
}

}  // namespace

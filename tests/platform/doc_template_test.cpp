/*
 * Checks two things: how a template turns one newline-separated string into names, an extension
 * filter and numbered titles, and how a changed document asks about saving. The template tests
 * query the template directly. The save test sets a path and the modified flag on a document, puts
 * an answer in a captured message box, and then compares the result with the question shown.
 */
#include "platform/doc_template.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace {

// Notes that saving was reached, then leaves the result to the base class, so SaveModified still
// depends on the real save.
struct TestDoc : platform::FileDocumentOf<> {
  bool saved = false;
  bool OnSaveDocument(const std::string& path) override {
    saved = true;
    return FileDocument::OnSaveDocument(path);
  }
};

TEST(DocTemplate, ReadsTheSevenFieldsAndMatchesExtensionsInAnyCase) {
  platform::DocTemplate program(
      129, "\nMurgo\nProgram\nProgram Files (*.rtf)\n.RTF\nMurgo.Document\nMurgo Document",
      [] { return std::make_unique<TestDoc>(); });
  // The string starts with a line break, so the first field, the window title, is empty and
  // "Murgo" is the second.
  const platform::DocTemplateStrings& s = program.Strings();
  EXPECT_EQ(s.windowTitle, "");
  EXPECT_EQ(s.docName, "Murgo");
  EXPECT_EQ(s.fileNewName, "Program");
  EXPECT_EQ(s.filterName, "Program Files (*.rtf)");
  EXPECT_EQ(s.filterExt, ".RTF");
  EXPECT_EQ(s.regFileTypeName, "Murgo Document");
  EXPECT_TRUE(program.MatchesPath("/home/x/Lab1.rtf"));
  EXPECT_TRUE(program.MatchesPath("/home/x/LAB1.RTF"));
  // An extension in a directory name does not count: the file itself ends in .uc.
  EXPECT_FALSE(program.MatchesPath("/home/x.rtf/lab1.uc"));
  // A name made only of the extension has nothing before the dot and is no match.
  EXPECT_FALSE(program.MatchesPath(".rtf"));
  EXPECT_EQ(program.DialogFilter(), "Program Files (*.rtf *.RTF)");
  // Asking for a title uses up a number, so these two lines depend on their order.
  EXPECT_EQ(program.NextUntitledTitle(), "Murgo1");
  EXPECT_EQ(program.NextUntitledTitle(), "Murgo2");
}

// The program's documents also open plain-text sources: the filter keeps its name and lists
// both extensions, each in both letter cases.
TEST(DocTemplate, AnAddedExtensionIsMatchedAndListedAfterItsOwn) {
  platform::DocTemplate program(
      129, "\nMurgo\nProgram\nProgram Files (*.rtf)\n.RTF\nMurgo.Document\nMurgo Document",
      [] { return std::make_unique<TestDoc>(); });
  program.AddOpenedExtension(".ASM");
  EXPECT_EQ(program.DialogFilter(), "Program Files (*.rtf *.RTF *.asm *.ASM)");
  const struct {
    const char* path;
    bool matches;
  } cases[] = {{"/home/x/lab1.asm", true},  {"/home/x/LAB1.ASM", true},
               {"/home/x/lab1.rtf", true},  {"/home/x/lab1.asm.uc", false},
               {"/home/x/.asm", false},     {"/home/x/lab1.s19", false}};
  for (const auto& c : cases) EXPECT_EQ(program.MatchesPath(c.path), c.matches) << c.path;
}

TEST(FileDocument, SaveQuestionAnswers) {
  const struct {
    int answer;
    bool closes;
    bool saves;
  } cases[] = {{platform::kIdYes, true, true},
               {platform::kIdNo, true, false},
               {platform::kIdCancel, false, false}};
  for (const auto& c : cases) {
    platform::CapturedMessageBoxes boxes;
    // The answer has to be waiting before SaveModified runs, because the question is put inside
    // that call.
    boxes.answers.push_back(c.answer);
    TestDoc doc;
    doc.SetPathName("/tmp/lab.rtf");
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.SaveModified(), c.closes);
    EXPECT_EQ(doc.saved, c.saves);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Save changes to lab.rtf?");
  }
  // No answer is queued here, since an unmodified document must close without asking.
  platform::CapturedMessageBoxes boxes;
  TestDoc clean;
  EXPECT_TRUE(clean.SaveModified());
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace

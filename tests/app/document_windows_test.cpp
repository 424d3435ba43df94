// The document windows after a change of family and when printing: the View Box follows the
// CPU family that Mode/Processor chose, the I/O and plot windows print through the system print
// dialog with Print Preview, and the New dialog. Pictures of each.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/murgo_app.h"
#include "app/register_sets.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "engine/registry.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/new_type_dialog.h"
#include "tests/app/support/app_fixture.h"

namespace {

using ViewBoxMap = std::map<std::string, std::string>;

// --- The View Box across a change of family -----------------------------------------------------

struct FamilyChangeCase {
  const char* name;
  std::uint32_t from, to;
  ViewBoxMap before, after;
};

const FamilyChangeCase kFamilyChanges[] = {
    {"cpu12 registers to the 6808",
     12,
     8,
     {{"A", "h"}, {"CC", "h"}, {"B", "h"}, {"NZVC", "b4"}, {"X", "H"}, {"Y", "H"}, {"PC", "H"},
      {"SP", "H"}},
     {{"A", "h"}, {"CC", "h"}, {"X", "H"}, {"H", "h"}, {"VNZC", "b4"}, {"PC", "H"},
      {"SP", "H"}}},
    {"6808 registers to the cpu12",
     8,
     12,
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"H", ""}, {"VNZC", "b4"}, {"PC", ""}, {"SP", ""}},
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"B", ""}, {"NZVC", "b4"}, {"Y", ""}, {"PC", ""},
      {"SP", ""}}},
    {"6811 registers to the 6805",
     11,
     5,
     {{"A", "d"}, {"B", "d"}, {"Y", "D"}},
     {{"A", "d"}, {"CC", "d"}, {"X", "d"}, {"NZC", "b3"}, {"PC", "D"}, {"SP", "D"}}},
    // Names every family knows, memory and symbols stay as they are.
    {"nothing foreign",
     12,
     8,
     {{"A", "h"}, {"PC", "H"}, {"$0800", "h"}, {"count", "d"}},
     {{"A", "h"}, {"PC", "H"}, {"$0800", "h"}, {"count", "d"}}},
    {"a symbol beside a foreign register",
     12,
     5,
     {{"B", "h"}, {"count", "d"}},
     {{"A", ""}, {"CC", ""}, {"X", ""}, {"NZC", "b3"}, {"PC", ""}, {"SP", ""}, {"count", "d"}}},
    {"the same family", 12, 12, {{"B", "h"}}, {{"B", "h"}}},
};

class FamilyChange : public ::testing::TestWithParam<FamilyChangeCase> {};

TEST_P(FamilyChange, ForeignRegistersGiveWayToTheNewFamilysSet) {
  const FamilyChangeCase& c = GetParam();
  ViewBoxMap viewBox = c.before;
  EXPECT_EQ(FollowFamilyChange(viewBox, c.from, c.to), c.before != c.after);
  EXPECT_EQ(viewBox, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, FamilyChange, ::testing::ValuesIn(kFamilyChanges),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

class DocumentWindows : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }
  // Runs the check on the modal dialog that the action opens, then closes it.
  template <class Dialog>
  bool WithModal(const std::function<void()>& action, const std::function<void(Dialog&)>& check) {
    bool seen = false;
    QTimer::singleShot(200, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      check(*dialog);
      dialog->reject();
    });
    action();
    return seen;
  }
};

TEST_F(DocumentWindows, ViewBoxRegistersFollowTheProcessorChoice) {
  Start();
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  auto* form = dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc()));
  ASSERT_NE(form, nullptr);
  form->OnRegisters();
  const auto notDefined = [form] {
    int count = 0;
    for (const std::string& line : form->Lines(ucform::kViewBoxList))
      if (line.find("not defined") != std::string::npos) ++count;
    return count;
  };
  const auto shows = [form](const std::string& name) {
    for (const std::string& line : form->Lines(ucform::kViewBoxList))
      if (line.rfind(name + "=", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(shows("B"));
  app_->ApplyProcessorChoice(8, 125);  // the MC68HC08AB32
  ASSERT_EQ(GetCpuFamily(), 8u);
  Pump();
  EXPECT_EQ(notDefined(), 0);
  EXPECT_TRUE(shows("H"));
  EXPECT_TRUE(shows("VNZC"));
  EXPECT_FALSE(shows("B"));
  SavePicture(form, "view_box_after_6808_choice");
  app_->ApplyProcessorChoice(812, 125);
  Pump();
  EXPECT_EQ(notDefined(), 0);
  EXPECT_TRUE(shows("NZVC"));
  EXPECT_TRUE(shows("Y"));
  EXPECT_FALSE(shows("VNZC"));
  SavePicture(form, "view_box_after_cpu12_choice");
}

// --- Printing the I/O and plot windows ----------------------------------------------------------

TEST_F(DocumentWindows, IoAndPlotWindowsPrintThroughThePrintDialog) {
  Start();
  struct {
    unsigned type;
    const char* name;
  } windows[] = {{kIdrIoType, "io"}, {kIdrPlotType, "plot"}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    platform::Document* doc = Manager()->NewDocument(w.type);
    ASSERT_NE(doc, nullptr);
    ActivateWindowOf(doc);
    for (unsigned id : {cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFilePrintSetup})
      EXPECT_TRUE(Query(id).IsEnabled()) << id;
    EXPECT_FALSE(Query(cmd::kPageSetup).IsEnabled());
    EXPECT_TRUE(WithModal<QPrintDialog>([this] { Execute(cmd::kFilePrint); },
                                        [&](QPrintDialog& dialog) {
                                          SavePicture(&dialog, std::string("print_dialog_") +
                                                                   w.name);
                                        }));
    EXPECT_TRUE(WithModal<QPrintPreviewDialog>(
        [this] { Execute(cmd::kFilePrintPreview); },
        [&](QPrintPreviewDialog& dialog) {
          dialog.resize(800, 700);
          Pump(50);
          SavePicture(&dialog, std::string("print_preview_") + w.name);
        }));
  }
}

// --- The New dialog -----------------------------------------------------------------------------

TEST_F(DocumentWindows, NewDialogListsTheTypesWholeWithThePicture) {
  Start();
  QStringList names;
  EXPECT_TRUE(WithModal<platform::NewTypeDialog>(
      [this] { Execute(cmd::kFileNew); },
      [&](platform::NewTypeDialog& dialog) {
        for (int i = 0; i < dialog.List()->count(); ++i) names << dialog.List()->item(i)->text();
        // Every line in sight without scrolling, and the dialog as large as its frames ask.
        EXPECT_GE(dialog.List()->viewport()->height(),
                  dialog.List()->sizeHintForRow(0) * dialog.List()->count());
        EXPECT_GE(dialog.height(), dialog.sizeHint().height());
        EXPECT_GE(dialog.width(), dialog.sizeHint().width());
        SavePicture(&dialog, "new_dialog");
      }));
  EXPECT_TRUE(names.contains("Program"));
  // Choosing a line and OK makes a document of that type.
  const std::size_t before = Manager()->Documents().size();
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<platform::NewTypeDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->List()->setCurrentRow(static_cast<int>(names.indexOf("Program")));
    dialog->accept();
  });
  Execute(cmd::kFileNew);
  EXPECT_EQ(Manager()->Documents().size(), before + 1);
}

}  // namespace

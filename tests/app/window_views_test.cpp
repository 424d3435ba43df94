// What the windows show as a user works: the View Box during a run and right after a .UC file
// opens, the mode switch after Mode/Real 9S12, Window/Tile on a small screen, and printing of the
// program, microcomputer and stack windows (pages rendered to pictures when pdftoppm is there).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>

#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/program_doc.h"
#include "app/program_edit_view.h"
#include "app/select_micro_dlg.h"
#include "app/stack_view.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "engine/execution.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/toggle_switch_widget.h"
#include "tests/app/support/app_fixture.h"

namespace {

constexpr const char* kCounting =
    "        org  $F000\n"
    "main    lds  #$0C00\n"
    "        ldaa #0\n"
    "loop    inca\n"
    "        bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

class WindowViews : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }
  CUCDoc* Microcomputer() { return dynamic_cast<CUCDoc*>(GetUCDoc()); }
  CUCView* Form() { return dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc())); }
  // The source opened and assembled with a microcomputer window.
  platform::Document* AssembledSource() {
    std::ofstream(dir_ / "count.asm", std::ios::binary) << kCounting;
    platform::Document* source = Manager()->OpenDocumentFile((dir_ / "count.asm").string());
    EXPECT_NE(source, nullptr);
    if (!GetUCDoc()) Manager()->NewDocument(kIdrUcType);
    ActivateWindowOf(source);
    EXPECT_TRUE(Frame()->Binder()->Execute(cmd::kAssemble));
    EXPECT_EQ(IsProgramReady(), 1u);
    return source;
  }
  void ListingThroughTheCommands(bool follow);
  // How many pixels of the widget differ from its background (the first pixel).
  static int InkOf(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
    return ink;
  }
  // Renders the first page of the PDF to <name>.png in the build directory (when pdftoppm is
  // installed); the picture's path, empty without the tool.
  std::filesystem::path RenderPage(const std::filesystem::path& pdf, const std::string& name) {
    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty()) return {};
    const std::filesystem::path base = previousDir_ / name;
    const int status = QProcess::execute(
        tool, {"-png", "-r", "60", "-singlefile", QString::fromStdString(pdf.string()),
               QString::fromStdString(base.string())});
    EXPECT_EQ(status, 0);
    return base.string() + ".png";
  }
};

// --- The listing and Follow PC ---------------------------------------------------------------

// A program whose listing is far longer than a small window: equates above the code, a
// subroutine below many lines of data, and the symbol table at the end.
std::string LongListingProgram() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "R" + std::to_string(i) + "      equ  $" + std::to_string(i) + "\n";
  text +=
      "        org  $F000\n"
      "main    lds  #$0BFF\n"
      "        ldaa #1\n"
      "loop    jsr  sub\n"
      "        inca\n"
      "        bra  loop\n";
  for (int i = 0; i < 60; ++i) text += "        fcb  " + std::to_string(i) + "\n";
  text +=
      "sub     ldab #2\n"
      "        rts\n"
      "        org  $FFFE\n"
      "        fdb  main\n";
  return text;
}

// The listing window, made small, through the commands that move the PC: with Follow PC on it
// shows the PC line after each (Assemble, Step, Step Over, Run to Cursor, Step Out, Run to
// Cursor after the user scrolled away, A Few, Go and Stop); with it off, it stays where the last
// command left it.
void WindowViews::ListingThroughTheCommands(bool follow) {
  Start();
  Frame()->resize(900, 700);
  std::ofstream(dir_ / "long.asm", std::ios::binary) << LongListingProgram();
  platform::Document* source = Manager()->OpenDocumentFile((dir_ / "long.asm").string());
  ASSERT_NE(source, nullptr);
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  // The new microcomputer document has set its options: Follow PC is on.
  ASSERT_EQ(GetFollowPc(), 1u);
  SetFollowPc(follow ? 1 : 0);
  auto* listing = dynamic_cast<CMurgoView*>(ActivateWindowOf(GetListingDoc()));
  ASSERT_NE(listing, nullptr);
  listing->parentWidget()->resize(420, 170);  // a few lines show
  ActivateWindowOf(source);
  Pump();
  // The PC marker's line in the window's coordinates; a null rectangle without one.
  const auto pcLine = [listing]() -> QRect {
    const QTextCursor marker = listing->document()->find(QString(QChar(0x00BB)));
    if (marker.isNull()) return {};
    return listing->cursorRect(QTextCursor(marker.block()));
  };
  const auto runEnds = [this] {
    for (int i = 0; i < 500 && IsRunning(); ++i) Pump(2);
    if (IsRunning()) Execute(cmd::kStop);
  };
  struct Command {
    const char* name;
    std::function<void()> prepare;  // what the user does before it, or null
    std::function<void()> run;
  };
  const Command commands[] = {
      {"Assemble", nullptr, [this] { EXPECT_TRUE(Execute(cmd::kAssemble)); }},
      {"Step", nullptr, [this] { EXPECT_TRUE(Execute(cmd::kStep)); }},
      {"Step", nullptr, [this] { EXPECT_TRUE(Execute(cmd::kStep)); }},
      {"Step Over", nullptr, [&] { EXPECT_TRUE(Execute(cmd::kStepOver)); runEnds(); }},
      {"Run to Cursor",
       [&] {
         // The user clicks on the subroutine's first line in the listing.
         ActivateWindowOf(GetListingDoc());
         listing->setTextCursor(
             QTextCursor(listing->document()->find(QStringLiteral("ldab #2")).block()));
         Pump();
       },
       [&] { EXPECT_TRUE(Execute(cmd::kRunToCursor)); runEnds(); }},
      {"Step Out", nullptr, [&] { EXPECT_TRUE(Execute(cmd::kStepOut)); runEnds(); }},
      {"Run to Cursor, listing scrolled away by the user first",
       [&] {
         // The user clicks on the subroutine's return, then scrolls down to the symbol table,
         // which leaves the caret's line out of view.
         ActivateWindowOf(GetListingDoc());
         listing->setTextCursor(
             QTextCursor(listing->document()->find(QStringLiteral(" rts")).block()));
         Pump();
         listing->verticalScrollBar()->setValue(listing->verticalScrollBar()->maximum());
         Pump();
         ASSERT_FALSE(listing->viewport()->rect().contains(listing->cursorRect()));
       },
       [&] {
         // Alt+1 as the user presses it.
         QTest::keyClick(listing, Qt::Key_1, Qt::AltModifier);
         runEnds();
       }},
      {"A Few", nullptr, [&] { EXPECT_TRUE(Execute(cmd::kAFew)); runEnds(); }},
      {"Go and Stop",
       // The user has gone back to the listing's start.
       [&] { listing->verticalScrollBar()->setValue(0); },
       [&] {
         EXPECT_TRUE(Execute(cmd::kGo));
         // While the run goes on, the windows' refreshes bring the PC line into view.
         bool shown = false;
         for (int i = 0; i < 100 && !shown; ++i) {
           Pump(5);
           EXPECT_EQ(IsRunning(), 1u);
           shown = listing->viewport()->rect().contains(pcLine());
         }
         EXPECT_EQ(shown, follow);
         EXPECT_TRUE(Execute(cmd::kStop));
       }},
  };
  std::vector<std::uint32_t> pcs;
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    if (command.prepare) command.prepare();
    const int scrolled = listing->verticalScrollBar()->value();
    command.run();
    Pump();
    EXPECT_EQ(IsRunning(), 0u);
    pcs.push_back(GetRegPC());
    const QRect line = pcLine();
    ASSERT_FALSE(line.isNull());
    if (follow) {
      EXPECT_TRUE(listing->viewport()->rect().contains(line)) << "PC $" << std::hex << GetRegPC();
    } else if (std::string(command.name) != "Assemble") {
      EXPECT_EQ(listing->verticalScrollBar()->value(), scrolled);
    }
  }
  // The PC went to the main line, into the subroutine far below and back.
  EXPECT_EQ(pcs[0], 0xF000u);
  EXPECT_EQ(pcs[3], 0xF008u);  // after the call: inca
  EXPECT_EQ(pcs[4], 0xF047u);  // the subroutine
  EXPECT_EQ(pcs[5], 0xF008u);
  EXPECT_EQ(pcs[6], 0xF049u);  // its return
  if (follow) SavePicture(listing->window(), "listing_follows_pc");
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(WindowViews, TheListingKeepsThePcLineInViewWithFollowPc) { ListingThroughTheCommands(true); }

TEST_F(WindowViews, TheListingStaysWhereItIsWithoutFollowPc) { ListingThroughTheCommands(false); }

// The markers written at each step leave the caret where the user clicked: Run to Cursor, pressed
// after a few steps without a new click, runs to the clicked line.
TEST_F(WindowViews, RunToCursorTakesTheLineClickedBeforeTheSteps) {
  Start();
  std::ofstream(dir_ / "long.asm", std::ios::binary) << LongListingProgram();
  platform::Document* source = Manager()->OpenDocumentFile((dir_ / "long.asm").string());
  ASSERT_NE(source, nullptr);
  ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
  ASSERT_EQ(GetFollowPc(), 1u);
  ActivateWindowOf(source);
  ASSERT_TRUE(Execute(cmd::kAssemble));
  ASSERT_EQ(GetRegPC(), 0xF000u);
  auto* listing = dynamic_cast<CMurgoView*>(ActivateWindowOf(GetListingDoc()));
  ASSERT_NE(listing, nullptr);
  Pump();
  // The caret agrees with the listing's selection, which the commands read.
  const auto agree = [listing] {
    long start = -1;
    long end = -1;
    listing->View()->GetSel(start, end);
    const QTextCursor caret = listing->textCursor();
    EXPECT_EQ(start, caret.selectionStart());
    EXPECT_EQ(end, caret.selectionEnd());
  };
  // The user clicks on the line of the loop's branch.
  const QTextBlock branch = listing->document()->find(QStringLiteral("bra  loop")).block();
  listing->ScrollLineToTop(branch.blockNumber());
  Pump();
  QTextCursor at(branch);
  at.movePosition(QTextCursor::EndOfBlock);
  const QPoint click = listing->cursorRect(at).center() - QPoint(20, 0);
  QTest::mouseClick(listing->viewport(), Qt::LeftButton, {}, click);
  Pump();
  ASSERT_EQ(listing->textCursor().block().blockNumber(), branch.blockNumber());
  agree();
  // Three steps: into the subroutine far below, which Follow PC brings into view.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(listing, Qt::Key_F10);
    Pump();
    agree();
  }
  ASSERT_EQ(GetRegPC(), 0xF047u);
  EXPECT_EQ(listing->textCursor().block().blockNumber(), branch.blockNumber());
  QTest::keyClick(listing, Qt::Key_1, Qt::AltModifier);
  for (int i = 0; i < 500 && IsRunning(); ++i) Pump(2);
  if (IsRunning()) Execute(cmd::kStop);
  EXPECT_EQ(GetRegPC(), 0xF009u);
  agree();
  EXPECT_EQ(listing->textCursor().block().blockNumber(), branch.blockNumber());
  SavePicture(listing->window(), "listing_run_to_clicked_line");
  EXPECT_TRUE(boxes_->shown.empty());
}

// --- The View Box ----------------------------------------------------------------------------

TEST_F(WindowViews, ViewBoxShowsValuesDuringARun) {
  Start();
  AssembledSource();
  CUCDoc* uc = Microcomputer();
  uc->ViewBox["A"] = "h";
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  QListWidget* box = form->List(ucform::kViewBoxList);
  ASSERT_TRUE(Frame()->Binder()->Execute(cmd::kGo));
  ASSERT_EQ(IsRunning(), 1u);
  Pump(300);
  ASSERT_EQ(IsRunning(), 1u);
  // The list holds its line, laid out and drawn, while the run goes on.
  ASSERT_EQ(form->Lines(ucform::kViewBoxList).size(), 1u);
  EXPECT_EQ(form->Lines(ucform::kViewBoxList).front().rfind("A=$", 0), 0u);
  EXPECT_TRUE(box->visualItemRect(box->item(0)).isValid());
  EXPECT_GT(InkOf(box->viewport()), 0);
  SavePicture(form, "murgo_form_running");
  // On a real display (X11 under Xvfb, say) the screen itself shows the line.
  if (QGuiApplication::platformName() == "xcb") {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect onScreen(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
    const QImage shot = screen->grabWindow(0).toImage();
    shot.save(QString::fromStdString((previousDir_ / "murgo_screen_running.png").string()));
    const QImage list = shot.copy(onScreen);
    int ink = 0;
    for (int y = 0; y < list.height(); ++y)
      for (int x = 0; x < list.width(); ++x) ink += qGray(list.pixel(x, y)) < 128;
    EXPECT_GT(ink, 0);
  }
  Frame()->Binder()->Execute(cmd::kStop);
}

TEST_F(WindowViews, ViewBoxShowsValuesRightAfterAUcFileOpens) {
  Start();
  Manager()->NewDocument(kIdrUcType);
  Microcomputer()->ViewBox["PC"] = "H";
  Microcomputer()->ViewBox["SP"] = "H";
  ASSERT_TRUE(Microcomputer()->OnSaveDocument((dir_ / "lab3.UC").string()));
  Manager()->CloseDocument(Microcomputer());
  ASSERT_NE(Manager()->OpenDocumentFile((dir_ / "lab3.UC").string()), nullptr);
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  const std::vector<std::string> lines = form->Lines(ucform::kViewBoxList);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("PC=$", 0), 0u);
  EXPECT_EQ(lines[1].rfind("SP=$", 0), 0u);
}

TEST_F(WindowViews, ModeSwitchFollowsModeReal9S12AtOnce) {
  Start();
  app_->SelectMicrocomputer(612);
  Manager()->NewDocument(kIdrUcType);
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->ModeSwitch()->Value());
  ASSERT_TRUE(Frame()->Binder()->Execute(cmd::kReal9S12));
  EXPECT_TRUE(form->ModeSwitch()->Value());
  ASSERT_TRUE(Frame()->Binder()->Execute(cmd::kReal9S12));
  EXPECT_FALSE(form->ModeSwitch()->Value());
}

// --- Tile on a small screen ------------------------------------------------------------------

TEST_F(WindowViews, TileKeepsTheMainWindowOnAScreenOf1366By768) {
  Start();
  AssembledSource();
  Manager()->NewDocument(kIdrStackType);
  Frame()->showNormal();
  Frame()->setGeometry(0, 0, 1366, 768);
  Pump();
  ASSERT_TRUE(Frame()->Binder()->Execute(cmd::kWindowTile));
  Pump();
  EXPECT_LE(Frame()->height(), 768);
  EXPECT_LE(Frame()->minimumSizeHint().height(), 768);
  const QRect area = Manager()->Area()->viewport()->rect();
  for (QMdiSubWindow* window : Manager()->Area()->subWindowList())
    EXPECT_TRUE(area.contains(window->geometry())) << window->windowTitle().toStdString();
  SavePicture(Frame(), "murgo_tile_1366x768");
}

// --- Printing --------------------------------------------------------------------------------

TEST_F(WindowViews, ProgramFormAndStackPrintToPdf) {
  Start();
  platform::Document* source = AssembledSource();
  Microcomputer()->ViewBox["A"] = "h";
  Microcomputer()->UpdateAllViews(nullptr);
  Manager()->NewDocument(kIdrStackType);

  auto* program = dynamic_cast<CMurgoView*>(ActivateWindowOf(source));
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(program->PrintToPdf((dir_ / "program.pdf").string()));
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->PrintToPdf((dir_ / "form.pdf").string()));
  auto* stack = dynamic_cast<CStackView*>(ActivateWindowOf(GetStackDoc()));
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(stack->PrintToPdf((dir_ / "stack.pdf").string()));
  for (const char* name : {"program", "form", "stack"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path pdf = dir_ / (std::string(name) + ".pdf");
    ASSERT_GT(std::filesystem::file_size(pdf), 1000u);
    const std::filesystem::path page = RenderPage(pdf, std::string("murgo_print_") + name);
    if (page.empty()) continue;
    QImage image(QString::fromStdString(page.string()));
    ASSERT_FALSE(image.isNull());
    // Ink near the top of the page: the header.
    int ink = 0;
    for (int y = 0; y < image.height() / 8; ++y)
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 0);
  }
}

TEST_F(WindowViews, PrintDialogOffersPdf) {
  Start();
  platform::Document* source = AssembledSource();
  ActivateWindowOf(source);
  bool seen = false;
  QStringList choices;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    for (QComboBox* combo : dialog->findChildren<QComboBox*>())
      for (int i = 0; i < combo->count(); ++i) choices << combo->itemText(i);
    SavePicture(dialog, "murgo_print_dialog");
    dialog->reject();
  });
  Frame()->Binder()->Execute(cmd::kFilePrint);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(choices.join("|").contains("PDF")) << choices.join("|").toStdString();
}

TEST_F(WindowViews, PrintSetupPageSetupAndPreviewOpenTheirDialogs) {
  Start();
  platform::Document* source = AssembledSource();
  auto* program = dynamic_cast<CMurgoView*>(ActivateWindowOf(source));
  ASSERT_NE(program, nullptr);
  auto modal = [this](unsigned id, auto check) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      seen = true;
      check(dialog);
    });
    Frame()->Binder()->Execute(id);
    return seen;
  };
  EXPECT_TRUE(modal(cmd::kFilePrintSetup, [this](QWidget* dialog) {
    EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Print Setup");
    qobject_cast<QDialog*>(dialog)->reject();
  }));
  // The system page set-up dialog takes the window's margins and gives them back, in tens of
  // thousandths of an inch.
  program->SetMargins({1440, 720, 1000, 1440});
  EXPECT_TRUE(modal(cmd::kPageSetup, [this](QWidget* dialog) {
    EXPECT_NE(qobject_cast<QPageSetupDialog*>(dialog), nullptr);
    SavePicture(dialog, "murgo_page_setup");
    qobject_cast<QDialog*>(dialog)->accept();
  }));
  EXPECT_EQ(program->Margins().left, 1440);
  EXPECT_EQ(program->Margins().top, 720);
  EXPECT_EQ(program->Margins().right, ThousandthsToTwips(690));
  EXPECT_EQ(app_->PageMargins.left, 1440);
  EXPECT_TRUE(modal(cmd::kFilePrintPreview, [this](QWidget* dialog) {
    EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(dialog), nullptr);
    dialog->resize(700, 600);
    Pump(50);
    SavePicture(dialog, "murgo_print_preview");
    qobject_cast<QDialog*>(dialog)->reject();
  }));
}

// --- Small things ----------------------------------------------------------------------------

TEST_F(WindowViews, SelectMicrocomputerLeavesItsFieldsAloneForAnUnknownCode) {
  CSelectMicroDlg unknown(999, 125);
  EXPECT_EQ(unknown.findChild<QLineEdit*>(QString::number(kEPeriodEditId))->text(), "");
  CSelectMicroDlg known(812, 125);
  EXPECT_EQ(known.findChild<QLineEdit*>(QString::number(kEPeriodEditId))->text(), "125");
}

TEST_F(WindowViews, SavingAPlainTextCopyEmptiesTheUndoBuffer) {
  Start();
  std::ofstream(dir_ / "lab4.asm", std::ios::binary) << " ldaa #1\n";
  auto* source =
      dynamic_cast<CProgramDoc*>(Manager()->OpenDocumentFile((dir_ / "lab4.asm").string()));
  ASSERT_NE(source, nullptr);
  source->Editor().ReplaceSel(" nop\n", true);
  ASSERT_TRUE(source->Editor().TextDocument()->isUndoAvailable());
  ASSERT_TRUE(source->SaveTextFile((dir_ / "lab4.copy.asm").string()));
  EXPECT_FALSE(source->Editor().TextDocument()->isUndoAvailable());
}

}  // namespace

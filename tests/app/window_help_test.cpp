// Help, prompts and pop-up menus of the windows: the status prompts and tool tips, the
// microcomputer form's pop-up menu with its clipboard rules, help on each control of the form
// and of the two Run Mode dialogs, the stack window's pop-up menu, What's This, dropped files
// and the keyboard lock panes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <fstream>

#include "app/control_help.h"
#include "app/keyboard_locks.h"
#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/stack_view.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

void Focus(QWidget* control, bool in) {
  QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(control, &event);
}
void PressF1(QWidget* control) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(control, &press);
}
// A right click on the control; the "What's This?" menu that opens is chosen.
bool RightClickWhatsThis(QWidget* control) {
  bool offered = false;
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    const QList<QAction*> actions = menu->actions();
    offered = actions.size() == 1 && actions.front()->text() == kWhatsThisText;
    if (!actions.isEmpty()) actions.front()->trigger();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                          control->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(control, &event);
  return offered;
}

class WindowHelp : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }
  CUCView* Form() {
    if (!GetUCDoc()) Manager()->NewDocument(kIdrUcType);
    return dynamic_cast<CUCView*>(ActivateWindowOf(GetUCDoc()));
  }
  std::vector<unsigned>& Topics() { return help_->topics; }
};

// --- Prompts and tips ------------------------------------------------------------------------

TEST_F(WindowHelp, PromptsAndTipsAsTheProgramStatesThem) {
  Start();
  const struct {
    unsigned id;
    const char* prompt;
    const char* tip;
  } rows[] = {
      {cmd::kAssemble, "Pass 1 (symbol table), pass 2 (object code) and load into memory",
       "Assemble"},
      {cmd::kRunToCursor, "Add temporary break at TheList.RTF cursor and go", "Run to cursor"},
      {cmd::kReset, "Reset Microcomputer", "Reset Microcomputer"},
      {cmd::kStep, "Execute a single instruction and stop",
       "Execute a single instruction and stop"},
      {cmd::kStepOver, "Execute one instruction, execute entire subroutine",
       "Execute one instruction, execute entire subroutine"},
      {cmd::kStepOut, "Finish current subroutine", "Finish current subroutine"},
      {cmd::kStart, "Start execution at current PC", "Start execution at current PC"},
      {cmd::kStop, "Stop execution", "Stop execution"},
      {cmd::kBreakAtCursor, "Add breakpoint at address of TheList.RTF cursor",
       "Add breakpoint at address of TheList.RTF cursor"},
      {cmd::kSymbolMode, "Specify what symbols are added by the Symbol button",
       "Specify what symbols are added by the Symbol button"},
  };
  platform::CommandBinder* binder = Frame()->Binder();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(binder->StatusPrompt(row.id), row.prompt);
    EXPECT_EQ(binder->ToolTip(row.id), row.tip);
  }
  // The toolbar shows the tips, and What's This on a button tells its prompt.
  for (QAction* action : Frame()->Toolbar()->actions()) {
    const unsigned id = platform::CommandIdOf(action);
    if (!id) continue;
    EXPECT_EQ(action->toolTip().toStdString(), binder->ToolTip(id)) << id;
    EXPECT_EQ(action->whatsThis().toStdString(), binder->StatusPrompt(id)) << id;
  }
}

// --- The microcomputer form ------------------------------------------------------------------

TEST_F(WindowHelp, FormPopupMenuAndClipboardRulesPerField) {
  Start();
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  const struct {
    unsigned field;
    const char* text;
    const char* clipboard;
    bool copy;   // Copy and Cut enabled
    bool paste;  // Paste enabled
  } rows[] = {
      {ucform::kAddressEdit, "PORTA", "x", true, true},
      {ucform::kDataEdit, "", "x", false, true},
      {ucform::kFormatEdit, "h", "", true, false},
      {ucform::kBreakEdit, "loop", "y", true, true},
      {0, "", "z", false, false},  // no field has the focus
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field);
    for (unsigned id :
         {ucform::kAddressEdit, ucform::kDataEdit, ucform::kFormatEdit, ucform::kBreakEdit})
      Focus(form->Edit(id), false);
    if (*row.clipboard) {
      QApplication::clipboard()->setText(row.clipboard);
    } else {
      QApplication::clipboard()->clear();
    }
    if (row.field) {
      form->Edit(row.field)->setText(row.text);
      Focus(form->Edit(row.field), true);
    }
    EXPECT_EQ(form->FocusedField(), row.field);
    std::unique_ptr<QMenu> menu = form->BuildContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      texts << action->text();
      const unsigned id = platform::CommandIdOf(action);
      const bool expected = id == cmd::kEditPaste       ? row.paste
                            : id == cmd::kFormPopupHelp ? true
                                                        : row.copy;
      EXPECT_EQ(action->isEnabled(), expected) << id;
    }
    EXPECT_EQ(texts, (QStringList{"Cu&t", "&Copy", "&Paste", "&Help"}));
    if (row.field == ucform::kAddressEdit) {
      menu->adjustSize();
      SavePicture(menu.get(), "murgo_popup_form");
    }
  }
  // Copy, Cut and Paste on the focused field; Paste cuts the text to 30 characters.
  for (unsigned id :
       {ucform::kAddressEdit, ucform::kDataEdit, ucform::kFormatEdit, ucform::kBreakEdit})
    Focus(form->Edit(id), false);
  form->Edit(ucform::kDataEdit)->setText("$20");
  Focus(form->Edit(ucform::kDataEdit), true);
  form->OnCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), "$20");
  form->OnCut();
  EXPECT_EQ(form->Edit(ucform::kDataEdit)->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "$20");
  QApplication::clipboard()->setText(QString(40, 'A'));
  form->OnPaste();
  EXPECT_EQ(form->Edit(ucform::kDataEdit)->text(), QString(kPasteLimit, 'A'));
  // The menu's Help opens the form's topic.
  std::unique_ptr<QMenu> menu = form->BuildContextMenu();
  for (QAction* action : menu->actions())
    if (platform::CommandIdOf(action) == cmd::kFormPopupHelp) action->trigger();
  EXPECT_EQ(Topics(), std::vector<unsigned>{kFormHelpTopic});
}

TEST_F(WindowHelp, F1OnEachControlOfTheForm) {
  Start();
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  for (const ControlTopic& row : FormControlTopics()) {
    SCOPED_TRACE(row.controlId);
    auto* control = form->findChild<QWidget*>(QString::number(row.controlId));
    ASSERT_NE(control, nullptr);
    Topics().clear();
    PressF1(control);
    EXPECT_EQ(Topics(), std::vector<unsigned>{row.topic});
  }
  // Every control of the form has its row: none falls back to the main window's help.
  for (QWidget* child : form->findChildren<QWidget*>()) {
    bool numeric = false;
    const unsigned id = child->objectName().toUInt(&numeric);
    if (!numeric) continue;
    SCOPED_TRACE(id);
    Topics().clear();
    PressF1(child);
    ASSERT_EQ(Topics().size(), 1u);
    EXPECT_NE(Topics().front(), 0u);
  }
}

// Tab as the user presses it, from the Address field round the form and back: every stop is a
// control of the form's table that shows the focus, and F1 there opens that control's own
// topic.
TEST_F(WindowHelp, EveryTabStopOfTheFormIsAControlWithItsTopic) {
  Start();
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  form->window()->show();
  form->window()->activateWindow();
  QWidget* first = form->Edit(ucform::kAddressEdit);
  first->setFocus(Qt::TabFocusReason);
  Pump();
  ASSERT_EQ(QApplication::focusWidget(), first);
  std::vector<unsigned> stops;
  QWidget* stop = first;
  do {
    bool numeric = false;
    const unsigned id = stop->objectName().toUInt(&numeric);
    ASSERT_TRUE(numeric && form->isAncestorOf(stop))
        << "after " << (stops.empty() ? 0 : stops.back()) << ": a stop that is no control, a "
        << stop->metaObject()->className();
    const auto row = std::find_if(FormControlTopics().begin(), FormControlTopics().end(),
                                  [id](const ControlTopic& r) { return r.controlId == id; });
    ASSERT_NE(row, FormControlTopics().end()) << id;
    Topics().clear();
    QTest::keyClick(stop, Qt::Key_F1);
    EXPECT_EQ(Topics(), std::vector<unsigned>{row->topic}) << id;
    stops.push_back(id);
    ASSERT_LT(stops.size(), 40u) << "the Tab chain does not come back to the Address field";
    // The focus shows: the control looks different once Tab has taken the focus away.
    const QImage focused = stop->grab().toImage();
    QWidget* left = stop;
    QTest::keyClick(stop, Qt::Key_Tab);
    Pump();
    EXPECT_NE(left->grab().toImage(), focused) << id << ": no focus frame";
    stop = QApplication::focusWidget();
    ASSERT_NE(stop, nullptr);
  } while (stop != first);
  // The last stop is Sample, which leads back to the first.
  EXPECT_EQ(stops.back(), ucform::kSampleButton);
  EXPECT_NE(std::find(stops.begin(), stops.end(), ucform::kModeSwitch), stops.end());
}

template <class Dialog>
void CheckControlHelp(Dialog& dialog, std::span<const ControlTopic> table,
                      std::vector<unsigned>& topics) {
  for (const ControlTopic& row : table) {
    SCOPED_TRACE(row.controlId);
    auto* control = dialog.template findChild<QWidget*>(QString::number(row.controlId));
    if (!control) continue;  // an entry for a control this dialog lacks does nothing
    topics.clear();
    PressF1(control);
    EXPECT_EQ(topics, std::vector<unsigned>{row.topic});
    topics.clear();
    EXPECT_TRUE(RightClickWhatsThis(control));
    EXPECT_EQ(topics, std::vector<unsigned>{row.topic});
  }
}

TEST_F(WindowHelp, ControlHelpOfBothRunModeDialogs) {
  CRunModeDlg simulation;
  simulation.OnInitDialog();
  CheckControlHelp(simulation, RunModeControlTopics(), Topics());
  // OK, Cancel and Help are among the controls with help.
  for (const char* id : {"1", "2", "1231"})
    EXPECT_NE(simulation.findChild<QWidget*>(id), nullptr) << id;
  EXPECT_EQ(simulation.findChild<QWidget*>("1228"), nullptr);

  CRunModeRealDlg real;
  real.OnInitDialog();
  CheckControlHelp(real, RunModeRealControlTopics(), Topics());
  EXPECT_NE(real.findChild<QWidget*>("1343"), nullptr);
}

// --- The stack window ------------------------------------------------------------------------

TEST_F(WindowHelp, StackPopupMenu) {
  Start();
  ASSERT_NE(Manager()->NewDocument(kIdrStackType), nullptr);
  auto* stack = dynamic_cast<CStackView*>(ActivateWindowOf(GetStackDoc()));
  ASSERT_NE(stack, nullptr);
  std::unique_ptr<QMenu> menu = stack->BuildContextMenu();
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{"Cu&t", "&Copy", "&Paste"}));
  menu->adjustSize();
  SavePicture(menu.get(), "murgo_popup_stack");
}

// --- Dropped files, What's This, lock panes --------------------------------------------------

TEST_F(WindowHelp, DroppedFilesOpenAsFromFileOpen) {
  Start();
  std::ofstream(dir_ / "lab1.asm", std::ios::binary) << " ldaa #1\n";
  {
    // A .UC file as the program saves it.
    Manager()->NewDocument(kIdrUcType);
    auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
    uc->ViewBox["A"] = "h";
    ASSERT_TRUE(uc->OnSaveDocument((dir_ / "lab2.UC").string()));
    Manager()->CloseDocument(uc);
    ASSERT_EQ(GetUCDoc(), nullptr);
  }
  // A name that is no UTF-8, as a file manager sends it: %-escaped bytes.
  std::ofstream(dir_ / "b\xff.asm", std::ios::binary) << " ldaa #2\n";
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir_ / "lab1.asm").string())),
                QUrl::fromLocalFile(QString::fromStdString((dir_ / "lab2.UC").string())),
                QUrl::fromEncoded("file://" +
                                  QByteArray::fromStdString((dir_ / "b\xff.asm").string())
                                      .toPercentEncoding("/"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Frame(), &drop);
  Pump();
  EXPECT_NE(Manager()->FindOpenDocument((dir_ / "lab1.asm").string()), nullptr);
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  ASSERT_NE(uc, nullptr);
  EXPECT_EQ(uc->ViewBox.count("A"), 1u);
  EXPECT_NE(Manager()->FindOpenDocument((dir_ / "b\xff.asm").string()), nullptr);
  // As from File/Open: all go to the recent-file list, by the names they have.
  EXPECT_EQ(app_->RecentFiles().size(), 3u);
  EXPECT_EQ(app_->RecentFiles().front(), (dir_ / "b\xff.asm").string());
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(WindowHelp, WhatsThisOnAFormControlOpensItsTopic) {
  Start();
  CUCView* form = Form();
  ASSERT_NE(form, nullptr);
  QWidget* enter = form->Button(ucform::kEnterButton);
  QHelpEvent query(QEvent::QueryWhatsThis, QPoint(1, 1), enter->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(enter, &query);
  EXPECT_TRUE(query.isAccepted());
  QHelpEvent click(QEvent::WhatsThis, QPoint(1, 1), enter->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(enter, &click);
  EXPECT_EQ(Topics(), std::vector<unsigned>{0x12});
}

TEST_F(WindowHelp, LockPanesStayEmptyWhereThePlatformCannotSay) {
  Start();
  // Offscreen there is no keyboard to ask.
  EXPECT_FALSE(ReadKeyboardLocks().has_value());
  Frame()->UpdateToolbar();
  EXPECT_EQ(Frame()->Pane(cmd::kIndicatorCaps)->text(), "");
  EXPECT_EQ(Frame()->Pane(cmd::kIndicatorNum)->text(), "");
  EXPECT_EQ(LockPaneText(KeyboardLocks{true, false}, true), "CAP");
  EXPECT_EQ(LockPaneText(KeyboardLocks{true, true}, false), "NUM");
  EXPECT_EQ(LockPaneText(KeyboardLocks{false, false}, true), "");
}

}  // namespace

// Every command within reach of every window: the menus each window type shows, and which
// commands are enabled and do their work from which window, with the real documents of the
// program (source, listing, log, terminal, microcomputer, stack, I/O). Pictures of the windows,
// their pop-up menus and the find dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <fstream>
#include <map>

#include "app/add_symbol_dlg.h"
#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/paste_special_dlg.h"
#include "app/popup_menus.h"
#include "app/program_edit_view.h"
#include "app/stack_view.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"

namespace {

// The load takes two bytes, so "loop" lies at $F002. The last word puts "main" in the reset
// vector, so a reset sets the program counter to $F000, and one step then leaves $55 in A and
// $F002 in the program counter.
constexpr const char* kProgram =
    "        org  $F000\n"
    "main    ldaa #$55\n"
    "loop    bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

enum class Window { Source, Listing, Log, Terminal, Form, Stack, Io };

const char* NameOf(Window window) {
  switch (window) {
    case Window::Source:
      return "source";
    case Window::Listing:
      return "listing";
    case Window::Log:
      return "log";
    case Window::Terminal:
      return "terminal";
    case Window::Form:
      return "microcomputer";
    case Window::Stack:
      return "stack";
    case Window::Io:
      return "I/O";
  }
  return "?";
}

// Helpers shared by the tests: they open the real windows, bring one to the front and send
// commands through the main frame, so that the active window decides what a command reaches.
class WindowCommands : public AppFixture {
 protected:
  platform::MdiDocManager* Manager() { return app_->DocManager(); }
  CMainFrame* Frame() { return app_->MainFrame(); }

  // The application with a source, and on request the microcomputer, stack and I/O windows.
  void StartWith(bool microcomputer, bool stackAndIo = true) {
    // The source is written to disk first because it is opened as a file. The ASSERT macros leave
    // just this helper when they fail, not the test that called it.
    Start();
    std::ofstream(dir_ / "lab1.asm", std::ios::binary) << kProgram;
    source_ = Manager()->OpenDocumentFile((dir_ / "lab1.asm").string());
    ASSERT_NE(source_, nullptr);
    if (microcomputer) {
      ASSERT_NE(Manager()->NewDocument(kIdrUcType), nullptr);
    }
    if (stackAndIo) {
      ASSERT_NE(Manager()->NewDocument(kIdrStackType), nullptr);
      ASSERT_NE(Manager()->NewDocument(kIdrIoType), nullptr);
    }
    Pump();
  }
  // The source is the document kept by StartWith; the others are asked for at each call, so a
  // document opened later, such as the terminal, is found too.
  platform::Document* DocOf(Window window) {
    switch (window) {
      case Window::Source:
        return source_;
      case Window::Listing:
        return GetListingDoc();
      case Window::Log:
        return GetLogDoc();
      case Window::Terminal:
        return GetTerminalDoc();
      case Window::Form:
        return GetUCDoc();
      case Window::Stack:
        return GetStackDoc();
      case Window::Io:
        return GetIODoc();
    }
    return nullptr;
  }
  QWidget* Activate(Window window) {
    QWidget* view = ActivateWindowOf(DocOf(window));
    EXPECT_NE(view, nullptr) << NameOf(window);
    // Getting a view back is not enough: the document manager must also regard its document as the
    // active one, since the commands are judged by that.
    EXPECT_EQ(Manager()->ActiveDocument(), dynamic_cast<platform::FileDocument*>(DocOf(window)))
        << NameOf(window);
    return view;
  }
  // Gives null when the window's view is not a program text view, so callers check the result
  // before using it.
  CMurgoView* ProgramView(Window window) { return dynamic_cast<CMurgoView*>(Activate(window)); }
  platform::CommandUpdate Query(unsigned id) { return Frame()->Binder()->Query(id); }
  bool Execute(unsigned id) { return Frame()->Binder()->Execute(id); }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* action : Frame()->menuBar()->actions()) titles << action->text();
    return titles;
  }
  // Brings the source to the front and leaves it there. A test that wants another window active
  // has to activate it after this call.
  void Assemble() {
    Activate(Window::Source);
    ASSERT_TRUE(Execute(cmd::kAssemble));
    ASSERT_EQ(IsProgramReady(), 1u);
  }
  // Puts the listing's caret on the line holding the text (at its end when the text is empty).
  void ListingCaretOn(const std::string& text) {
    platform::RichEditView* listing = GetListingView();
    ASSERT_NE(listing, nullptr);
    // Empty text means the end of the listing, which serves as a place off any address line. A
    // text that is not found gives a negative position and stops the helper.
    const long at = text.empty() ? listing->GetTextLength() : listing->FindText(0, -1, text);
    ASSERT_GE(at, 0) << text;
    listing->SetSel(at, at);
    // The caret is first set in the listing's own view, then handed to the view of the activated
    // window, where the menu commands look for it.
    if (auto* view = dynamic_cast<CMurgoView*>(Activate(Window::Listing)))
      view->setTextCursor(listing->TextCursor());
  }
  // Without a log view the text is empty, so searches simply find nothing.
  std::string LogText() { return GetLogView() ? GetLogView()->GetText() : std::string(); }
  // The text must match in full, with its ampersand and any shortcut after the tab. An item that
  // is not found counts as a test failure and gives null.
  QAction* ActionOf(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
      if (action->text() == text) return action;
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
  }
  // Runs the check on the modal dialog of that class that the command opens, then closes it.
  template <class Dialog>
  bool WithModal(unsigned id, const std::function<void(Dialog&)>& check, bool ok = true) {
    bool seen = false;
    // A modal dialog keeps Execute from returning until it closes. The timer is therefore set
    // beforehand, and it fires inside the dialog's own event loop, where the check can run and the
    // dialog can be closed.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      check(*dialog);
      if (ok) {
        // Accepting or rejecting ends the dialog's loop, and with it the wait in Execute below.
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    Execute(id);
    // False means that no dialog of the expected class was active when the timer fired.
    return seen;
  }

  // Set anew by each StartWith, and null before the first one.
  platform::Document* source_ = nullptr;
};

// --- The menus of every window type --------------------------------------------------------

TEST_F(WindowCommands, EveryRegisteredTypeHasItsMenus) {
  // Walks the registered document templates, so a type added later without menus fails here
  // without any change to the test.
  Start();
  for (platform::DocTemplate* docTemplate : Manager()->Templates())
    EXPECT_FALSE(MenuTable(docTemplate->ResourceId()).empty()) << docTemplate->ResourceId();
  EXPECT_FALSE(MenuTable(0).empty());
  // An unknown type is no silent copy of the frame's menus.
  EXPECT_TRUE(MenuTable(999).empty());
}

// The IO menu's device items take their commands from the device table, away from the other
// command ids: within one window's menus no id may stand for two items.
TEST(WindowMenus, NoCommandIdServesTwoItemsOfOneWindow) {
  // Type 0 stands for the frame's own menus. The map starts afresh for each type, because one id
  // may well mean different items in different windows.
  for (const unsigned type : {0u, kIdrProgramType, kIdrEditorOnlyType, kIdrMicrocomputerType,
                              kIdrIoWindowType, kIdrStackWindowType, kIdrScopeWindowType}) {
    std::map<unsigned, std::string> seen;
    for (const platform::MenuSpec& menu : MenuTable(type))
      for (const platform::MenuItemSpec& item : menu.items) {
        // Id 0 stands for no command, so items sharing it do not clash.
        if (item.id == 0) continue;
        const std::string text = std::string(menu.title) + "/" + item.text;
        // emplace leaves an entry that is already there alone, so "at" points to the first item
        // with this id. A second one passes when both its menu title and its item text are the
        // same.
        const auto [at, added] = seen.emplace(item.id, text);
        // The forwarding menus show a few commands twice on purpose (the same item).
        if (!added) {
          EXPECT_EQ(at->second, text) << "window type " << type << ", id " << item.id;
        }
      }
  }
}

TEST_F(WindowCommands, MenusOfEveryWindowWithPictures) {
  StartWith(true);
  // An empty file of this name is enough: opening it must produce the terminal document, which
  // StartWith does not create.
  std::ofstream(dir_ / "TheCRT.RTF", std::ios::binary) << "";
  ASSERT_NE(Manager()->OpenDocumentFile((dir_ / "TheCRT.RTF").string()), nullptr);
  ASSERT_NE(GetTerminalDoc(), nullptr);
  const QStringList program = {"&File",     "&Edit", "&View",   "&Window", "&Style",
                               "Assem&ble", "&Mode", "&Action", "&Help"};
  const QStringList forwarding = {"&File", "&View", "&Window", "&Mode", "&Action", "&Help"};
  const QStringList io = {"&File", "&View", "&Window", "&Mode", "&IO", "&Action", "&Help"};
  const struct {
    Window window;
    QStringList menus;
  } rows[] = {
      {Window::Source, program},  {Window::Listing, program},
      {Window::Log, program},     {Window::Terminal, program},
      {Window::Form, forwarding}, {Window::Stack, forwarding},
      {Window::Io, io},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(NameOf(row.window));
    Activate(row.window);
    EXPECT_EQ(MenuTitles(), row.menus);
    // Wherever the simulation commands are forwarded, their menus are there.
    auto* target = dynamic_cast<platform::CommandTarget*>(DocOf(row.window));
    platform::CommandUpdate step(cmd::kStep);
    // The document itself is asked whether it handles Step. The four program windows count as
    // forwarding without being asked, so their menus are always checked.
    const bool forwards = (target && target->OnUpdateCommand(step)) ||
                          row.window == Window::Source || row.window == Window::Listing ||
                          row.window == Window::Log || row.window == Window::Terminal;
    if (forwards) {
      EXPECT_TRUE(MenuTitles().contains("&Mode"));
      EXPECT_TRUE(MenuTitles().contains("&Action"));
    }
  }
  for (Window window : {Window::Stack, Window::Io}) {
    Activate(window);
    Frame()->UpdateMenus();
    QMenu* action = Frame()->FindMenu("&Action");
    ASSERT_NE(action, nullptr);
    SavePicture(Frame(), std::string("murgo_menus_") + (window == Window::Stack ? "stack" : "io"));
    // The menu is never popped up here, so it has to be given its size before the picture is
    // taken.
    action->adjustSize();
    SavePicture(action,
                std::string("murgo_action_menu_") + (window == Window::Stack ? "stack" : "io"));
  }
}

// --- Which command is enabled where --------------------------------------------------------

struct Reach {
  // One situation and the expected answer. The first flags say what is set up, and "enabled" says
  // whether the command must be available with that window in front. The caret flag counts only
  // when both the microcomputer and an assembled program are there.
  const char* name;
  unsigned id;
  Window window;
  bool microcomputer;
  bool programReady;
  bool caretOnAddress;
  bool realMode;
  bool enabled;
};

// Many rows come in pairs that differ in one condition, which shows what the command depends on.
// Step from the I/O window needs a microcomputer and a ready program, while Sample needs just the
// microcomputer. Run to Cursor works from the listing and stays disabled in the source, even with
// a program ready.
constexpr Reach kReach[] = {
    {"Sample from the form", cmd::kSample, Window::Form, true, false, false, false, true},
    {"Sample from the stack", cmd::kSample, Window::Stack, true, false, false, false, true},
    {"Sample from the I/O window", cmd::kSample, Window::Io, true, false, false, false, true},
    {"Sample without microcomputer", cmd::kSample, Window::Stack, false, false, false, false,
     false},
    {"Set PC on an address line", cmd::kSetPcHere, Window::Listing, true, true, true, false, true},
    {"Set PC off an address line", cmd::kSetPcHere, Window::Listing, true, true, false, false,
     false},
    {"Set PC from a source", cmd::kSetPcHere, Window::Source, true, true, true, false, false},
    {"Set PC without microcomputer", cmd::kSetPcHere, Window::Listing, false, false, false, false,
     false},
    {"Add Symbol from a source", cmd::kSymbolMode, Window::Source, true, false, false, false, true},
    {"Add Symbol without microcomputer", cmd::kSymbolMode, Window::Source, false, false, false,
     false, false},
    {"Find in a source", cmd::kEditFind, Window::Source, false, false, false, false, true},
    {"Find Next in a source", cmd::kEditRepeat, Window::Source, false, false, false, false, true},
    {"Replace in a source", cmd::kEditReplace, Window::Source, false, false, false, false, true},
    {"Find in the log", cmd::kEditFind, Window::Log, false, false, false, false, true},
    {"Step from the I/O window", cmd::kStep, Window::Io, true, true, false, false, true},
    {"Step from the I/O window, nothing ready", cmd::kStep, Window::Io, true, false, false, false,
     false},
    {"Step from the I/O window without microcomputer", cmd::kStep, Window::Io, false, false, false,
     false, false},
    {"Step from the stack", cmd::kStep, Window::Stack, true, true, false, false, true},
    {"Go from the stack", cmd::kGo, Window::Stack, true, true, false, false, true},
    {"BackDump from the stack", cmd::kBackDump, Window::Stack, true, false, false, false, true},
    {"BackDump in real mode", cmd::kBackDump, Window::Stack, true, false, false, true, false},
    {"Run to Cursor from the listing", cmd::kRunToCursor, Window::Listing, true, true, true, false,
     true},
    {"Run to Cursor from a source", cmd::kRunToCursor, Window::Source, true, true, true, false,
     false},
    {"Instruction View from the stack", cmd::kInstructionView, Window::Stack, true, false, false,
     false, false},
    {"Instruction View from the I/O window", cmd::kInstructionView, Window::Io, true, false, false,
     false, true},
    {"Reset from the I/O window", cmd::kReset, Window::Io, true, false, false, false, true},
    {"Object items stay disabled", cmd::kOleInsertNew, Window::Source, true, false, false, false,
     false},
};

TEST_F(WindowCommands, ReachabilityTable) {
  for (const Reach& row : kReach) {
    SCOPED_TRACE(row.name);
    // Each row starts from nothing: the old application goes first, then the engine state is
    // reset, then new windows are opened. A symbol or a ready program left by the row before could
    // otherwise enable a command.
    app_.reset();
    Pump();
    ResetEngineState();
    StartWith(row.microcomputer);
    if (row.programReady) Assemble();
    if (row.microcomputer && row.programReady) ListingCaretOn(row.caretOnAddress ? "loop" : "");
    SetReal9S12Mode(row.realMode ? 1 : 0);
    // The window under test is activated last, because assembling and placing the caret bring the
    // source and the listing to the front.
    Activate(row.window);
    EXPECT_EQ(Query(row.id).IsEnabled(), row.enabled);
    // Real mode is switched off again at once, so that the last row does not leave it on for later
    // tests.
    SetReal9S12Mode(0);
  }
}

// --- Commands at work from each window -----------------------------------------------------

TEST_F(WindowCommands, F10AndF5FromTheStackAndIoWindows) {
  StartWith(true);
  Assemble();
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  // The View Box gets one entry, so the line that Sample writes is known in full.
  uc->ViewBox["A"] = "h";
  uc->OnReset();
  for (Window window : {Window::Io, Window::Stack}) {
    SCOPED_TRACE(NameOf(window));
    Activate(window);
    // The step made from the first window leaves the program counter at $F002, so each window
    // needs its own reset to start from $F000.
    uc->OnReset();
    ASSERT_EQ(GetRegPC(), 0xF000u);
    EXPECT_TRUE(Execute(cmd::kStep));
    EXPECT_EQ(GetRegPC(), 0xF002u);
    // The search starts at the old end of the log. Otherwise the line written from the first
    // window would satisfy the check for the second.
    const std::size_t before = LogText().size();
    EXPECT_TRUE(Execute(cmd::kSample));
    EXPECT_NE(LogText().find("A=$55 \n", before), std::string::npos) << LogText();
  }
}

TEST_F(WindowCommands, F5FromTheFormRecordsTheViewBox) {
  StartWith(true, false);
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  uc->ViewBox["PC"] = "H";
  Activate(Window::Form);
  EXPECT_TRUE(Execute(cmd::kSample));
  // Nothing has been assembled or reset here, so just the start of the entry is checked and not
  // the address.
  EXPECT_NE(LogText().find("PC=$"), std::string::npos) << LogText();
}

TEST_F(WindowCommands, SetPcFromTheListingPopupMenu) {
  StartWith(true, false);
  Assemble();
  // The caret has to be on the address line before the menu is built, since the items are checked
  // as they come, without the menu being opened.
  ListingCaretOn("loop");
  CMurgoView* listing = ProgramView(Window::Listing);
  ASSERT_NE(listing, nullptr);
  std::unique_ptr<QMenu> menu = listing->BuildContextMenu();
  QAction* setPc = ActionOf(*menu, "&Set PC to here");
  ASSERT_NE(setPc, nullptr);
  EXPECT_TRUE(setPc->isEnabled());
  EXPECT_FALSE(ActionOf(*menu, "Insert &New Object...")->isEnabled());
  EXPECT_TRUE(ActionOf(*menu, "Run to &Cursor\tAlt+1")->isEnabled());
  menu->adjustSize();
  SavePicture(menu.get(), "murgo_popup_listing");
  setPc->trigger();
  // Triggering the item must carry the address of the caret's line, $F002, into the program
  // counter.
  EXPECT_EQ(GetRegPC(), 0xF002u);
}

TEST_F(WindowCommands, AddSymbolOpensFromAProgramWindow) {
  StartWith(true, false);
  Activate(Window::Source);
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  // The dialog must open on the document's present choice, so the test first makes sure that this
  // is 1. It then picks 3, which reaches the document when WithModal accepts the dialog, and marks
  // the document as changed.
  ASSERT_EQ(uc->SymbolButtonChoice, 1u);
  EXPECT_TRUE(WithModal<CAddSymbolDlg>(cmd::kSymbolMode, [this](CAddSymbolDlg& dialog) {
    EXPECT_TRUE(dialog.ModeButton(1)->isChecked());
    SavePicture(&dialog, "murgo_add_symbol");
    dialog.ModeButton(3)->click();
  }));
  EXPECT_EQ(uc->SymbolButtonChoice, 3u);
  EXPECT_TRUE(uc->IsModified());
}

TEST_F(WindowCommands, FindFindNextAndReplaceInASource) {
  StartWith(false, false);
  CMurgoView* view = ProgramView(Window::Source);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Execute(cmd::kEditFind));
  CFindReplaceDlg* find = view->FindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->windowTitle(), "Find");
  // The same dialog class serves both commands; the field for the new text exists only in its
  // Replace form.
  EXPECT_EQ(find->WithEdit(), nullptr);
  // Capitals still find the lower-case word, because matching case is off at first.
  find->WhatEdit()->setText("LOOP");
  find->OnFindNext();
  EXPECT_EQ(view->textCursor().selectedText(), "loop");
  const int first = view->textCursor().selectionStart();
  SavePicture(find, "murgo_find");
  // F3 finds the next one, the operand of the same line.
  EXPECT_TRUE(Execute(cmd::kEditRepeat));
  // The first match is the label and the next one the operand, so the start of the selection has
  // to move forward.
  EXPECT_GT(view->textCursor().selectionStart(), first);
  find->MatchCase()->setChecked(true);
  find->OnFindNext();  // no "LOOP" in that case: the selection stays
  EXPECT_EQ(view->textCursor().selectedText(), "loop");

  EXPECT_TRUE(Execute(cmd::kEditReplace));
  // The dialog is fetched again, because the view now answers with the Replace form.
  CFindReplaceDlg* replace = view->FindDialog();
  ASSERT_NE(replace, nullptr);
  EXPECT_EQ(replace->windowTitle(), "Replace");
  replace->WhatEdit()->setText("loop");
  replace->MatchCase()->setChecked(false);
  replace->WithEdit()->setText("again");
  SavePicture(replace, "murgo_replace");
  replace->OnReplaceAll();
  const std::string text = view->toPlainText().toStdString();
  EXPECT_EQ(text.find("loop"), std::string::npos);
  // The label and the operand both change, and the blanks between the words stay as they were.
  EXPECT_NE(text.find("again    bra  again"), std::string::npos) << text;
  // One undo step brings every replaced word back.
  EXPECT_TRUE(Execute(cmd::kEditUndo));
  EXPECT_NE(view->toPlainText().toStdString().find("loop    bra  loop"), std::string::npos);
}

// With no earlier search there is nothing to repeat, so the command opens the Find dialog instead
// of failing.
TEST_F(WindowCommands, FindNextWithoutASearchOpensFind) {
  StartWith(false, false);
  CMurgoView* view = ProgramView(Window::Source);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Execute(cmd::kEditRepeat));
  ASSERT_NE(view->FindDialog(), nullptr);
  EXPECT_EQ(view->FindDialog()->windowTitle(), "Find");
}

TEST_F(WindowCommands, PasteSpecialAsPlainText) {
  StartWith(false, false);
  CMurgoView* view = ProgramView(Window::Source);
  ASSERT_NE(view, nullptr);
  QApplication::clipboard()->setText("; pasted\n");
  // Pasting at the very start lets the check look at the first nine characters, the eight of ";
  // pasted" and its line end.
  view->moveCursor(QTextCursor::Start);
  EXPECT_TRUE(Query(cmd::kEditPasteSpecial).IsEnabled());
  EXPECT_TRUE(WithModal<CPasteSpecialDlg>(cmd::kEditPasteSpecial, [](CPasteSpecialDlg& dialog) {
    ASSERT_GE(dialog.Forms()->count(), 1);
    // The last entry of the list is chosen by position, so the test works however many other forms
    // the clipboard offers.
    dialog.Forms()->setCurrentRow(dialog.Forms()->count() - 1);  // unformatted
  }));
  EXPECT_EQ(view->toPlainText().left(9), "; pasted\n");
}

}  // namespace

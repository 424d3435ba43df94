// The main window: menus, enable rules and texts by microcomputer, help topics, mode commands,
// toolbar, status bar, shortcut keys; pictures of the window and its dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

#include "app/about_dlg.h"
#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/menu_tables.h"
#include "app/microcomputers.h"
#include "app/select_micro_dlg.h"
#include "app/splash_window.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/rich_edit_view.h"
#include "platform/serial_port.h"
#include "platform/wait_cursor.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "tests/app/support/app_fixture.h"
#include "tests/board/support/simulated_board.h"

namespace {

class MainWindow : public AppFixture {
 protected:
  // The binder's update runs first, because texts such as the microcomputer's name are set by the
  // commands' update rules and not by the menu table alone. An unknown title gives an empty list,
  // so the comparison fails instead of the test crashing.
  QStringList ItemTexts(const QString& menuTitle) {
    QMenu* menu = app_->MainFrame()->FindMenu(menuTitle);
    QStringList texts;
    if (!menu) return texts;
    app_->MainFrame()->Binder()->UpdateMenu(menu);
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  }
  // Gives an empty string while there is no log window, as in editor-only mode.
  std::string LogText() { return GetLogView() ? GetLogView()->GetText() : std::string(); }
};

TEST_F(MainWindow, ProgramWindowMenusWithThePicture) {
  Start();
  // The menu bar follows the active document's type; after Start that is the program window.
  EXPECT_EQ(app_->MainFrame()->MenuResource(), kIdrProgramType);
  EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Window", "&Style", "Assem&ble",
                                       "&Mode", "&Action", "&Help"}));
  EXPECT_EQ(ItemTexts("&Help"),
            (QStringList{"&Help Topics", "6812 &Op codes", "&Pseudo ops", "MC68HC812A4 &Memory map",
                         "MC68HC812A4 &I/O map", "MC68HC812A4 Interrupt &Vectors",
                         "&Getting Started", "&About Murgo..."}));
  // The text after the tab is the shortcut, so these comparisons cover the key shown in the menu
  // as well.
  EXPECT_EQ(ItemTexts("&Action").first(), "&Reset\tF9");
  EXPECT_TRUE(ItemTexts("&Mode").contains("Can't run on real uC"));
  EXPECT_TRUE(ItemTexts("&Edit").contains("Co&mmment Line(s)\tAlt+C"));
  EXPECT_TRUE(ItemTexts("&File").contains("Recent File"));
  const auto path = SavePicture(app_->MainFrame(), "murgo_main_window");
  EXPECT_TRUE(std::filesystem::exists(path));
  QMenu* help = app_->MainFrame()->FindMenu("&Help");
  // The menu has not been popped up, so it is given its natural size before the picture is taken.
  help->adjustSize();
  SavePicture(help, "murgo_help_menu");
}

TEST_F(MainWindow, FrameWithoutDocumentsShowsItsOwnMenus) {
  Start();
  app_->DocManager()->CloseAllDocuments();
  Pump();
  // With no document left the resource is 0, which stands for the frame's own short menu bar.
  EXPECT_EQ(app_->MainFrame()->MenuResource(), 0u);
  EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&View", "&Help"}));
  EXPECT_EQ(ItemTexts("&File"), (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "P&rint Setup...",
                                             "Recent File", "E&xit"}));
}

struct HelpCase {
  std::uint32_t code;
  unsigned id;
  const char* text;  // null: the text is left alone
  bool enabled;
  unsigned topic;  // 0: nothing opens
};

class HelpItems : public MainWindow, public ::testing::WithParamInterface<HelpCase> {};

// Each case sets the part, asks for the command's state and then runs the command. The command is
// run for disabled items too, so a topic of 0 also shows that a disabled item opens nothing when
// it is executed directly.
TEST_P(HelpItems, TextStateAndTopicFollowTheMicrocomputer) {
  const HelpCase& c = GetParam();
  Start();
  SetMicrocomputer(c.code);
  const platform::CommandUpdate update = Query(c.id);
  EXPECT_EQ(update.IsEnabled(), c.enabled);
  if (c.text) {
    ASSERT_TRUE(update.Text().has_value());
    EXPECT_EQ(*update.Text(), c.text);
  } else {
    // No value means that the update rule did not touch the text, so the menu keeps what it showed
    // before.
    EXPECT_FALSE(update.Text().has_value());
  }
  // Topics recorded before this point do not belong to the command under test.
  help_->topics.clear();
  Execute(c.id);
  if (c.topic) {
    EXPECT_EQ(help_->topics, std::vector<unsigned>{c.topic});
  } else {
    EXPECT_TRUE(help_->topics.empty());
  }
}

// The three help items of one part are independent: 512 has a memory map topic but no I/O map or
// vector topic, while 812 has all three. An item without a topic may still get the part's name in
// its text, as 705 does; 411 leaves even the text alone.
INSTANTIATE_TEST_SUITE_P(
    ByMicrocomputer, HelpItems,
    ::testing::Values(
        HelpCase{512, cmd::kHelpMemoryMap, "MC68HC912D60 &Memory map", true, 527},
        HelpCase{512, cmd::kHelpIoMap, "MC68HC912D60 &I/O map", false, 0},
        HelpCase{512, cmd::kHelpInterruptVectors, "MC68HC912D60 Interrupt &Vectors", false, 0},
        HelpCase{812, cmd::kHelpMemoryMap, "MC68HC812A4 &Memory map", true, 525},
        HelpCase{812, cmd::kHelpIoMap, "MC68HC812A4 &I/O map", true, 577},
        HelpCase{812, cmd::kHelpInterruptVectors, "MC68HC812A4 Interrupt &Vectors", true, 593},
        HelpCase{712, cmd::kHelpIoMap, "9S12DP512 &I/O map", true, 580},
        HelpCase{612, cmd::kHelpInterruptVectors, "9S12C32 Interrupt &Vectors", true, 595},
        HelpCase{311, cmd::kHelpIoMap, "MC68HC711E0 Exp &I/O map", true, 576},
        HelpCase{411, cmd::kHelpIoMap, nullptr, false, 0},
        HelpCase{11, cmd::kHelpMemoryMap, "MC68HC11A1 EVB &Memory map", true, 519},
        HelpCase{705, cmd::kHelpMemoryMap, "MC68HC705J1A &Memory map", false, 0},
        HelpCase{5, cmd::kHelpOpcodes, "6805 &Op codes", false, 0},
        HelpCase{8, cmd::kHelpOpcodes, "6808 &Op codes", false, 0},
        HelpCase{711, cmd::kHelpOpcodes, "6811 &Op codes", true, 34},
        HelpCase{812, cmd::kHelpOpcodes, "6812 &Op codes", true, 35},
        HelpCase{812, cmd::kHelpPseudoOps, nullptr, true, 36},
        HelpCase{812, cmd::kGettingStarted, nullptr, true, 1}));

// Start opens no microcomputer window, so there is nothing to run, step or reset. The second list
// holds commands that do not depend on that window.
TEST_F(MainWindow, SimulationCommandsAreDisabledWithoutAMicrocomputerWindow) {
  Start();
  for (unsigned id : {cmd::kReset, cmd::kGo, cmd::kStep, cmd::kStart, cmd::kStop, cmd::kAssemble,
                      cmd::kFollowPc, cmd::kEscape})
    EXPECT_FALSE(Query(id).IsEnabled()) << id;
  for (unsigned id : {cmd::kProcessor, cmd::kFileNew, cmd::kFileOpen, cmd::kAppExit, cmd::kAppAbout,
                      cmd::kHelpFinder, cmd::kViewToolbar, cmd::kFileSave})
    EXPECT_TRUE(Query(id).IsEnabled()) << id;
}

// A board that connects, counting the calls that reach it.
struct CountingBoardLink : NoBoardLink {
  // Counts calls, not changes of state, so a second call on a link that is already connected would
  // show.
  int connects = 0;
  int disconnects = 0;
  bool connected = false;
  bool IsBoardConnected() const override { return connected; }
  // Succeeds without a serial port and sets the flag that IsBoardConnected reports, so the
  // application sees a board that stays connected until DisconnectBoard.
  bool ConnectBoard() override {
    ++connects;
    connected = true;
    return true;
  }
  bool DisconnectBoard() override {
    ++disconnects;
    connected = false;
    return true;
  }
};

// The real-mode switch and Connect reach the board link that the application was given.
TEST_F(MainWindow, ConnectReachesTheBoardThroughTheSeam) {
  auto owned = std::make_unique<CountingBoardLink>();
  // The reference is taken before the pointer is moved into the application, which owns the link
  // from then on; it is valid as long as the application keeps the link.
  CountingBoardLink& link = *owned;
  Start(false, std::move(owned));
  // A 9S12 part has to be selected first: with the part that Start selects, the real-mode command
  // is disabled.
  app_->SelectMicrocomputer(612);
  ASSERT_TRUE(Execute(cmd::kReal9S12));
  EXPECT_EQ(link.connects, 1);
  EXPECT_TRUE(link.connected);
  EXPECT_EQ(LogText(), "Now in real 9S12 mode\nConnected to the 9S12\n");
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Disco&nnect\tAlt+6");
  // Compared with a count taken here, because earlier steps may have called DisconnectBoard
  // already.
  const int disconnectsBefore = link.disconnects;
  ASSERT_TRUE(Execute(cmd::kConnect));
  EXPECT_EQ(link.disconnects, disconnectsBefore + 1);
  EXPECT_FALSE(link.connected);
  EXPECT_NE(LogText().find("Disconnected from the 9S12\n"), std::string::npos);
  // Leaves real mode, so that the setting does not stay on after this test.
  SetReal9S12Mode(0);
}

TEST_F(MainWindow, RealModeWithNoBoardReportsTheConnectionFailure) {
  Start();
  EXPECT_EQ(*Query(cmd::kReal9S12).Text(), "Can't run on real uC");
  // The default part is no 9S12, so both commands are disabled and their texts say why.
  EXPECT_FALSE(Query(cmd::kReal9S12).IsEnabled());
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Can't connect");
  EXPECT_FALSE(Query(cmd::kConnect).IsEnabled());

  app_->SelectMicrocomputer(612);
  EXPECT_EQ(*Query(cmd::kReal9S12).Text(), "Switch to Real &9S12 mode");
  // The program's own board link, on a COM port whose device is missing.
  platform::SetSerialPortPath(1, "/nonexistent/murgo-com1");
  // The command counts as carried out although no board answers: the mode changes, the failure
  // goes to the log, and Connect stays enabled for another try.
  ASSERT_TRUE(Execute(cmd::kReal9S12));
  // The path is put back at once, so that a failing check further down cannot leave COM1
  // redirected.
  platform::ResetSerialPortPaths();
  EXPECT_EQ(IsReal9S12Mode(), 1u);
  EXPECT_EQ(LogText(),
            "Now in real 9S12 mode\nCOM1 is /nonexistent/murgo-com1: No such file or directory\n"
            "No 9S12 was found on COM1\nFailed to connect to the 9S12\n");
  EXPECT_EQ(*Query(cmd::kReal9S12).Text(), "S&witch to Simulation mode");
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Co&nnect\tAlt+6");
  EXPECT_TRUE(Query(cmd::kConnect).IsEnabled());

  // Selecting the other 9S12 keeps the mode; any other part leaves it.
  app_->SelectMicrocomputer(712);
  EXPECT_EQ(IsReal9S12Mode(), 1u);
  ASSERT_TRUE(Execute(cmd::kReal9S12));
  EXPECT_EQ(IsReal9S12Mode(), 0u);
  // Leaving real mode logs the disconnection as well, even though the connection had failed.
  EXPECT_NE(LogText().find("Disconnected from the 9S12\nNow in simulation mode\n"),
            std::string::npos);
  // The mode is set directly here, without the command; choosing 912, which is no 9S12, must still
  // clear it.
  SetReal9S12Mode(1);
  app_->SelectMicrocomputer(912);
  EXPECT_EQ(IsReal9S12Mode(), 0u);
}

// Goes through the link's whole cycle against a simulated board: connecting with the mode switch,
// disconnecting, connecting again by command, and leaving real mode while connected.
TEST_F(MainWindow, RealModeConnectsToTheBoardAndConnectTogglesTheLink) {
  SimulatedBoard board;
  ASSERT_TRUE(board.Ok());
  board.Start();
  // COM1 is led to the simulated board and the profile names port 1 before Start, so the
  // application comes up with both in place.
  platform::SetSerialPortPath(1, board.DevicePath());
  WriteProfile("[General]\r\nCOM port=1\r\n");
  Start();
  app_->Board().SetBoardTimeout(1000);
  app_->SelectMicrocomputer(612);
  platform::CapturedWaitCursor wait;
  ASSERT_TRUE(Execute(cmd::kReal9S12));
  // The sizes agree with the ranges: $2800-$3FFF is $1800 bytes, which is 6K, and $0000-$03FF is
  // $400 bytes, which is 1K.
  EXPECT_EQ(LogText(),
            "Now in real 9S12 mode\nDevice is a 9S12C\nRegisters are 1K, $0000-$03FF\nno EEPROM\n"
            "RAM is 6K bytes,  $2800-$3FFF\nFlash <= 128K,    $4000-$FFFF\nConnected to the 9S12\n");
  // Connecting must have shown the wait cursor at least once; how often is left open.
  EXPECT_GE(wait.begun, 1);
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Disco&nnect\tAlt+6");
  ASSERT_TRUE(Execute(cmd::kConnect));
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Co&nnect\tAlt+6");
  EXPECT_NE(LogText().find("Disconnected from the 9S12\n"), std::string::npos);
  ASSERT_TRUE(Execute(cmd::kConnect));
  EXPECT_EQ(*Query(cmd::kConnect).Text(), "Disco&nnect\tAlt+6");
  // Switching modes with the link open needs no Disconnect beforehand.
  ASSERT_TRUE(Execute(cmd::kReal9S12));
  EXPECT_EQ(IsReal9S12Mode(), 0u);
  platform::ResetSerialPortPaths();
}

TEST_F(MainWindow, MirrorToAsmIsACheckedToggle) {
  CMurgoApp& app = Start();
  EXPECT_FALSE(Query(cmd::kMirrorToAsm).IsChecked());
  Execute(cmd::kMirrorToAsm);
  // The command changes the application's own flag, and the check mark in the menu has to follow
  // it.
  EXPECT_EQ(app.MirrorToAsm, 1);
  EXPECT_TRUE(Query(cmd::kMirrorToAsm).IsChecked());
}

TEST_F(MainWindow, EditorOnlyCommandSwitchesTheOutputWindows) {
  // Editor-only mode comes from the profile, so the profile is written before Start.
  WriteProfile("[General Information]\r\nEditor-Only Mode=1\r\n");
  CMurgoApp& app = Start();
  ASSERT_NE(app.DocManager()->NewDocument(kIdrEditorOnlyType), nullptr);
  Pump();
  EXPECT_EQ(app.MainFrame()->MenuResource(), kIdrEditorOnlyType);
  EXPECT_EQ(ItemTexts("&Mode"),
            (QStringList{"&Processor...", "Switch to Full Simulation", "&Mirror to ASM file"}));
  // Without simulation there is nothing to run, so the Action menu is missing altogether.
  EXPECT_FALSE(MenuTitles().contains("&Action"));
  SavePicture(app.MainFrame(), "murgo_editor_only_window");

  // Switching to full simulation creates the log and listing windows, and switching back closes
  // them; the tests for null below show both directions.
  ASSERT_TRUE(Execute(cmd::kEditorOnly));
  EXPECT_EQ(app.EditorOnly, 0);
  EXPECT_NE(GetLogDoc(), nullptr);
  EXPECT_NE(GetListingDoc(), nullptr);
  EXPECT_EQ(*Query(cmd::kEditorOnly).Text(), "Switch to &Edit Only Mode");

  ASSERT_TRUE(Execute(cmd::kEditorOnly));
  EXPECT_EQ(app.EditorOnly, 1);
  EXPECT_EQ(GetLogDoc(), nullptr);
  EXPECT_EQ(GetListingDoc(), nullptr);
}

TEST_F(MainWindow, ToolbarStatusBarAndShortcutKeys) {
  Start();
  QToolBar* toolbar = app_->MainFrame()->Toolbar();
  EXPECT_EQ(toolbar->windowTitle(), kMainToolbarTitle);
  QStringList tips;
  // Separators are actions of the toolbar too, so they are skipped and the count of 19 covers just
  // the buttons.
  for (QAction* action : toolbar->actions())
    if (!action->isSeparator()) tips << action->toolTip();
  EXPECT_EQ(tips.size(), 19);
  EXPECT_TRUE(tips.contains("Assemble"));
  EXPECT_TRUE(tips.contains("Run to cursor"));
  EXPECT_EQ(app_->MainFrame()->Binder()->StatusPrompt(cmd::kRunToCursor),
            "Add temporary break at TheList.RTF cursor and go");

  QLabel* opcode = app_->MainFrame()->Pane(cmd::kIndicatorOpcodeHelp);
  ASSERT_NE(opcode, nullptr);
  EXPECT_EQ(opcode->text(), " ");
  EXPECT_EQ(opcode->width(), 300);
  EXPECT_EQ(app_->MainFrame()->Pane(cmd::kIndicatorLine)->text(), "Line 00000");

  // Keyed by the shortcut's text. Two actions on one key would fall into a single entry, so the
  // size check below finds a double key as well as a missing one.
  std::map<QString, unsigned> keys;
  for (QAction* action : app_->MainFrame()->actions())
    keys[action->shortcut().toString()] = platform::CommandIdOf(action);
  EXPECT_EQ(keys.size(), AcceleratorTable().size());
  // The size is compared before these lookups, because operator[] adds an entry for a key that is
  // not there.
  EXPECT_EQ(keys["F9"], cmd::kReset);
  EXPECT_EQ(keys["Shift+F10"], cmd::kStepOver);
  EXPECT_EQ(keys["Alt+Backspace"], cmd::kEditUndo);
  EXPECT_EQ(keys["Esc"], cmd::kEscape);
  EXPECT_EQ(keys["Ctrl+B"], cmd::kAssemble);
}

TEST_F(MainWindow, ProcessorDialogWithThePicture) {
  Start();
  CSelectMicroDlg dialog(812, 125);
  EXPECT_EQ(dialog.windowTitle(), kSelectMicroTitle);
  // Every part of the four families can be chosen: the 6805 and 6808 buttons show their parts.
  for (const MicrocomputerRow& row : Microcomputers()) {
    // isHidden tells whether the button itself was hidden. isVisible would be false for each of
    // them here, since the dialog has not been shown.
    EXPECT_FALSE(dialog.Button(row.buttonId)->isHidden()) << row.buttonId;
    EXPECT_EQ(dialog.Button(row.buttonId)->text(), row.name);
  }
  EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 2);  // "E period (ns)" and its hint
  EXPECT_TRUE(dialog.Button(5513)->isChecked());
  EXPECT_EQ(dialog.Button(5517)->text(), "MC9S12DP512 or 9S12DG256");
  EXPECT_EQ(dialog.EPeriodEdit()->text(), "125");
  dialog.adjustSize();
  SavePicture(&dialog, "murgo_processor_dialog");

  // A click brings the part's own E period along: choosing 612 replaces 125 with 250.
  dialog.ClickButton(5516);
  EXPECT_EQ(dialog.Code(), 612u);
  EXPECT_EQ(dialog.EPeriodEdit()->text(), "250");
  EXPECT_TRUE(dialog.Button(5516)->isChecked());
  EXPECT_FALSE(dialog.Button(5513)->isChecked());

  // Every 6805, 6808 and 6811 button selects its part with its E period and refuses nothing.
  const struct {
    unsigned button;
    std::uint32_t code;
    const char* ePeriod;
  } buttons[] = {{5501, 705, "500"}, {5502, 5, "500"},   {5503, 708, "125"}, {5504, 8, "125"},
                 {5505, 711, "500"}, {5506, 811, "500"}, {5507, 11, "500"},  {5508, 611, "500"},
                 {5509, 411, "500"}, {5510, 311, "500"}, {5511, 511, "500"}, {5512, 211, "500"}};
  for (const auto& b : buttons) {
    // None of the expected periods is 250, so a match below proves that this click wrote the field
    // and that it is not left over from the button before.
    dialog.EPeriodEdit()->setText("250");
    dialog.ClickButton(b.button);
    EXPECT_EQ(dialog.Code(), b.code) << b.button;
    EXPECT_EQ(dialog.EPeriodEdit()->text(), b.ePeriod);
    EXPECT_TRUE(dialog.Button(b.button)->isChecked());
  }
  EXPECT_TRUE(boxes_->shown.empty());
  dialog.ClickButton(5516);

  // The limits 20 and 2000 are themselves accepted; 19 and 2001 are just outside. Text that is no
  // positive whole number gets a message of its own, and a minus sign counts as that and not as
  // out of range.
  const struct {
    const char* typed;
    const char* message;  // null: accepted
  } periods[] = {{"19", kEnterIntegerInRange},
                 {"2001", kEnterIntegerInRange},
                 {"abc", kEnterPositiveInteger},
                 {"-5", kEnterPositiveInteger},
                 {"20", nullptr},
                 {"2000", nullptr}};
  for (const auto& period : periods) {
    // Cleared for each entry, so exactly one message can be expected for each refusal.
    boxes_->shown.clear();
    dialog.EPeriodEdit()->setText(period.typed);
    EXPECT_EQ(dialog.ValidateAndStore(), period.message == nullptr) << period.typed;
    if (period.message) {
      ASSERT_EQ(boxes_->shown.size(), 1u);
      EXPECT_EQ(boxes_->shown[0].text, period.message);
    }
  }
  // The last accepted entry is the one that is stored.
  EXPECT_EQ(dialog.EPeriodNs(), 2000u);

  // A code that belongs to no part must leave the whole group without a choice instead of falling
  // back to some button.
  CSelectMicroDlg unknown(999, 125);
  for (const MicrocomputerRow& row : Microcomputers())
    EXPECT_FALSE(unknown.Button(row.buttonId)->isChecked());
}

TEST_F(MainWindow, ProcessorChoiceSetsThePeriodAndHaltsOnlyOnAChange) {
  Start();
  // The given period is used as it is, even where it differs from the 250 that the dialog offers
  // for this part.
  app_->ApplyProcessorChoice(612, 300);
  EXPECT_EQ(GetMicrocomputer(), 612u);
  EXPECT_EQ(GetBaseCycleTime(), 300u);
  SetProgramReady();
  StartRun(0, -1);
  // The same part with another period: the program is no longer ready, but the run goes on. The
  // change to 812 below is what stops it.
  app_->ApplyProcessorChoice(612, 250);
  EXPECT_EQ(IsProgramReady(), 0u);
  EXPECT_EQ(IsRunning(), 1u);
  app_->ApplyProcessorChoice(812, 125);
  EXPECT_EQ(IsRunning(), 0u);
}

// The 6805 and 6808 parts are reached through the dialog like the others: the part, its family
// and its E period, and the profile keeps the choice for the next start.
TEST_F(MainWindow, ProcessorChoiceReachesThe6805And6808Parts) {
  const struct {
    std::uint32_t code;
    std::uint32_t family;
    std::uint32_t ePeriodNs;
  } parts[] = {{705, 5, 500}, {5, 5, 500}, {708, 8, 125}, {8, 8, 125}};
  Start();
  for (const auto& part : parts) {
    app_->ApplyProcessorChoice(part.code, part.ePeriodNs);
    EXPECT_EQ(GetMicrocomputer(), part.code);
    EXPECT_EQ(GetCpuFamily(), part.family) << part.code;
    EXPECT_EQ(GetBaseCycleTime(), part.ePeriodNs) << part.code;
  }
  // Exit returns the profile's text. The last part applied was 8, so that is the type the next
  // start would find.
  EXPECT_NE(Exit().find("[Microcomputer]\nDefault Microcomputer Type=8\n"), std::string::npos);
}

TEST_F(MainWindow, AboutBoxWithThePicture) {
  // The box is built without Start, so it needs no running application window.
  CAboutDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "About Murgo");
  QStringList lines;
  for (QLabel* label : dialog.findChildren<QLabel*>()) lines << label->text();
  EXPECT_TRUE(lines.contains("Murgo Version 1.37"));
  EXPECT_TRUE(lines.contains("Murgo, with Real 9S12 mode"));
  dialog.adjustSize();
  SavePicture(&dialog, "murgo_about_dialog");
}

TEST_F(MainWindow, SplashClosesAtAClickAndSwallowsIt) {
  Start(true);
  ASSERT_NE(CSplashWindow::Current(), nullptr);
  QWidget* frame = app_->MainFrame();
  // The event is made by hand and passed straight to the filter. The first press closes the splash
  // and returns true, so it goes no further; the second finds no splash and returns false, so it
  // would reach the window below.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(CSplashWindow::SplashFilterMessage(&press));
  EXPECT_EQ(CSplashWindow::Current(), nullptr);
  EXPECT_FALSE(CSplashWindow::SplashFilterMessage(&press));
  (void)frame;
}

TEST_F(MainWindow, SplashClosesByItselfAfter750Ms) {
  // Timed from before the splash exists, so a slow machine can only make the measured time
  // longer than the splash's own: it must not be gone before 750 ms, and must go by itself. A
  // loaded machine may take longer than that to start: then the splash may be gone already.
  QElapsedTimer sinceStart;
  sinceStart.start();
  Start(true);
  const bool shownAfterStart = CSplashWindow::Current() != nullptr;
  // The splash was looked up before the clock is read here. If less than 750 ms have passed now,
  // even less had passed then, so the splash must have been there.
  if (sinceStart.elapsed() < CSplashWindow::kShowMs) {
    EXPECT_TRUE(shownAfterStart);
  }
  while (CSplashWindow::Current() != nullptr && sinceStart.elapsed() < 20000) Pump(10);
  // The wait gives up after 20 seconds, so a splash that stays open fails here instead of hanging
  // the test.
  EXPECT_EQ(CSplashWindow::Current(), nullptr);
  EXPECT_GE(sinceStart.elapsed(), CSplashWindow::kShowMs);
}

}  // namespace

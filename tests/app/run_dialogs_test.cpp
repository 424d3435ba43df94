// The Mode menu of the microcomputer window: the speed ladders and their menu texts, the six
// toggles, the speed dialogs opened by the command, the Run Mode dialogs with their ranges and
// what OK puts into effect; pictures of the four dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/dialog_fields.h"
#include "app/menu_tables.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/run_options.h"
#include "app/screen_update_dlg.h"
#include "app/sim_speed_dlg.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "tests/app/support/uc_bench.h"

namespace {

// Drives the Mode menu's commands through the document, as the menu would, and checks the menu
// state, the settings, the messages and what reaches the board. The real-board mode switch decides
// whether a speed command works on UpdatePeriod or InstructionsPerUpdate, and which dialog opens.
// Modal dialogs are operated from a timer queued before the command, while range checks and
// pictures use dialogs built directly and filled from the document. SetUp leaves the document
// unmodified, so a later IsModified shows that the command under test marked it.
class RunOptions : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    doc_->SetModifiedFlag(false);
  }
  void TearDown() override {
    // The mode is a global setting, so it is put back for the tests that follow, before the base
    // class takes the bench down.
    SetReal9S12Mode(0);
    UcBench::TearDown();
  }
  // Asks the document for the text, enabled state and check mark that the menu item would show; an
  // id the document does not handle fails the test here.
  platform::CommandUpdate Update(unsigned id) {
    platform::CommandUpdate update(id);
    EXPECT_TRUE(doc_->OnUpdateCommand(update));
    return update;
  }
  void Command(unsigned id) { EXPECT_TRUE(doc_->OnCommand(id)); }
  // Runs the command; while its dialog is open, act(dialog) and then accept or reject it.
  template <typename Dialog>
  void WithDialog(unsigned id, std::function<void(Dialog&)> act, bool ok) {
    bool seen = false;
    // Command blocks while its modal dialog is open, so the work on the dialog has to be queued
    // first. The zero timer then fires inside the dialog's own event loop, and the captured locals
    // are still alive because Command has not returned.
    QTimer::singleShot(0, [&] {
      // The cast gives null for a dialog of another class, so this also checks that the command
      // opened the right one.
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      act(*dialog);
      if (ok) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    Command(id);
    // Catches a command that returned without opening a dialog, in which case act never ran.
    EXPECT_TRUE(seen);
  }
  // Texts in the order shown; comparing them with a one-element vector checks the number of
  // messages and the wording together.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : boxes_->shown) texts.push_back(shown.text);
    return texts;
  }
};

void SavePicture(QWidget& dialog, const std::string& name) {
  dialog.adjustSize();
  const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name + ".png"));
  EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
}

// The dialogs name each control by its decimal id, so the lookup goes by object name; it gives
// null when no line edit has that name.
QLineEdit* EditOf(QWidget& dialog, int id) {
  return dialog.findChild<QLineEdit*>(QString::number(id));
}
QCheckBox* CheckOf(QWidget& dialog, int id) {
  return dialog.findChild<QCheckBox*>(QString::number(id));
}

// --- Ladders and menu texts.

struct LadderRow {
  // True for the real board's ladder of update periods in milliseconds, false for the simulator's
  // ladder of instructions per update.
  bool real;
  std::uint32_t value;
  // The setting after one Faster from value, and below it after one Slower; at an end of the
  // ladder it equals value.
  std::uint32_t faster;
  std::uint32_t slower;
  const char* fasterText;
  bool fasterEnabled;
  const char* slowerText;
  bool slowerEnabled;
};

// On the real board Faster means a longer period, so that ladder climbs from 500 to 5000 and ends
// at 0, which stands for no updates: from 5000, Faster gives 0, and from 0, Slower gives 5000. The
// menu texts turn milliseconds into seconds, 500 becoming 0.5 sec. The values 7 and 750 are on no
// rung; from there both commands are disabled and leave the value as it is.
constexpr LadderRow kLadder[] = {
    {false, 1, 5, 1, "Incr&ease to 5\tF8", true, "Can't go slower\tF7", false},
    {false, 5, 10, 1, "Incr&ease to 10\tF8", true, "De&crease to 1\tF7", true},
    {false, 10, 50, 5, "Incr&ease to 50\tF8", true, "De&crease to 5\tF7", true},
    {false, 50, 100, 10, "Incr&ease to 100\tF8", true, "De&crease to 10\tF7", true},
    {false, 100, 500, 50, "Incr&ease to 500\tF8", true, "De&crease to 50\tF7", true},
    {false, 500, 1000, 100, "Incr&ease to 1000\tF8", true, "De&crease to 100\tF7", true},
    {false, 1000, 1000, 500, "Can't go faster\tF8", false, "De&crease to 500\tF7", true},
    {false, 7, 7, 7, "Can't go faster\tF8", false, "Can't go slower\tF7", false},
    {true, 500, 1000, 500, "&Update every 1 sec\tF8", true, "Can't update less\tF7", false},
    {true, 1000, 2000, 500, "&Update every 2 sec\tF8", true, "Update &every 0.5 sec\tF7", true},
    {true, 2000, 3000, 1000, "&Update every 3 sec\tF8", true, "Update &every 1 sec\tF7", true},
    {true, 3000, 4000, 2000, "&Update every 4 sec\tF8", true, "Update &every 2 sec\tF7", true},
    {true, 4000, 5000, 3000, "&Update every 5 sec\tF8", true, "Update &every 3 sec\tF7", true},
    {true, 5000, 0, 4000, "No &updates\tF8", true, "Update &every 4 sec\tF7", true},
    {true, 0, 0, 5000, "Can't update more\tF8", false, "Update &every 5 sec\tF7", true},
    {true, 750, 750, 750, "Can't update more\tF8", false, "Can't update less\tF7", false},
};

TEST_F(RunOptions, LadderCommandsMoveOneRungAndNameTheNext) {
  for (const LadderRow& row : kLadder) {
    SCOPED_TRACE((row.real ? "period " : "instructions ") + std::to_string(row.value));
    SetReal9S12Mode(row.real);
    // A reference to the document's own field, so reading it after a command gives the new value.
    std::uint32_t& setting = row.real ? doc_->UpdatePeriod : doc_->InstructionsPerUpdate;
    setting = row.value;
    // Both menu states are taken before either command runs, since each command can move the
    // setting.
    const platform::CommandUpdate faster = Update(cmd::kSimulateFaster);
    const platform::CommandUpdate slower = Update(cmd::kSimulateSlower);
    EXPECT_EQ(faster.Text(), row.fasterText);
    EXPECT_EQ(faster.IsEnabled(), row.fasterEnabled);
    EXPECT_EQ(slower.Text(), row.slowerText);
    EXPECT_EQ(slower.IsEnabled(), row.slowerEnabled);
    doc_->SetModifiedFlag(false);
    // The command is sent even where the menu has it disabled, as at 1000 instructions; the value
    // then stays, but the document is still marked modified.
    Command(cmd::kSimulateFaster);
    EXPECT_EQ(setting, row.faster);
    EXPECT_TRUE(doc_->IsModified());
    // Back to the row's value, so that Slower starts from the same rung as Faster did.
    setting = row.value;
    Command(cmd::kSimulateSlower);
    EXPECT_EQ(setting, row.slower);
    if (row.real) {
      // A new period goes to the board at once; Slower ran last, so its result is the one expected
      // there.
      EXPECT_EQ(board_.GetBoardUpdatePeriod(), row.slower);
    }
  }
}

TEST_F(RunOptions, FasterFiveTimesFromOneGivesFiveHundredThenStopsAtAThousand) {
  doc_->InstructionsPerUpdate = 1;
  // Five rungs: 1 to 5, 10, 50, 100 and then 500.
  for (int i = 0; i < 5; ++i) Command(cmd::kSimulateFaster);
  EXPECT_EQ(doc_->InstructionsPerUpdate, 500u);
  Command(cmd::kSimulateFaster);
  EXPECT_EQ(doc_->InstructionsPerUpdate, 1000u);
  EXPECT_EQ(Update(cmd::kSimulateFaster).Text(), "Can't go faster\tF8");
  EXPECT_FALSE(Update(cmd::kSimulateFaster).IsEnabled());
}

TEST_F(RunOptions, SliderPositionsFollowTheLadders) {
  struct Case {
    std::uint32_t value;
    int position;
  };
  // Position 7 is the slowest. A value between rungs takes the rung below it: 7 counts as 5 and
  // gives position 6, 999 counts as 500 and gives 2. Values beyond the ends take the end
  // positions, so 0 gives 7 and 70000 gives 1.
  for (const Case& c :
       {Case{0, 7}, Case{1, 7}, Case{4, 7}, Case{5, 6}, Case{7, 6}, Case{10, 5}, Case{50, 4},
        Case{100, 3}, Case{500, 2}, Case{999, 2}, Case{1000, 1}, Case{70000, 1}})
    EXPECT_EQ(SpeedPositionOf(c.value), c.position) << c.value;
  // Periods go the other way, up to the next rung: 501 counts as 1000 and gives position 6, 4001
  // counts as 5000 and gives 2. Anything longer stays at 2, because position 1 belongs to 0 alone.
  for (const Case& c : {Case{0, 1}, Case{1, 7}, Case{500, 7}, Case{501, 6}, Case{1000, 6},
                        Case{2000, 5}, Case{3000, 4}, Case{4000, 3}, Case{4001, 2}, Case{99999, 2}})
    EXPECT_EQ(UpdatePeriodPositionOf(c.value), c.position) << c.value;
  const std::uint32_t instructions[] = {1000, 500, 100, 50, 10, 5, 1};
  const std::uint32_t periods[] = {0, 5000, 4000, 3000, 2000, 1000, 500};
  // On the rungs themselves the two directions must be exact inverses, or opening a dialog and
  // pressing OK would change the setting.
  for (int position = 1; position <= 7; ++position) {
    EXPECT_EQ(InstructionsPerUpdateAt(position), instructions[position - 1]);
    EXPECT_EQ(UpdatePeriodAt(position), periods[position - 1]);
    EXPECT_EQ(SpeedPositionOf(instructions[position - 1]), position);
    EXPECT_EQ(UpdatePeriodPositionOf(periods[position - 1]), position);
  }
}

TEST_F(RunOptions, EachToggleFlipsItsOptionAndShowsItAsACheck) {
  struct Case {
    unsigned id;
    std::uint32_t (*get)();
  };
  for (const Case& c :
       {Case{cmd::kCycleView, GetCycleView}, Case{cmd::kFollowPc, GetFollowPc},
        Case{cmd::kHaltOnError, GetHaltOnError}, Case{cmd::kLogRecord, GetLogRecord},
        Case{cmd::kBreakMode, GetBreakMode}, Case{cmd::kInstructionView, GetInstructionView}}) {
    SCOPED_TRACE(c.id);
    // The starting value is read and not assumed, so the test holds whichever way an option is set
    // at the start.
    const std::uint32_t before = c.get();
    doc_->SetModifiedFlag(false);
    Command(c.id);
    EXPECT_EQ(c.get(), before ? 0u : 1u);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_TRUE(Update(c.id).IsEnabled());
    EXPECT_EQ(Update(c.id).IsChecked(), c.get() != 0);
    // The second flip proves the way back and leaves the option as it was found.
    Command(c.id);
    EXPECT_EQ(c.get(), before ? 1u : 0u);
  }
}

TEST_F(RunOptions, SpeedCommandNamesItsDialogByMode) {
  EXPECT_EQ(Update(cmd::kSimulationSpeed).Text(), "&Simulation Speed...");
  SetReal9S12Mode(1);
  EXPECT_EQ(Update(cmd::kSimulationSpeed).Text(), "&Screen Update Period...");
  EXPECT_TRUE(Update(cmd::kSimulationSpeed).IsEnabled());
  EXPECT_TRUE(Update(cmd::kRunMode).IsEnabled());
}

// --- The speed dialogs through the command.

TEST_F(RunOptions, SimulationSpeedOpensAtThePresentValueAndTakesTheChosenPosition) {
  doc_->InstructionsPerUpdate = 7;  // off the ladder, as a damaged file may hold
  int opened = 0;
  WithDialog<CSpeedDlg>(
      cmd::kSimulationSpeed,
      [&](CSpeedDlg& dlg) {
        // 7 shows as position 6, the rung of 5; moving the slider to 1 then stores 1000, so the
        // odd value is gone after OK.
        opened = dlg.Slider()->value();
        dlg.Slider()->setValue(1);
      },
      true);
  EXPECT_EQ(opened, 6);
  EXPECT_EQ(doc_->InstructionsPerUpdate, 1000u);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(RunOptions, CancelledSpeedDialogChangesNothing) {
  doc_->InstructionsPerUpdate = 50;
  // Position 7 would mean 1 instruction per update; rejecting the dialog must keep the 50 and
  // leave the document unmodified.
  WithDialog<CSpeedDlg>(
      cmd::kSimulationSpeed, [](CSpeedDlg& dlg) { dlg.Slider()->setValue(7); }, false);
  EXPECT_EQ(doc_->InstructionsPerUpdate, 50u);
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(RunOptions, ScreenUpdatePeriodGoesToTheBoardWhetherOkOrCancel) {
  SetReal9S12Mode(1);
  doc_->UpdatePeriod = 3000;
  // A value unlike the document's 3000, so that finding 3000 on the board after Cancel proves it
  // was sent then.
  board_.SetBoardUpdatePeriod(1234);
  int opened = 0;
  WithDialog<CUpdatePeriodDlg>(
      cmd::kSimulationSpeed,
      [&](CUpdatePeriodDlg& dlg) {
        opened = dlg.Slider()->value();
        dlg.Slider()->setValue(7);
      },
      false);
  // 3000 is the rung at position 4. The slider's move to 7 is dropped by Cancel, so the board gets
  // the document's old period and not 500.
  EXPECT_EQ(opened, 4);
  EXPECT_EQ(doc_->UpdatePeriod, 3000u);
  EXPECT_EQ(board_.GetBoardUpdatePeriod(), 3000u);
  WithDialog<CUpdatePeriodDlg>(
      cmd::kSimulationSpeed, [](CUpdatePeriodDlg& dlg) { dlg.Slider()->setValue(2); }, true);
  EXPECT_EQ(doc_->UpdatePeriod, 5000u);
  EXPECT_EQ(board_.GetBoardUpdatePeriod(), 5000u);
  EXPECT_TRUE(doc_->IsModified());
}

// --- Run Mode.

TEST_F(RunOptions, RunModeDialogShowsTheOptionsAndOkPutsThemIntoEffect) {
  SetFollowPc(1);
  SetHaltOnRomWrite(1);
  SetBreakMode(1);
  doc_->FewCount = 25;
  doc_->BackDumpCount = 60;
  WithDialog<CRunModeDlg>(
      cmd::kRunMode,
      [](CRunModeDlg& dlg) {
        EXPECT_EQ(EditOf(dlg, runmode::kFewCount)->text(), "25");
        EXPECT_EQ(EditOf(dlg, runmode::kBackDump)->text(), "60");
        EXPECT_TRUE(CheckOf(dlg, runmode::kFollowPc)->isChecked());
        EXPECT_TRUE(CheckOf(dlg, runmode::kHaltOnRomWrite)->isChecked());
        // The break mode buttons are found by their ids as well: 1043 is checked while break mode
        // is 1, and clicking 1044 turns it to 0. Reading the property works without naming the
        // button's class.
        EXPECT_TRUE(dlg.findChild<QWidget*>("1043")->property("checked").toBool());
        // 1000 is the upper end of the first range and 1 the lower end of the second; both have to
        // be accepted.
        EditOf(dlg, runmode::kFewCount)->setText("1000");
        EditOf(dlg, runmode::kBackDump)->setText("1");
        CheckOf(dlg, runmode::kFollowPc)->setChecked(false);
        CheckOf(dlg, runmode::kLogRecord)->setChecked(true);
        dlg.findChild<QAbstractButton*>("1044")->click();
      },
      true);
  EXPECT_EQ(doc_->FewCount, 1000u);
  EXPECT_EQ(doc_->BackDumpCount, 1u);
  EXPECT_EQ(GetFollowPc(), 0u);
  EXPECT_EQ(GetLogRecord(), 1u);
  EXPECT_EQ(GetBreakMode(), 0u);
  // This box was left alone in the dialog, so its setting has to survive OK.
  EXPECT_EQ(GetHaltOnRomWrite(), 1u);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(boxes_->shown.empty());
}

TEST_F(RunOptions, RunModeFieldsOutsideTheirRangesAreRefusedWithTheRangeMessage) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // One step outside each end, and a word in place of a number, which gets the same range message.
  const Case cases[] = {
      {runmode::kFewCount, "0", "Please enter an integer between 1 and 1000."},
      {runmode::kFewCount, "1001", "Please enter an integer between 1 and 1000."},
      {runmode::kFewCount, "ten", "Please enter an integer between 1 and 1000."},
      {runmode::kBackDump, "0", "Please enter an integer between 1 and 200."},
      {runmode::kBackDump, "201", "Please enter an integer between 1 and 200."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new dialog for each case keeps the other fields valid, so exactly one message is expected.
    CRunModeDlg dlg;
    FillRunModeDialog(*doc_, dlg);
    dlg.OnInitDialog();
    EditOf(dlg, c.id)->setText(c.text);
    boxes_->shown.clear();
    EXPECT_FALSE(dlg.SaveAndValidate());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    // A refused entry must not reach the field, which keeps the count it was filled with.
    EXPECT_EQ(dlg.FewCount, doc_->FewCount);
  }
}

TEST_F(RunOptions, RealRunModeRefusesComTenAndFortyNineMsButTakesSearch) {
  struct Case {
    const char* few;
    const char* com;
    const char* timeout;
    const char* message;  // empty: accepted
  };
  // The two accepted rows sit on the ends of all three ranges; each refused row breaks one field
  // and keeps the others valid, so the message shows which check fired. The count stops at 25
  // here, against 1000 in the simulator's dialog.
  const Case cases[] = {
      {"25", "0", "50", ""},
      {"1", "9", "3000", ""},
      {"26", "1", "1000", "Please enter an integer between 1 and 25."},
      {"5", "10", "1000", "Please enter an integer between 0 and 9."},
      {"5", "1", "49", "Please enter an integer between 50 and 3000."},
      {"5", "1", "3001", "Please enter an integer between 50 and 3000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.few) + " " + c.com + " " + c.timeout);
    CRunModeRealDlg dlg;
    FillRunModeRealDialog(*doc_, dlg);
    dlg.OnInitDialog();
    EditOf(dlg, runmode::kFewCount)->setText(c.few);
    EditOf(dlg, runmode::kComPort)->setText(c.com);
    EditOf(dlg, runmode::kTimeout)->setText(c.timeout);
    boxes_->shown.clear();
    const bool accepted = dlg.SaveAndValidate();
    // An empty message in the table stands for acceptance, so one comparison serves both kinds of
    // row.
    EXPECT_EQ(accepted, std::string(c.message).empty());
    if (accepted) {
      EXPECT_TRUE(boxes_->shown.empty());
      EXPECT_EQ(dlg.ComPort, std::stoul(c.com));
      EXPECT_EQ(dlg.TimeoutMs, std::stoul(c.timeout));
    } else {
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    }
  }
}

TEST_F(RunOptions, RealRunModeOkSetsTheLinkAndTheOptions) {
  SetReal9S12Mode(1);
  SetShowLinkTraffic(0);
  doc_->FewCount = 3;
  WithDialog<CRunModeRealDlg>(
      cmd::kRunMode,
      [](CRunModeRealDlg& dlg) {
        EXPECT_EQ(EditOf(dlg, runmode::kFewCount)->text(), "3");
        // 100 ms is the timeout in force before the dialog changes it to 250.
        EXPECT_EQ(EditOf(dlg, runmode::kTimeout)->text(), "100");
        EditOf(dlg, runmode::kComPort)->setText("4");
        EditOf(dlg, runmode::kTimeout)->setText("250");
        CheckOf(dlg, runmode::kShowLinkTraffic)->setChecked(true);
      },
      true);
  // OK sends the port and the timeout to the board, while showing the link traffic is a global
  // setting.
  EXPECT_EQ(board_.GetComPort(), 4u);
  EXPECT_EQ(board_.GetBoardTimeout(), 250u);
  EXPECT_EQ(GetShowLinkTraffic(), 1u);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(RunOptions, ChangingUnimplementedIoOrIllegalInstructionHaltsNeedsTheProgramAgain) {
  // The plus sign turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share the list. Flipping with ^= 1 makes a real change whatever
  // the option was.
  for (auto change : {+[](CRunModeDlg& d) { d.HaltOnUnimplementedIo ^= 1; },
                      +[](CRunModeDlg& d) { d.HaltOnIllegalInstruction ^= 1; }}) {
    // Needed on every pass, because the pass before ended with the program no longer ready.
    SetProgramReady();
    CRunModeDlg dlg;
    FillRunModeDialog(*doc_, dlg);
    // Applied once with nothing changed: it is a change of the option, not pressing OK, that makes
    // the program stale.
    ApplyRunModeDialog(*doc_, dlg);
    EXPECT_TRUE(IsProgramReady()) << "nothing changed, the program stays";
    change(dlg);
    const std::uint32_t io = dlg.HaltOnUnimplementedIo;
    const std::uint32_t illegal = dlg.HaltOnIllegalInstruction;
    ApplyRunModeDialog(*doc_, dlg);
    EXPECT_FALSE(IsProgramReady());
    EXPECT_EQ(GetHaltOnUnimplementedIo(), io);
    EXPECT_EQ(GetHaltOnIllegalInstruction(), illegal);
    // With no program ready, Step and Go are disabled until one is loaded again.
    EXPECT_FALSE(Update(cmd::kStep).IsEnabled());
    EXPECT_FALSE(Update(cmd::kGo).IsEnabled());
  }
}

TEST_F(RunOptions, The6805And6808AlwaysHaltOnAnIllegalInstruction) {
  struct Case {
    std::uint32_t code;
    const char* message;
  };
  for (const Case& c : {Case{705, k6805IllegalInstruction}, Case{708, k6808IllegalInstruction}}) {
    SetMicrocomputer(c.code);
    // The option starts on and the dialog asks for off; for both codes, 705 and 708, applying that
    // shows the family's message and the option stays at 1.
    SetHaltOnIllegalInstruction(1);
    CRunModeDlg dlg;
    FillRunModeDialog(*doc_, dlg);
    dlg.HaltOnIllegalInstruction = 0;
    boxes_->shown.clear();
    ApplyRunModeDialog(*doc_, dlg);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(GetHaltOnIllegalInstruction(), 1u);
  }
  // The loop only compares the message with the same constant, so the wording is checked here. The
  // std::string makes it a comparison of characters and not of pointers.
  EXPECT_EQ(std::string(k6805IllegalInstruction),
            "The 6805 will reset on an illegal instruction.\nIt does not have an illegal "
            "instruction trap like the 6811 and 6812.\nTherefore Murgo will always halt a 6805 "
            "on an illegal instruction.");
}

// --- The menus and the pictures.

TEST(MicrocomputerMenus, OfferTheModeAndActionMenus) {
  // The menu table can be read without a document, so this test does without the bench; it
  // compares the titles and their order.
  std::vector<std::string> titles;
  for (const platform::MenuSpec& menu : MenuTable(kIdrMicrocomputerType))
    titles.emplace_back(menu.title);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"&File", "&View", "&Window", "&Mode", "&Action", "&Help"}));
}

TEST_F(RunOptions, PicturesOfTheFourDialogs) {
  CSpeedDlg speed;
  // Position has to be set before OnInitDialog, which places the slider from it.
  speed.Position = 4;
  speed.OnInitDialog();
  EXPECT_EQ(speed.Slider()->value(), 4);
  EXPECT_EQ(speed.Slider()->minimum(), 1);
  EXPECT_EQ(speed.Slider()->maximum(), 7);
  SavePicture(speed, "dialog_simulation_speed");
  CUpdatePeriodDlg period;
  period.Position = 2;
  period.OnInitDialog();
  SavePicture(period, "dialog_screen_update_period");
  CRunModeDlg runMode;
  FillRunModeDialog(*doc_, runMode);
  runMode.OnInitDialog();
  SavePicture(runMode, "dialog_run_mode");
  CRunModeRealDlg real;
  // The real board's dialog is filled and drawn while the simulator mode is still on; neither step
  // needs the mode switched.
  FillRunModeRealDialog(*doc_, real);
  real.OnInitDialog();
  SavePicture(real, "dialog_run_mode_real");
}

}  // namespace

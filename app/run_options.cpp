// CUCDoc: the Mode menu (speed ladders, the six run toggles, Run Mode) and the exchange with
// the speed and Run Mode dialogs. Every command here marks the document modified: the .UC file
// keeps all of these settings.
#include "app/run_options.h"

#include <QApplication>
#include <QDialog>
#include <array>

#include "app/add_symbol_dlg.h"
#include "app/run_mode_dlg.h"
#include "app/run_mode_real_dlg.h"
#include "app/screen_update_dlg.h"
#include "app/sim_speed_dlg.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/family_record.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"

namespace {

using platform::CommandUpdate;

// One rung per row, from the slowest screen refresh (fastest run) at slider position 1 to the
// most frequent one at position 7; the texts are those of the menu items at that value.
struct Rung {
  std::uint32_t value;
  const char* fasterText;  // Simulate Faster at this value (last rung: disabled)
  const char* slowerText;  // Simulate Slower at this value (first rung: disabled)
};

// Simulation: instructions per screen update.
constexpr std::array<Rung, 7> kInstructionRungs = {{
    {1000, "Can't go faster\tF8", "De&crease to 500\tF7"},
    {500, "Incr&ease to 1000\tF8", "De&crease to 100\tF7"},
    {100, "Incr&ease to 500\tF8", "De&crease to 50\tF7"},
    {50, "Incr&ease to 100\tF8", "De&crease to 10\tF7"},
    {10, "Incr&ease to 50\tF8", "De&crease to 5\tF7"},
    {5, "Incr&ease to 10\tF8", "De&crease to 1\tF7"},
    {1, "Incr&ease to 5\tF8", "Can't go slower\tF7"},
}};

// Real 9S12: milliseconds between screen updates of the running board (0: none).
constexpr std::array<Rung, 7> kPeriodRungs = {{
    {0, "Can't update more\tF8", "Update &every 5 sec\tF7"},
    {5000, "No &updates\tF8", "Update &every 4 sec\tF7"},
    {4000, "&Update every 5 sec\tF8", "Update &every 3 sec\tF7"},
    {3000, "&Update every 4 sec\tF8", "Update &every 2 sec\tF7"},
    {2000, "&Update every 3 sec\tF8", "Update &every 1 sec\tF7"},
    {1000, "&Update every 2 sec\tF8", "Update &every 0.5 sec\tF7"},
    {500, "&Update every 1 sec\tF8", "Can't update less\tF7"},
}};

// The value looked up must belong to the same mode: 500 and 1000 are on both ladders, at different
// positions.
const std::array<Rung, 7>& RungsOf(bool realMode) {
  return realMode ? kPeriodRungs : kInstructionRungs;
}

// Index of value on the ladder, -1 when it is off the ladder.
int RungIndex(const std::array<Rung, 7>& rungs, std::uint32_t value) {
  for (std::size_t i = 0; i < rungs.size(); ++i)
    if (rungs[i].value == value) return static_cast<int>(i);
  return -1;
}

// Faster moves toward position 1, slower toward 7; the ends and values off the ladder stay.
std::uint32_t Climb(const std::array<Rung, 7>& rungs, std::uint32_t value, int direction) {
  // direction is a step of the index, not of the value. On the instruction ladder 100 has index 2,
  // so -1 gives 500 and +1 gives 50; 1000 with -1 would reach index -1 and stays, and 200 matches
  // no rung and stays.
  const int index = RungIndex(rungs, value);
  if (index < 0) return value;
  const int next = index + direction;
  if (next < 0 || next >= static_cast<int>(rungs.size())) return value;
  return rungs[static_cast<std::size_t>(next)].value;
}

// Positions count from 1, the array from 0. A position outside 1 to 7 is pulled to the nearer end
// first, so 0 reads the first rung and 9 the last.
std::uint32_t ValueAt(const std::array<Rung, 7>& rungs, int position) {
  if (position < 1 || position > 7) position = position < 1 ? 1 : 7;
  return rungs[static_cast<std::size_t>(position - 1)].value;
}

// The six on/off options of the Mode menu.
struct Toggle {
  unsigned id;
  std::uint32_t (*get)();
  void (*set)(std::uint32_t);
};
// AddRunOptionCommands registers these rows in one loop. A new on/off option needs a row here and,
// to work from the other windows, one in kForwarded.
constexpr Toggle kToggles[] = {
    {cmd::kCycleView, GetCycleView, SetCycleView},
    {cmd::kFollowPc, GetFollowPc, SetFollowPc},
    {cmd::kHaltOnError, GetHaltOnError, SetHaltOnError},
    {cmd::kLogRecord, GetLogRecord, SetLogRecord},
    {cmd::kBreakMode, GetBreakMode, SetBreakMode},
    {cmd::kInstructionView, GetInstructionView, SetInstructionView},
};

QWidget* DialogParent() { return QApplication::activeWindow(); }

}  // namespace

// Picks the largest rung not above n, so a value off the ladder also gets a position: 200 gives 3,
// the rung of 100. Values above 1000 share position 1, and 0 joins 1 to 4 at position 7. The
// limits must follow kInstructionRungs, or a rung would not survive the trip through the slider.
int SpeedPositionOf(std::uint32_t n) {
  if (n < 5) return 7;
  if (n < 10) return 6;
  if (n < 50) return 5;
  if (n < 100) return 4;
  if (n < 500) return 3;
  if (n < 1000) return 2;
  return 1;
}

std::uint32_t InstructionsPerUpdateAt(int position) { return ValueAt(kInstructionRungs, position); }

// Rounds up to the next longer period, the other way from SpeedPositionOf: 700 ms gives position
// 6, the rung of 1000. Zero means no updates and must be tested first, or it would pass the 500
// test and land at 7. Periods above 4000 share position 2, so 9000 reads back as 5000.
int UpdatePeriodPositionOf(std::uint32_t ms) {
  if (ms == 0) return 1;
  if (ms <= 500) return 7;
  if (ms <= 1000) return 6;
  if (ms <= 2000) return 5;
  if (ms <= 3000) return 4;
  if (ms <= 4000) return 3;
  return 2;
}

std::uint32_t UpdatePeriodAt(int position) { return ValueAt(kPeriodRungs, position); }

std::uint32_t FasterInstructionsPerUpdate(std::uint32_t value) {
  return Climb(kInstructionRungs, value, -1);
}
std::uint32_t SlowerInstructionsPerUpdate(std::uint32_t value) {
  return Climb(kInstructionRungs, value, +1);
}
// Faster lengthens the period, 2000 to 3000 for example; the step after 5000 is 0, which turns the
// updates off.
std::uint32_t FasterUpdatePeriod(std::uint32_t value) { return Climb(kPeriodRungs, value, -1); }
std::uint32_t SlowerUpdatePeriod(std::uint32_t value) { return Climb(kPeriodRungs, value, +1); }

// Uses the same index as Climb, so the item is disabled just where the step would leave the value
// unchanged: index 0 is the fast end, -1 is off the ladder.
LadderItem FasterItem(bool realMode, std::uint32_t value) {
  const auto& rungs = RungsOf(realMode);
  const int index = RungIndex(rungs, value);
  // Off the ladder: the disabled text of the fast end.
  if (index <= 0) return {rungs.front().fasterText, false};
  return {rungs[static_cast<std::size_t>(index)].fasterText, true};
}

// Off the ladder this shows the disabled text of the slow end. A value such as 200 therefore
// disables both items until the speed dialog stores a rung.
LadderItem SlowerItem(bool realMode, std::uint32_t value) {
  const auto& rungs = RungsOf(realMode);
  const int index = RungIndex(rungs, value);
  if (index < 0 || index == static_cast<int>(rungs.size()) - 1)
    return {rungs.back().slowerText, false};
  return {rungs[static_cast<std::size_t>(index)].slowerText, true};
}

// The dialog works on copies, so Cancel changes no option. A field left out here would keep its
// initial value and overwrite the option on OK if ApplyRunModeDialog stores it.
void FillRunModeDialog(const CUCDoc& doc, CRunModeDlg& dlg) {
  dlg.FollowPc = GetFollowPc();
  dlg.ColorByExecutionCount = GetColorByExecutionCount();
  dlg.HaltOnError = GetHaltOnError();
  dlg.HaltOnUninitializedRamRead = GetHaltOnUninitializedRamRead();
  dlg.HaltOnUnprogrammedRomRead = GetHaltOnUnprogrammedRomRead();
  dlg.HaltOnRomWrite = GetHaltOnRomWrite();
  dlg.BreakMode = GetBreakMode();
  dlg.LogRecord = GetLogRecord();
  dlg.FewCount = doc.FewCount;
  dlg.BackDumpCount = doc.BackDumpCount;
  dlg.CycleView = GetCycleView();
  dlg.InstructionView = GetInstructionView();
  dlg.HaltOnUnimplementedIo = GetHaltOnUnimplementedIo();
  dlg.ClearRamOnReset = GetClearRamOnReset();
  dlg.HaltOnIllegalInstruction = GetHaltOnIllegalInstruction();
}

void ApplyRunModeDialog(CUCDoc& doc, const CRunModeDlg& dlg) {
  doc.SetModifiedFlag(true);
  SetFollowPc(dlg.FollowPc);
  SetColorByExecutionCount(dlg.ColorByExecutionCount);
  SetHaltOnError(dlg.HaltOnError);
  SetHaltOnUninitializedRamRead(dlg.HaltOnUninitializedRamRead);
  SetHaltOnUnprogrammedRomRead(dlg.HaltOnUnprogrammedRomRead);
  SetHaltOnRomWrite(dlg.HaltOnRomWrite);
  SetBreakMode(dlg.BreakMode);
  SetCycleView(dlg.CycleView);
  SetClearRamOnReset(dlg.ClearRamOnReset);
  SetInstructionView(dlg.InstructionView);
  SetLogRecord(dlg.LogRecord);
  doc.FewCount = dlg.FewCount;
  doc.BackDumpCount = dlg.BackDumpCount;
  // Both options decide which handlers the derivative's set-up installs; a new set-up erases
  // ROM and EEPROM, so the program must be loaded again.
  if (dlg.HaltOnUnimplementedIo != GetHaltOnUnimplementedIo()) {
    // The option is stored before SelectDerivative because the set-up depends on it. Selecting the
    // present microcomputer again is what forces the new set-up.
    SetHaltOnUnimplementedIo(dlg.HaltOnUnimplementedIo);
    doc.SelectDerivative(GetMicrocomputer());
    ClearProgramReady();
  }
  // A non-null pointer is the message for a family on which this option cannot be cleared. The
  // option then keeps its value, while the settings above are already applied. Changing both
  // set-up options at once runs the set-up twice.
  const char* alwaysHalts = SelectedFamily().alwaysHaltsOnIllegalOpcode;
  if (!dlg.HaltOnIllegalInstruction && alwaysHalts) {
    platform::ShowMessageBox(alwaysHalts);
  } else if (dlg.HaltOnIllegalInstruction != GetHaltOnIllegalInstruction()) {
    SetHaltOnIllegalInstruction(dlg.HaltOnIllegalInstruction);
    doc.SelectDerivative(GetMicrocomputer());
    ClearProgramReady();
  }
}

// The first five fields are the same options that the simulation dialog edits, so a change made in
// one mode shows in the other. The port and the time-out come from the board object.
void FillRunModeRealDialog(const CUCDoc& doc, CRunModeRealDlg& dlg) {
  dlg.FollowPc = GetFollowPc();
  dlg.ColorByExecutionCount = GetColorByExecutionCount();
  dlg.BreakMode = GetBreakMode();
  dlg.LogRecord = GetLogRecord();
  dlg.FewCount = doc.FewCount;
  dlg.ComPort = doc.Board().GetComPort();
  dlg.TimeoutMs = doc.Board().GetBoardTimeout();
  dlg.ShowLinkTraffic = GetShowLinkTraffic();
}

void ApplyRunModeRealDialog(CUCDoc& doc, const CRunModeRealDlg& dlg) {
  doc.SetModifiedFlag(true);
  SetFollowPc(dlg.FollowPc);
  SetColorByExecutionCount(dlg.ColorByExecutionCount);
  SetBreakMode(dlg.BreakMode);
  SetLogRecord(dlg.LogRecord);
  doc.FewCount = dlg.FewCount;
  doc.Board().SetComPort(dlg.ComPort);
  doc.Board().SetBoardTimeout(dlg.TimeoutMs);
  SetShowLinkTraffic(dlg.ShowLinkTraffic);
}

// The update lambdas read the mode and the values when they run, not when they are registered, so
// a switch between board and simulation changes the texts and states at the next menu update.
void CUCDoc::AddRunOptionCommands() {
  AddCommand(
      cmd::kSimulationSpeed, [this](unsigned) { OnSimulationSpeed(); },
      [](CommandUpdate& u) {
        u.Enable();
        u.SetText(IsReal9S12Mode() ? "&Screen Update Period..." : "&Simulation Speed...");
      });
  AddCommand(
      cmd::kSimulateFaster, [this](unsigned) { OnSimulateFaster(); },
      [this](CommandUpdate& u) {
        const bool real = IsReal9S12Mode() != 0;
        const LadderItem item = FasterItem(real, real ? UpdatePeriod : InstructionsPerUpdate);
        u.Enable(item.enabled);
        u.SetText(item.text);
      });
  AddCommand(
      cmd::kSimulateSlower, [this](unsigned) { OnSimulateSlower(); },
      [this](CommandUpdate& u) {
        const bool real = IsReal9S12Mode() != 0;
        const LadderItem item = SlowerItem(real, real ? UpdatePeriod : InstructionsPerUpdate);
        u.Enable(item.enabled);
        u.SetText(item.text);
      });
  for (const Toggle& toggle : kToggles) {
    AddCommand(
        toggle.id,
        [this, toggle](unsigned) {
          SetModifiedFlag(true);
          // Any non-zero value counts as on and becomes 0; 0 becomes 1. The lambdas hold their own
          // copy of the row.
          toggle.set(toggle.get() == 0 ? 1 : 0);
        },
        [toggle](CommandUpdate& u) {
          u.Enable();
          u.SetCheck(toggle.get() != 0);
        });
  }
  AddCommand(cmd::kRunMode, [this](unsigned) { OnRunMode(); });
  AddCommand(cmd::kSymbolMode, [this](unsigned) { OnSymbolMode(); });
}

void CUCDoc::OnSymbolMode() {
  CAddSymbolDlg dlg(DialogParent());
  dlg.SymbolMode = SymbolButtonChoice;
  // OK with an unchanged choice does not mark the document modified, unlike the other dialogs
  // here.
  if (dlg.DoModal() == QDialog::Accepted && dlg.SymbolMode != SymbolButtonChoice) {
    SetModifiedFlag(true);
    SymbolButtonChoice = dlg.SymbolMode;
  }
}

void CUCDoc::OnSimulationSpeed() {
  if (IsReal9S12Mode()) {
    CUpdatePeriodDlg dlg(DialogParent());
    dlg.Position = UpdatePeriodPositionOf(UpdatePeriod);
    if (dlg.DoModal() == QDialog::Accepted) {
      SetModifiedFlag(true);
      UpdatePeriod = UpdatePeriodAt(dlg.Position);
    }
    // Runs after Cancel too, and then passes on the unchanged period.
    Board().SetBoardUpdatePeriod(UpdatePeriod);
    return;
  }
  CSpeedDlg dlg(DialogParent());
  // The slider knows only positions, so OK with the slider untouched still moves a value onto the
  // ladder: 200 opens at position 3 and is stored as 100.
  dlg.Position = SpeedPositionOf(InstructionsPerUpdate);
  if (dlg.DoModal() == QDialog::Accepted) {
    SetModifiedFlag(true);
    InstructionsPerUpdate = InstructionsPerUpdateAt(dlg.Position);
  }
}

// With the board, the new period goes to the document and to the board object at once; in
// simulation only the stored number changes. The modified flag is set even when the value is
// already at the end of the ladder.
void CUCDoc::OnSimulateFaster() {
  SetModifiedFlag(true);
  if (IsReal9S12Mode()) {
    UpdatePeriod = FasterUpdatePeriod(UpdatePeriod);
    Board().SetBoardUpdatePeriod(UpdatePeriod);
  } else {
    InstructionsPerUpdate = FasterInstructionsPerUpdate(InstructionsPerUpdate);
  }
}

void CUCDoc::OnSimulateSlower() {
  SetModifiedFlag(true);
  if (IsReal9S12Mode()) {
    UpdatePeriod = SlowerUpdatePeriod(UpdatePeriod);
    Board().SetBoardUpdatePeriod(UpdatePeriod);
  } else {
    InstructionsPerUpdate = SlowerInstructionsPerUpdate(InstructionsPerUpdate);
  }
}

// The fields are filled before DoModal so that the widgets start from the present options;
// otherwise they would show the initial values of the class, such as a time-out of 1000.
void CUCDoc::OnRunMode() {
  if (IsReal9S12Mode()) {
    CRunModeRealDlg dlg(DialogParent());
    FillRunModeRealDialog(*this, dlg);
    if (dlg.DoModal() == QDialog::Accepted) ApplyRunModeRealDialog(*this, dlg);
    return;
  }
  CRunModeDlg dlg(DialogParent());
  FillRunModeDialog(*this, dlg);
  if (dlg.DoModal() == QDialog::Accepted) ApplyRunModeDialog(*this, dlg);
}

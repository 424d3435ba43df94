// CUCDoc: the simulation commands of the Action menu, their enable rules, and the reports and
// refreshes that follow every simulated instruction. In real 9S12 mode the commands drive the
// board through the board link instead of the engine.
#include <algorithm>

#include "app/board_access.h"
#include "app/run_loop.h"
#include "app/uc_doc.h"
#include "app/values_by_name.h"
#include "assembler/expression.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "output/document_registry.h"
#include "output/listing_markers.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"

namespace {

using platform::CommandUpdate;

// The devices after a step or reset: those that react to ports run a full pass, then the I/O
// window is marked for its next paint.
void RefreshIODoc() {
  // Without an I/O document, or with one of another class, the cast gives null and nothing is
  // refreshed.
  if (auto* io = dynamic_cast<CIODoc*>(GetIODoc())) io->OnDevicesChanged();
}

// A report line at the end of the log in the given colour, bold.
void LogReport(LogColor color, const std::string& text) { LogColoredText(text, color, 1); }

// Greys the stepping and starting commands during a run, and also after OnReset has called
// ClearProgramReady because the board failed.
bool CanExecute() { return !IsRunning() && IsProgramReady(); }

// Only the returned text is tested; the address that comes with it is dropped. OnBreakAtCursor
// makes the same test again before it acts.
bool CaretLineHasAddress() {
  std::uint32_t address = 0;
  return !GetCursorLineAddress(address).empty();
}

}  // namespace

void CUCDoc::AddCommands() {
  auto whenCanExecute = [](CommandUpdate& u) { u.Enable(CanExecute()); };
  AddCommand(cmd::kReset, [this](unsigned) { OnReset(); });
  AddCommand(
      cmd::kStep, [this](unsigned) { OnStep(); }, whenCanExecute);
  AddCommand(
      cmd::kStepOver, [this](unsigned) { OnStepOver(); }, whenCanExecute);
  AddCommand(
      cmd::kStepOut, [this](unsigned) { OnStepOut(); }, whenCanExecute);
  AddCommand(
      cmd::kAFew, [this](unsigned) { OnAFew(); }, whenCanExecute);
  // One menu entry serves as Go and Halt. Its rule and OnGo both ask IsRunning, so the text shown
  // and the action taken agree.
  AddCommand(
      cmd::kGo, [this](unsigned) { OnGo(); },
      [](CommandUpdate& u) {
        if (IsRunning()) {
          u.Enable();
          u.SetText("&Halt\tF12");
        } else {
          u.Enable(IsProgramReady() != 0);
          u.SetText("&Go\tF12");
        }
      });
  AddCommand(
      cmd::kStart, [this](unsigned) { OnStart(); }, whenCanExecute);
  AddCommand(
      cmd::kStop, [this](unsigned) { OnStop(); },
      [](CommandUpdate& u) { u.Enable(IsRunning() != 0); });
  AddCommand(
      cmd::kRunToCursor, [this](unsigned) { OnRunToCursor(); },
      [](CommandUpdate& u) {
        u.Enable(CanExecute() && GetListingControl() && CaretLineHasAddress());
      });
  AddCommand(
      cmd::kBreakAtCursor, [this](unsigned) { OnBreakAtCursor(); },
      [](CommandUpdate& u) { u.Enable(CaretLineHasAddress()); });
  // Board steps write no log record (OnStep and OnStepOver call WriteLogRecord in the simulated
  // branch only), so the command is off in real 9S12 mode.
  AddCommand(
      cmd::kBackDump, [this](unsigned) { OnBackDump(); },
      [](CommandUpdate& u) { u.Enable(GetLogControl() && !IsReal9S12Mode()); });
  AddCommand(
      cmd::kSample, [this](unsigned) { OnSample(); },
      [this](CommandUpdate& u) { u.Enable(dynamic_cast<BoardUpdateTarget*>(GetFirstView())); });
}

void CUCDoc::OnSample() {
  if (auto* view = dynamic_cast<BoardUpdateTarget*>(GetFirstView()))
    view->UpdateFromBoard(true, true);
}

// Tries to connect only when there is no connection yet, so each board command can call it first.
// The failure is logged here and callers just return.
bool CUCDoc::ConnectFirst() {
  BoardLinkPort& board = Board();
  if (!board.IsBoardConnected() && !board.ConnectBoard())
    LogError("Failed to connect to the 9S12\n");
  return board.IsBoardConnected();
}

// The success text is logged only once the registers have been read, so the log does not announce
// a step or stop whose values are unknown.
bool CUCDoc::ReportBoardRegisters(const char* success, const char* failure) {
  if (Board().ReadBoardRegisters()) {
    LogText(success);
    return true;
  }
  LogError(failure);
  return false;
}

// The run state is entered only after the board has really started; a failed start leaves the
// commands as they were. The -1 stands where OnAFew passes its instruction count: this run has no
// count.
void CUCDoc::StartRunOnBoard() {
  if (!ConnectFirst()) return;
  if (Board().RunBoard()) {
    StartRun(0, -1);
    LogText("The 9S12 is started\n");
  } else {
    LogError("Failed to start the 9S12\n");
  }
}

// The simulated side is reset in both modes, the board after it. The breakpoints are worked out
// again from their texts. The views are updated after the board registers have been read, so they
// can show the board's values.
void CUCDoc::OnReset() {
  ResetSimulation();
  if (IsRunning()) HaltSimulation();
  ClearSimError();
  ResetCpu();
  MarkPcInListing(0);
  ResolveBreakpoints();
  RefreshIODoc();
  RefreshStackDoc();
  if (IsReal9S12Mode() && ConnectFirst()) {
    BoardLinkPort& board = Board();
    if (!board.ResetBoard()) {
      LogError("Failed to reset the 9S12\n");
      // With the program no longer ready, CanExecute and the rule of Go keep the run commands
      // disabled after a failed board reset.
      ClearProgramReady();
    } else if (board.ReadBoardRegisters()) {
      LogText("The 9S12 is reset\n");
    } else {
      LogError("The 9S12 is reset, but the registers could not be read\n");
      ClearProgramReady();
    }
  }
  UpdateAllViews(nullptr);
  StopRunning();
}

// Traces one instruction, then fetches the registers; a failure of either is logged and gives
// false, and the callers leave before any view is refreshed. With Follow PC on, the PC line is
// marked here, which is why the callers mark it only when Follow PC is off.
bool CUCDoc::StepBoardInstruction() {
  if (!Board().TraceBoardInstruction()) {
    LogBoardNoAnswer(Board());
    LogError("Failed to step the 9S12\n");
    return false;
  }
  if (!ReportBoardRegisters("Execute one instruction\n",
                            "The 9S12 stepped, but the registers could not be read\n"))
    return false;
  if (GetFollowPc()) MarkPcInListing(1);
  return true;
}

// The old error and break message are cleared before the instruction runs, so whatever
// ReportSimError and ReportBreak find afterwards comes from this instruction.
void CUCDoc::StepSimulatedInstruction() {
  HaltSimulation();
  ClearSimError();
  ClearBreakMessage();
  LogCaretToEnd();
  ExecuteInstruction();
}

void CUCDoc::OnStep() {
  if (IsReal9S12Mode()) {
    // Without the board nothing was read: no View Box line of the values held.
    if (!ConnectFirst() || !StepBoardInstruction()) return;
  } else {
    StepSimulatedInstruction();
    LogText("Simulate one instruction\n");
    WriteLogRecord();
    RefreshIODoc();
    ReportSimError();
    ReportBreak();
  }
  UpdateSimViews();
  RefreshStackDoc();
  UpdateAllViews(nullptr);
  // With Follow PC on, the instruction has marked its PC line already.
  if (!GetFollowPc()) MarkPcInListing(1);
  StopRunning();
}

void CUCDoc::OnStepOver() {
  // Asked before the step, while the call is still the current instruction; after it the PC is
  // already inside the subroutine.
  const bool call = IsCallInstruction() != 0;
  if (IsReal9S12Mode()) {
    if (!ConnectFirst()) return;
    // A board that is still running is halted before it is told to trace a single instruction.
    if (IsRunning()) Board().HaltBoard();
    if (!StepBoardInstruction()) return;
  } else {
    StepSimulatedInstruction();
    WriteLogRecord();
  }
  UpdateSimViews();
  if (!GetFollowPc()) MarkPcInListing(1);
  UpdateAllViews(nullptr);
  RefreshIODoc();
  RefreshStackDoc();
  // Both reports are made before the test below. Called inside the && chain, an error that halts
  // would skip ReportBreak and leave its message pending.
  const std::uint32_t errorHalts = ReportSimError();
  const std::uint32_t breakHalts = ReportBreak();
  // A call that was itself stopped by an error or a breakpoint is not run on: Step Out would
  // clear the report and carry on past the very event the user asked to stop at.
  if (call && !errorHalts && !breakHalts) OnStepOut();
}

// Starts a run with 1 as the first argument where the other commands pass 0. An old cursor target
// is cleared first, so it cannot end this run early.
void CUCDoc::OnStepOut() {
  ClearSimError();
  ClearBreakMessage();
  ClearRunToCursor();
  StartRun(1, -1);
}

void CUCDoc::OnAFew() {
  if (IsReal9S12Mode()) {
    if (ConnectFirst()) StartRun(0, static_cast<std::int32_t>(FewCount));
    return;
  }
  ClearSimError();
  ClearBreakMessage();
  ClearRunToCursor();
  StartRun(0, static_cast<std::int32_t>(FewCount));
}

void CUCDoc::OnGo() {
  if (IsRunning()) {
    OnStop();
  } else {
    OnStart();
  }
}

// Clears an old cursor target, so a plain Start is not stopped by it. For the same reason
// OnRunToCursor does not call this method: its new target would be lost.
void CUCDoc::OnStart() {
  ClearSimError();
  ClearBreakMessage();
  ClearRunToCursor();
  if (IsReal9S12Mode()) {
    StartRunOnBoard();
  } else {
    StartRun(0, -1);
  }
}

// On the board the registers are read before the PC line is marked, so the mark follows the place
// where the board stopped. The run state ends last, even when the board did not answer.
void CUCDoc::OnStop() {
  HaltSimulation();
  if (IsReal9S12Mode()) {
    if (ConnectFirst()) {
      if (Board().HaltBoard()) {
        ReportBoardRegisters("The 9S12 is stopped\n",
                             "The 9S12 is stopped, but the registers could not be read\n");
      } else {
        LogError("Failed to stop the 9S12\n");
      }
    }
    if (GetFollowPc()) MarkPcInListing(1);
  }
  UpdateAllViews(nullptr);
  if (!GetFollowPc()) MarkPcInListing(1);
  StopRunning();
}

// The old target goes first. If the new one cannot be set, nothing is started and no target is
// left behind.
void CUCDoc::OnRunToCursor() {
  ClearRunToCursor();
  if (!SetRunToCursor()) return;
  ClearSimError();
  ClearBreakMessage();
  if (IsReal9S12Mode()) {
    StartRunOnBoard();
  } else {
    StartRun(0, -1);
  }
}

// Adds the caret line to the scan points and its address to the engine's breakpoints. Duplicates
// are found by text, so two different texts for one address both stay.
void CUCDoc::OnBreakAtCursor() {
  std::uint32_t address = 0;
  const std::string text = GetCursorLineAddress(address);
  if (text.empty()) return;
  if (std::find(BreakScanPoints.begin(), BreakScanPoints.end(), text) != BreakScanPoints.end())
    return;
  BreakScanPoints.push_back(text);
  AddBreakpoint(address);
  // Position of the new entry: with three points already listed it is 3. The hint passes a pointer
  // to this local, so a view must read it during the update and not keep it.
  const std::uint32_t index = static_cast<std::uint32_t>(BreakScanPoints.size() - 1);
  UpdateAllViews(nullptr, kHintBreakScanPointAdded, &index);
}

void CUCDoc::OnBackDump() {
  LogCaretToEnd();
  DumpHistory(static_cast<long>(BackDumpCount));
}

// Rebuilds the engine's breakpoints from the texts in BreakScanPoints. An entry that cannot be
// evaluated now is skipped but stays in the list, so it gets another chance at the next call, for
// instance once its symbol is defined.
void CUCDoc::ResolveBreakpoints() {
  ClearBreakpoints();
  for (const std::string& entry : BreakScanPoints) {
    std::int32_t address = 0;
    if (EvaluateExpression(entry, address, 0)) AddBreakpoint(static_cast<std::uint32_t>(address));
  }
}

// Returns 1 when the error is to halt the run and 0 when it is ignored. An ignored error is
// cleared; a reported one stays set until a later command clears it.
std::uint32_t CUCDoc::ReportSimError() {
  if (!HasSimError()) return 0;
  if (!GetHaltOnError()) {
    ClearSimError();
    return 0;
  }
  std::string message = GetSimError();
  std::uint32_t (*governing)() = nullptr;
  // The first character chooses the setting that governs the error. A message starting with '1'
  // while GetHaltOnUnprogrammedRomRead gives 0 is cleared and 0 is returned; with the setting on,
  // the digit becomes a blank and the rest is shown. Other messages, an empty one included, halt
  // without a further setting.
  switch (message[0]) {
    case '0':
      governing = GetHaltOnUninitializedRamRead;
      break;
    case '1':
      governing = GetHaltOnUnprogrammedRomRead;
      break;
    case '2':
      governing = GetHaltOnRomWrite;
      break;
    default:
      break;
  }
  if (governing) {
    if (!governing()) {
      ClearSimError();
      return 0;
    }
    message[0] = ' ';
  }
  if (GetLogControl()) {
    LogReport(LogColor::kTeal, message + "\n");
  } else {
    platform::ShowMessageBox(message);
  }
  return 1;
}

// Returns 1 when the break halts. The message is cleared on both paths, so one event is reported
// once.
std::uint32_t CUCDoc::ReportBreak() {
  if (!HasBreakMessage()) return 0;
  // With break mode off the point is only a scan point: the views and the log take the values at
  // this moment and 0 lets the run go on.
  if (!GetBreakMode()) {
    RefreshAfterScan();
    ClearBreakMessage();
    return 0;
  }
  const std::string message = GetBreakMessage();
  if (GetLogControl()) {
    LogReport(LogColor::kGreen, message + "\n");
  } else {
    platform::ShowMessageBox(message);
  }
  ClearBreakMessage();
  return 1;
}

// Logs the View Box values at each scan point without asking GetLogRecord, unlike UpdateSimViews.
void CUCDoc::RefreshAfterScan() {
  UpdateAllViews(nullptr);
  RefreshStackDoc();
  LogViewBoxRecord();
}

void CUCDoc::UpdateSimViews() {
  FlushListingMarkers();
  UpdateAllViews(nullptr);
  RefreshStackDoc();
  if (GetLogRecord()) LogViewBoxRecord();
}

void CUCDoc::WriteLogRecord() {
  if (!GetFirstView()) return;
  viewBoxRecorder_.Record(ViewBox);
}

// Gives three answers: true with a null watch when there is no view and so nothing to record, true
// with a watch when the View Box can be watched, and false when the recorder has no watch for it.
bool CUCDoc::WatchForLogRecord(const HistoryWatch*& watch) {
  watch = nullptr;
  if (!GetFirstView()) return true;
  watch = viewBoxRecorder_.Watch(ViewBox);
  return watch != nullptr;
}

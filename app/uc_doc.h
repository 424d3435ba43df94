// The microcomputer document: the one simulated (or, in real 9S12 mode, physical)
// microcomputer of the program. It keeps the run configuration that the .UC file saves, selects
// the derivative, and carries the simulation commands of the Action menu.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/board_link_port.h"
#include "app/uc_file.h"
#include "app/view_box_record.h"
#include "platform/command_target.h"
#include "platform/file_document.h"

inline constexpr const char* kOnlyOneComputer =
    "Only one computer allowed open at a time, close other one first.";

// UpdateAllViews hints of the microcomputer document's views.
inline constexpr long kHintBreakScanPointAdded = 1;  // hint object: index in BreakScanPoints

class CUCDoc;

// The desktop's share of the document: the commands that open dialogs (run options, Open S19)
// join every new document, and the application's Connect command connects the document's link,
// once the desktop layer is in the program (it sets both when it starts). Without it, as in
// murgo-headless, the document has the commands that need no window and connects its link itself.
using UCDocCommandSet = void (*)(CUCDoc& doc);
void SetUCDocDesktopCommands(UCDocCommandSet add);
// Returns true when the application connected the link itself.
using ApplicationConnect = bool (*)(BoardLinkPort& board);
void SetApplicationConnect(ApplicationConnect connect);

class CUCDoc : public platform::FileDocumentOf<platform::Document>, public platform::CommandTarget {
 public:
  // The document drives the board link it is given in real 9S12 mode (the application's, or a
  // test's stand-in); without one it holds a link of its own that has no board.
  CUCDoc();
  explicit CUCDoc(BoardLinkPort& board);
  ~CUCDoc() override;

  BoardLinkPort& Board() { return *board_; }
  const BoardLinkPort& Board() const { return *board_; }

  // The framework's steps.
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;

  // The .UC file: the present state as a file record, and a read record put into effect (the
  // derivative's set-up last, so the CPU ends in its reset state).
  UcFile CaptureFile();
  void ApplyFile(const UcFile& file);

  // Runs the set-up of the derivative (any unknown code, or a family this build does not
  // simulate, selects the MC68HC812A4), then sets StackTopOffset and DerivativeName.
  void SelectDerivative(std::uint32_t code);
  // The CPU reset of the selected derivative.
  void ResetCpu();

  // --- Simulation commands (Action menu).
  void OnReset();
  void OnStep();
  void OnStepOver();
  void OnStepOut();
  void OnAFew();
  void OnGo();
  void OnStart();
  void OnStop();
  void OnRunToCursor();
  void OnBreakAtCursor();
  void OnBackDump();

  // --- Run options, speed and the mode of the Mode menu (each marks the document modified).
  void OnSimulationSpeed();
  void OnSimulateFaster();
  void OnSimulateSlower();
  void OnRunMode();
  // The symbol-mode command: the "Add Symbol" dialog on SymbolButtonChoice.
  void OnSymbolMode();
  // Sample (F5): the microcomputer window reads the values again (from the board in real mode).
  void OnSample();

  // --- After each simulated instruction (the run loop's and the commands').
  // 1 when the pending simulation error must halt the run (it is then reported).
  std::uint32_t ReportSimError();
  // 1 when the pending break must halt the run (Break mode); in Scan mode the run goes on.
  std::uint32_t ReportBreak();
  void UpdateSimViews();
  // Stores the View Box line of this instruction in the instruction history.
  void WriteLogRecord();
  // How steps run together (ExecuteInstructions) store the same line after each of them: false
  // when it must be formatted at each step (WriteLogRecord then); else watch is the record to
  // add, null when no line is stored (the document has no window).
  bool WatchForLogRecord(const HistoryWatch*& watch);
  // The breakpoints again from BreakScanPoints.
  void ResolveBreakpoints();
  void RefreshAfterScan();

  // The View Box lines as the microcomputer window lists them (sorted by text).
  std::vector<std::string> ViewBoxLines() const;
  // Every View Box line followed by a blank, then a line end, in plain black; nothing without
  // a log window.
  void LogViewBoxRecord() const;

  // Run configuration.
  std::string DerivativeName;
  std::uint32_t StackTopOffset = 0;
  std::uint32_t SymbolButtonChoice = 1;
  std::uint32_t InstructionsPerUpdate = 1;
  std::uint32_t UpdatePeriod = 0;
  std::uint32_t FewCount = 10;
  std::map<std::string, std::string> ViewBox;
  std::vector<std::string> BreakScanPoints;
  std::string LastS19File;
  std::uint32_t BackDumpCount = 50;
  std::uint32_t LegacyListingStyle = 0;
  std::uint32_t ImportMetrowerksListings = 0;
  std::array<std::string, 8> CListingNames;
  std::array<std::string, 6> AsmListingNames;

  // Open S19's file dialog: returns the chosen path, empty when cancelled. Tests put their own.
  std::function<std::string()> ChooseS19File;

  // The run option commands, whose dialogs the desktop layer brings (see SetUCDocDesktopCommands).
  void AddRunOptionCommands();

 private:
  // What constructing the document does to the machine; done once the document is accepted,
  // so that a refused second document leaves the running one alone.
  void StartMachine();
  void OpenCompanionFiles(const std::string& path);
  void AddCommands();
  // Real 9S12 mode: connects when needed; false (after the log line) when still not connected.
  bool ConnectFirst();
  void StartRunOnBoard();
  // Reads the board's registers and logs success (black) or failure (red); true when read.
  bool ReportBoardRegisters(const char* success, const char* failure);
  // Step and step over: one instruction on the board with its registers read back and the PC
  // marked when following it; false (after the log lines) when the board did not step or its
  // registers could not be read: the values held are then not the board's.
  bool StepBoardInstruction();
  // The simulator's side: the run halted, errors and break cleared, one instruction executed.
  void StepSimulatedInstruction();

  ViewBoxRecorder viewBoxRecorder_;  // WriteLogRecord's line
  NoBoardLink ownBoard_;
  BoardLinkPort* board_ = &ownBoard_;
};

// The derivatives as the document records them: code, name, stack offset (from each
// derivative's record).
struct DerivativeRow {
  std::uint32_t code;
  const char* name;
  std::uint32_t stackTopOffset;
};
std::span<const DerivativeRow> DerivativeRows();
const DerivativeRow* FindDerivativeRow(std::uint32_t code);

// The document template's factory of the microcomputer document: on the application's board
// link, or (null) on a link of its own that has no board.
std::unique_ptr<platform::FileDocument> NewUCDoc(BoardLinkPort* board = nullptr);

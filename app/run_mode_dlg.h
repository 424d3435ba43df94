// "Run Mode": every option of a simulated run (Follow PC, colouring by execution count, the
// halts on errors, break or scan mode, what the log records, the A Few count and the BackDump
// length).
#pragma once

#include <cstdint>

#include "app/validated_dialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

// Control ids of the two Run Mode dialogs (their object names in the window).
namespace runmode {
inline constexpr int kFewCount = 1051;
inline constexpr int kFollowPc = 1049;
inline constexpr int kColorByCount = 1115;
inline constexpr int kLogRecord = 1055;
inline constexpr int kHaltOnError = 1050;
inline constexpr int kCycleView = 1052;
inline constexpr int kInstructionView = 1198;
inline constexpr int kBackDump = 1059;
inline constexpr int kHaltOnUnimplementedIo = 1053;
inline constexpr int kClearRam = 1291;
inline constexpr int kHaltOnIllegal = 1292;
inline constexpr int kHaltOnUninitializedRam = 1317;
inline constexpr int kHaltOnUnprogrammedRom = 1319;
inline constexpr int kHaltOnRomWrite = 1318;
inline constexpr int kComPort = 1343;
inline constexpr int kTimeout = 1344;
inline constexpr int kShowLinkTraffic = 1345;
inline constexpr int kBreakRadio = 1043;
inline constexpr int kScanRadio = 1044;
inline constexpr int kHelp = 1231;
}  // namespace runmode

// The help topic of the Run Mode dialog's Help button: the help of the "Mode/Run Mode..."
// command.
inline constexpr unsigned kRunModeHelpTopic = 0x10000 + 32818;

class CRunModeDlg : public CValidatedDialog {
  Q_OBJECT
 public:
  explicit CRunModeDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  bool SaveAndValidate() override;

  std::uint32_t FollowPc = 0;
  std::uint32_t ColorByExecutionCount = 0;
  std::uint32_t HaltOnError = 0;
  std::uint32_t HaltOnUninitializedRamRead = 0;
  std::uint32_t HaltOnUnprogrammedRomRead = 0;
  std::uint32_t HaltOnRomWrite = 0;
  std::uint32_t BreakMode = 0;  // 1 break, 0 scan; set by the radios at once
  std::uint32_t LogRecord = 0;
  std::uint32_t FewCount = 0;       // 1..1000
  std::uint32_t BackDumpCount = 0;  // 1..200
  std::uint32_t CycleView = 0;
  std::uint32_t InstructionView = 0;
  std::uint32_t HaltOnUnimplementedIo = 0;
  std::uint32_t ClearRamOnReset = 0;
  std::uint32_t HaltOnIllegalInstruction = 0;

 private:
  QLineEdit* fewCount_;
  QLineEdit* backDump_;
  QCheckBox* followPc_;
  QCheckBox* colorByCount_;
  QCheckBox* logRecord_;
  QCheckBox* haltOnError_;
  QCheckBox* cycleView_;
  QCheckBox* instructionView_;
  QCheckBox* haltOnUnimplementedIo_;
  QCheckBox* clearRam_;
  QCheckBox* haltOnIllegal_;
  QCheckBox* haltOnUninitializedRam_;
  QCheckBox* haltOnUnprogrammedRom_;
  QCheckBox* haltOnRomWrite_;
  QRadioButton* breakRadio_;
  QRadioButton* scanRadio_;
};

// The break/scan radio group of both Run Mode dialogs; clicking sets *member at once.
QWidget* MakeBreakModeGroup(QDialog* dialog, std::uint32_t* member, QRadioButton** breakRadio,
                            QRadioButton** scanRadio);
// The OK, Cancel and Help buttons of both Run Mode dialogs; Help opens the help topic.
QDialogButtonBox* MakeRunModeButtons(QDialog* dialog, unsigned helpTopic);

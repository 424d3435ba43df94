// "Run Mode for Real 9S12": the run options that apply to the board (Follow PC, colouring,
// break or scan mode, Log Record, the A Few count) and the serial link (COM port, reply
// time-out, showing the link traffic in the log).
#pragma once

#include <cstdint>

#include "app/validated_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The help topic of the dialog's Help button.
inline constexpr unsigned kRunModeRealHelpTopic = 321;

class CRunModeRealDlg : public CValidatedDialog {
  Q_OBJECT
 public:
  explicit CRunModeRealDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  bool SaveAndValidate() override;

  std::uint32_t FollowPc = 0;
  std::uint32_t ColorByExecutionCount = 0;
  std::uint32_t BreakMode = 0;  // 1 break, 0 scan; set by the radios at once
  std::uint32_t LogRecord = 0;
  std::uint32_t FewCount = 0;      // 1..25
  std::uint32_t ComPort = 0;       // 0..9, 0 searches
  std::uint32_t TimeoutMs = 1000;  // 50..3000
  std::uint32_t ShowLinkTraffic = 0;

 private:
  QLineEdit* fewCount_;
  QLineEdit* comPort_;
  QLineEdit* timeout_;
  QCheckBox* followPc_;
  QCheckBox* colorByCount_;
  QCheckBox* logRecord_;
  QCheckBox* showLinkTraffic_;
  QRadioButton* breakRadio_;
  QRadioButton* scanRadio_;
};

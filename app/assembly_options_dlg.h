// "Assembly Options": what the listing shows, S19 output, colouring, the error limit and the
// source's backup copies.
#pragma once

#include <cstdint>

#include "app/validated_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The public members carry the settings in and out: set them before OnInitDialog runs and read
// them after SaveAndValidate has returned true.
class CAsmOptionsDlg : public CValidatedDialog {
  Q_OBJECT
 public:
  explicit CAsmOptionsDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  bool SaveAndValidate() override;

  std::uint32_t ShowCycleCount = 0;
  std::uint32_t AutoCreateS19 = 0;
  std::uint32_t ShowCycleTypes = 0;
  std::uint32_t ShowCycleTotal = 0;
  std::uint32_t VerboseErrors = 0;
  std::uint32_t ColorAfterAssembly = 0;
  // Starts at 0, outside the 1 to 20 that SaveAndValidate passes as limits.
  std::uint32_t MaxErrors = 0;
  std::uint32_t SaveOnAssemble = 0;
  std::uint32_t DiscardTempFiles = 0;
  std::uint32_t AutoColorMode = 0;

  QLineEdit* MaxErrorsEdit() const { return maxErrors_; }
  // mode indexes the array unchecked and must be 0, 1 or 2.
  QRadioButton* ColorModeButton(int mode) const { return modes_[mode]; }

 private:
  // The constructor assigns these pointers; the controls belong to their Qt parents.
  QCheckBox* showCycleCount_;
  QCheckBox* autoS19_;
  QCheckBox* showCycleTypes_;
  QCheckBox* showCycleTotal_;
  QCheckBox* verboseErrors_;
  QCheckBox* colorAfterAssembly_;
  QLineEdit* maxErrors_;
  QCheckBox* saveOnAssemble_;
  QCheckBox* discardTempFiles_;
  QRadioButton* modes_[3];
};

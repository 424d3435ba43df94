// Mode/Processor...: the "Select Microcomputer" dialog. Seventeen radio buttons, one per part of
// the four families, and the E period in ns, 20 to 2000.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>

class QLineEdit;
class QRadioButton;

inline constexpr const char* kSelectMicroTitle = "Select Microcomputer";
inline constexpr unsigned kEPeriodEditId = 1039;
inline constexpr std::uint32_t kMinEPeriodNs = 20;
inline constexpr std::uint32_t kMaxEPeriodNs = 2000;
// The framework's validation texts for the E period field.
inline constexpr const char* kEnterPositiveInteger = "Please enter a positive integer.";
inline constexpr const char* kEnterIntegerInRange = "Please enter an integer between 20 and 2000.";

class CSelectMicroDlg : public QDialog {
  Q_OBJECT
 public:
  CSelectMicroDlg(std::uint32_t code, std::uint32_t ePeriodNs, QWidget* parent = nullptr);

  std::uint32_t Code() const { return code_; }
  std::uint32_t EPeriodNs() const { return ePeriodNs_; }

  QRadioButton* Button(unsigned id) const;
  QLineEdit* EPeriodEdit() const { return ePeriodEdit_; }
  // Acts as a click on the button.
  void ClickButton(unsigned id);
  // Reads and checks the fields; false (after the message) when the E period is refused.
  bool ValidateAndStore();

  void accept() override;

 private:
  void Refresh();

  std::uint32_t code_;
  std::uint32_t ePeriodNs_;
  std::map<unsigned, QRadioButton*> buttons_;
  QLineEdit* ePeriodEdit_;
};

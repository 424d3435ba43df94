// "Add Symbol": which symbols the symbol button adds; the dialog is shown but no longer used.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QRadioButton;

class CAddSymbolDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAddSymbolDlg(QWidget* parent = nullptr);
  void OnInitDialog();
  int DoModal();
  std::uint32_t SymbolMode = 0;  // 1 lower case, 2 upper case, 3 all
  QRadioButton* ModeButton(int mode) const { return modes_[mode - 1]; }

 private:
  std::array<QRadioButton*, 3> modes_{};
};

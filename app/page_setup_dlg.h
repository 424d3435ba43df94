// "Page Setup": the four page margins in twips, each -31680..31680 (22 inches either way).
#pragma once

#include <QDialog>

class QSpinBox;

inline constexpr int kMaxMarginTwips = 31680;

class CPageSetupDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPageSetupDlg(QWidget* parent = nullptr);
  // platform::kIdOk with the members taken from the fields, or platform::kIdCancel.
  int DoModal();
  // The fields from the members / the members from the fields.
  void ExchangeToControls();
  void ExchangeFromControls();

  int top = 0;
  int right = 0;
  int left = 0;
  int bottom = 0;

 private:
  QSpinBox* top_;
  QSpinBox* right_;
  QSpinBox* left_;
  QSpinBox* bottom_;
};

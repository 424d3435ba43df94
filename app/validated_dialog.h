// The frame of the option dialogs: the members go to the controls when the dialog opens
// (OnInitDialog) and back on OK (SaveAndValidate; false keeps the dialog open with its message).
#pragma once

#include <QDialog>

class CValidatedDialog : public QDialog {
 public:
  using QDialog::QDialog;

  virtual void OnInitDialog() = 0;
  virtual bool SaveAndValidate() = 0;

  int DoModal() {
    OnInitDialog();
    return exec();
  }
  void accept() override {
    if (SaveAndValidate()) QDialog::accept();
  }
};

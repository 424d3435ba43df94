/*
 * Offers three radio buttons for a symbol mode and keeps the number of the one clicked in
 * SymbolMode, which also picks the button checked at the start.
 */
#include "app/add_symbol_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CAddSymbolDlg::CAddSymbolDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add Symbol");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Specify which symbols are to be"));
  const char* texts[3] = {"those starting with a lower case letter (a-z)",
                          "those starting with an upper case letter (A-Z)", "all symbols"};
  // Button index i stands for mode i + 1, so the second button sets SymbolMode to 2.
  for (int i = 0; i < 3; ++i) {
    modes_[i] = new QRadioButton(texts[i]);
    layout->addWidget(modes_[i]);
    connect(modes_[i], &QRadioButton::clicked, this,
            [this, i] { SymbolMode = static_cast<std::uint32_t>(i + 1); });
  }
  layout->addWidget(new QLabel("This dialog has been removed"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CAddSymbolDlg::OnInitDialog() {
  // A mode outside 1..3 leaves the buttons as they are.
  if (SymbolMode >= 1 && SymbolMode <= 3) modes_[SymbolMode - 1]->setChecked(true);
}

// SymbolMode must be set before this call: the button is checked here, just ahead of exec().
int CAddSymbolDlg::DoModal() {
  OnInitDialog();
  return exec();
}

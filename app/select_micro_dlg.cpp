/*
 * Lets the user pick a microcomputer and set its E period, holding the result in code_ and
 * ePeriodNs_. A click goes through ClickButton, which stores the code and period of the chosen
 * row, and Refresh, which sets the controls from these two fields. A typed period stays in the
 * edit until OK, when accept calls ValidateAndStore and closes the dialog only if the number is
 * taken.
 */
#include "app/select_micro_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/microcomputers.h"
#include "platform/message_box.h"

CSelectMicroDlg::CSelectMicroDlg(std::uint32_t code, std::uint32_t ePeriodNs, QWidget* parent)
    : QDialog(parent), code_(code), ePeriodNs_(ePeriodNs) {
  setWindowTitle(kSelectMicroTitle);
  auto* group = new QGroupBox("Microcomputer");
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const MicrocomputerRow& micro : Microcomputers()) {
    auto* button = new QRadioButton(micro.name, group);
    button->setObjectName(QString::number(micro.buttonId));
    // Exclusive by Refresh, so that a refused choice can leave no button checked.
    button->setAutoExclusive(false);
    buttons_[micro.buttonId] = button;
    grid->addWidget(button, row++, 0);
    const unsigned id = micro.buttonId;
    connect(button, &QRadioButton::clicked, this, [this, id] { ClickButton(id); });
  }

  auto* periodLabel = new QLabel("E period (ns)");
  ePeriodEdit_ = new QLineEdit;
  ePeriodEdit_->setObjectName(QString::number(kEPeriodEditId));
  auto* hint = new QLabel("20 to 2000 ns");
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(periodLabel);
  periodRow->addWidget(ePeriodEdit_);
  periodRow->addWidget(hint);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(periodRow);
  layout->addWidget(buttons);

  // A code outside the table leaves the controls as they are: no button, no E period.
  if (const MicrocomputerRow* micro = FindMicrocomputer(code_)) {
    // setChecked does not emit clicked, so ClickButton does not run and the caller's period is
    // shown, not the one of the row.
    buttons_[micro->buttonId]->setChecked(true);
    ePeriodEdit_->setText(QString::number(ePeriodNs_));
  }
}

QRadioButton* CSelectMicroDlg::Button(unsigned id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

void CSelectMicroDlg::ClickButton(unsigned id) {
  const MicrocomputerRow* chosen = nullptr;
  for (const MicrocomputerRow& micro : Microcomputers())
    if (micro.buttonId == id) chosen = &micro;
  if (!chosen) return;
  // Both fields change on the click, not on OK: a period typed before is replaced, and Code()
  // returns the new choice even after Cancel.
  code_ = chosen->code;
  ePeriodNs_ = chosen->ePeriodNs;
  Refresh();
}

void CSelectMicroDlg::Refresh() {
  // Qt unchecks a non-exclusive radio button that is clicked a second time; setting every button
  // from code_ checks it again.
  for (auto& [id, button] : buttons_) {
    const MicrocomputerRow* micro = FindMicrocomputer(code_);
    button->setChecked(micro && micro->buttonId == id);
  }
  ePeriodEdit_->setText(QString::number(ePeriodNs_));
}

bool CSelectMicroDlg::ValidateAndStore() {
  bool ok = false;
  // Reads 64 bits and checks the range before the cast: 4294967316 is refused, where 32 bits would
  // wrap it to 20. Empty text or letters clear ok. A refusal leaves ePeriodNs_ as it was.
  const qulonglong value = ePeriodEdit_->text().trimmed().toULongLong(&ok);
  if (!ok) {
    platform::ShowMessageBox(kEnterPositiveInteger, platform::kMbOk | platform::kMbIconExclamation);
    ePeriodEdit_->setFocus();
    return false;
  }
  if (value < kMinEPeriodNs || value > kMaxEPeriodNs) {
    platform::ShowMessageBox(kEnterIntegerInRange, platform::kMbOk | platform::kMbIconExclamation);
    ePeriodEdit_->setFocus();
    return false;
  }
  ePeriodNs_ = static_cast<std::uint32_t>(value);
  return true;
}

void CSelectMicroDlg::accept() {
  if (ValidateAndStore()) QDialog::accept();
}

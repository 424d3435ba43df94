/*
 * Shows the four page margins in spin boxes and returns them through the public members. DoModal
 * runs the whole exchange: members to controls, the dialog, then controls to members on OK.
 */
#include "app/page_setup_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/message_box.h"

CPageSetupDlg::CPageSetupDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Page Setup");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Page Margins", this);
  auto* form = new QFormLayout(group);
  auto field = [&](const char* label) {
    auto* box = new QSpinBox(group);
    // The spin box clamps to this range, so a member of 40000 shows as 31680 and comes back so on
    // OK.
    box->setRange(-kMaxMarginTwips, kMaxMarginTwips);
    form->addRow(label, box);
    return box;
  };
  top_ = field("&Top:");
  right_ = field("&Right:");
  left_ = field("&Left:");
  bottom_ = field("&Bottom:");
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CPageSetupDlg::ExchangeToControls() {
  top_->setValue(top);
  right_->setValue(right);
  left_->setValue(left);
  bottom_->setValue(bottom);
}

void CPageSetupDlg::ExchangeFromControls() {
  top = top_->value();
  right = right_->value();
  left = left_->value();
  bottom = bottom_->value();
}

int CPageSetupDlg::DoModal() {
  ExchangeToControls();
  // Cancelling returns before the exchange, which leaves the members as the caller set them.
  if (exec() != QDialog::Accepted) return platform::kIdCancel;
  ExchangeFromControls();
  return platform::kIdOk;
}

/*
 * Lists the paste forms that the clipboard data offers and reports the selected one. Each list
 * item carries its Form value, so Chosen does not depend on row numbers.
 */
#include "app/paste_special_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QVBoxLayout>

CPasteSpecialDlg::CPasteSpecialDlg(const QMimeData* data, QWidget* parent)
    : QDialog(parent), forms_(new QListWidget) {
  setWindowTitle("Paste Special");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("&As:"));
  // Null data, or data with neither form, leaves the list empty.
  if (data && data->hasHtml()) {
    auto* item = new QListWidgetItem("Formatted Text (RTF)", forms_);
    item->setData(Qt::UserRole, kFormatted);
  }
  if (data && data->hasText()) {
    auto* item = new QListWidgetItem("Unformatted Text", forms_);
    item->setData(Qt::UserRole, kPlain);
  }
  // Selects the formatted entry when there is one, otherwise the plain one.
  forms_->setCurrentRow(0);
  layout->addWidget(forms_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(forms_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
}

CPasteSpecialDlg::Form CPasteSpecialDlg::Chosen() const {
  const QListWidgetItem* item = forms_->currentItem();
  // Without a current item the answer is plain text.
  return item ? static_cast<Form>(item->data(Qt::UserRole).toInt()) : kPlain;
}

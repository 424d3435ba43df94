#include "platform/widgets/new_type_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

ChoiceListDialog::ChoiceListDialog(const QString& title, const QString& labelText,
                                   const QStringList& names, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(title);
  list_->addItems(names);
  list_->setCurrentRow(0);
  // Tall enough for every line without a scroll bar, wide enough for the longest name.
  const int rows = static_cast<int>(names.size());
  list_->setMinimumHeight(list_->sizeHintForRow(0) * std::max(rows, 3) + 2 * list_->frameWidth());
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 24);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* label = new QLabel(labelText, this);
  label->setBuddy(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Vertical, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(list_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addWidget(buttons, 0, Qt::AlignTop);
  // The dialog takes the room its contents ask for, so that every frame is drawn whole.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int ChoiceListDialog::Chosen() const { return list_->currentRow(); }

}  // namespace platform

/*
 * Gives the option dialogs one way to check an unsigned field: a bad entry is reported and the
 * field selected for retyping, and the caller's value changes only when the entry passes.
 */
#include "app/dialog_fields.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/message_box.h"

std::string RangeMessage(std::int64_t low, std::int64_t high) {
  return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) +
         ".";
}

bool ExchangeUnsigned(QLineEdit* edit, std::uint32_t low, std::uint32_t high,
                      std::uint32_t& value) {
  bool ok = false;
  const qulonglong number = edit->text().trimmed().toULongLong(&ok);
  // The comparison is made in 64 bits, so 4294967297 is refused here instead of turning into 1 in
  // the cast below.
  if (!ok || number < low || number > high) {
    platform::ShowMessageBox(RangeMessage(low, high),
                             platform::kMbOk | platform::kMbIconExclamation);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  value = static_cast<std::uint32_t>(number);
  return true;
}

void NameOkCancel(QDialogButtonBox* buttons) {
  if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setObjectName("1");
  if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
    cancel->setObjectName("2");
}

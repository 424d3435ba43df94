/*
 * Binds the controls of a page to variables of the caller. Each builder makes its control and adds
 * closures to the load, store and, for some radio groups, range-check lists; Load and Store then
 * run those lists in the order the controls were built. The closures hold references to the bound
 * variables, so these must stay in place as long as the form is used. Typed values reach the draft
 * in Store, except a port box's mask, which is written while the user types.
 */
#include "iodevices/attach_page_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <cmath>

#include "iodevices/attach_pages.h"

namespace {

// The framework's messages for numbers out of range.
QString UnsignedMessage(std::uint32_t min, std::uint32_t max) {
  return QString("Please enter an integer between %1 and %2.").arg(min).arg(max);
}
QString DoubleMessage(double min, double max) {
  return QString("Please enter a number between %1 and %2.").arg(min).arg(max);
}

}  // namespace

AttachPageForm::AttachPageForm(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  grid_->setHorizontalSpacing(8);
  grid_->setVerticalSpacing(4);
}

void AttachPageForm::Load() {
  // Every range check runs before the first loader, so the page is filled completely or not at
  // all.
  for (const auto& inRange : rangeChecks_)
    if (!inRange()) return;
  for (const auto& load : loaders_) load();
}

bool AttachPageForm::Store(QString& message) {
  // Stops at the first failure. Controls built earlier have by then written their values to the
  // draft, so a false result doesn't mean an unchanged draft.
  for (const auto& store : storers_)
    if (!store(message)) return false;
  return true;
}

QLineEdit* AttachPageForm::Port(int row, int column, std::string& name, PortEditKind kind,
                                int maxLength, std::uint8_t* mask) {
  QLineEdit* edit = Text(row, column, name, maxLength);
  edit->setMinimumWidth(80);
  // textEdited is sent for the user's edits and not for setText. The handler can therefore replace
  // the text without calling itself, and Load fills the box without resolving the name.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, kind, mask](const QString& text) {
    PinBinding typed{text.toStdString()};
    // False means the typed text stays as it is, and so does the mask.
    if (!OnPortEdited(kind, typed)) return;
    edit->setText(QString::fromStdString(typed.name));
    if (mask != nullptr) *mask = typed.mask;
  });
  return edit;
}

QLineEdit* AttachPageForm::NibblePort(int row, int column, PinBinding& pin, int maxLength) {
  // The mask follows every resolved name; the address is OK's check's.
  return Port(row, column, pin.name, PortEditKind::Nibble2, maxLength, &pin.mask);
}

QLineEdit* AttachPageForm::Text(int row, int column, std::string& text, int maxLength) {
  auto* edit = new QLineEdit(this);
  edit->setMaxLength(maxLength);
  grid_->addWidget(edit, row, column);
  loaders_.push_back([edit, &text] { edit->setText(QString::fromStdString(text)); });
  storers_.push_back([edit, &text](QString&) {
    text = edit->text().toStdString();
    return true;
  });
  return edit;
}

// Both limits are inclusive. A rejected entry leaves the variable unchanged and is selected, ready
// to be typed over.
QLineEdit* AttachPageForm::Unsigned(int row, int column, std::uint32_t& value, std::uint32_t min,
                                    std::uint32_t max) {
  auto* edit = new QLineEdit(this);
  edit->setMinimumWidth(70);
  edit->setMaximumWidth(90);
  grid_->addWidget(edit, row, column);
  loaders_.push_back([edit, &value] { edit->setText(QString::number(value)); });
  storers_.push_back([edit, &value, min, max](QString& message) {
    bool ok = false;
    // Parsed as 64 bits, so that 4294967296 is seen as above the maximum; narrowed first it would
    // become 0 and could pass. The cast below is sound only after the range check.
    const qulonglong typed = edit->text().trimmed().toULongLong(&ok);
    if (!ok || typed < min || typed > max) {
      message = UnsignedMessage(min, max);
      edit->setFocus();
      edit->selectAll();
      return false;
    }
    value = static_cast<std::uint32_t>(typed);
    return true;
  });
  return edit;
}

// A minimum above the maximum switches the limits off; AnyDouble uses this.
QLineEdit* AttachPageForm::Double(int row, int column, double& value, double min, double max) {
  auto* edit = new QLineEdit(this);
  edit->setMinimumWidth(70);
  edit->setMaximumWidth(90);
  grid_->addWidget(edit, row, column);
  loaders_.push_back([edit, &value] {
    edit->setText(QString::number(value, 'g', 10));
    // Shows the start of a number too long for the narrow box, since setText leaves the cursor at
    // the end.
    edit->setCursorPosition(0);
  });
  storers_.push_back([edit, &value, min, max](QString& message) {
    bool ok = false;
    const double typed = edit->text().trimmed().toDouble(&ok);
    // Without limits any finite number is taken; "nan" and "inf" are not numbers here.
    const bool limited = min <= max;
    if (!ok || !std::isfinite(typed) || (limited && (typed < min || typed > max))) {
      message = limited ? DoubleMessage(min, max) : QString("Please enter a number.");
      edit->setFocus();
      edit->selectAll();
      return false;
    }
    value = typed;
    return true;
  });
  return edit;
}

// The reversed pair 1.0, -1.0 is the sign for "no limits", not a range.
QLineEdit* AttachPageForm::AnyDouble(int row, int column, double& value) {
  QLineEdit* edit = Double(row, column, value, 1.0, -1.0);
  edit->setMaximumWidth(140);
  return edit;
}

// Box i stands for byte i of the colour word, counted from the lowest. A partial component is lost
// when the page is stored: 0x00FF80 ticks only Green and comes back as 0x00FF00.
void AttachPageForm::ColorChecks(int row, int column, std::uint32_t& color) {
  std::array<QCheckBox*, 3> boxes{};
  const char* names[] = {"Red", "Green", "Blue"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i] = new QCheckBox(names[i], this);
    grid_->addWidget(boxes[i], row, column + static_cast<int>(i));
  }
  loaders_.push_back([boxes, &color] {
    const ColorBoxes ticked = BoxesOf(color);
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(ticked[i]);
  });
  storers_.push_back([boxes, &color](QString&) {
    color = ColorOf({boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked()});
    return true;
  });
}

void AttachPageForm::CheckWord(int row, int column, const QString& text, std::uint32_t& value) {
  auto* box = new QCheckBox(text, this);
  grid_->addWidget(box, row, column);
  // Any nonzero word ticks the box, but a ticked box stores 1, so a 5 in the draft becomes 1.
  loaders_.push_back([box, &value] { box->setChecked(value != 0); });
  storers_.push_back([box, &value](QString&) {
    value = box->isChecked() ? 1 : 0;
    return true;
  });
}

void AttachPageForm::Radio(int row, int column, const std::vector<QString>& texts,
                           std::uint32_t& value, std::uint32_t first, bool anyOtherIsFirst) {
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* button = new QRadioButton(texts[i], this);
    // The button's id is the value it stands for, which lets the loader and storer convert without
    // a table: with first = 1 and three texts, the ids are 1, 2 and 3.
    group->addButton(button, static_cast<int>(first + i));
    grid_->addWidget(button, row + static_cast<int>(i), column);
  }
  const std::uint32_t last = first + static_cast<std::uint32_t>(texts.size()) - 1;
  // Without this check an outside value would fall back to the first button; with it, Load stops
  // before any control is filled.
  if (!anyOtherIsFirst)
    rangeChecks_.push_back([&value, first, last] { return value >= first && value <= last; });
  loaders_.push_back([group, &value, first, last] {
    // The fallback to `first` matters for groups built with anyOtherIsFirst; for the others the
    // range check has already ended Load.
    const std::uint32_t shown = value >= first && value <= last ? value : first;
    if (QAbstractButton* button = group->button(static_cast<int>(shown))) button->setChecked(true);
  });
  storers_.push_back([group, &value](QString&) {
    // checkedId is -1 while no button is checked; the variable then keeps its value.
    if (group->checkedId() >= 0) value = static_cast<std::uint32_t>(group->checkedId());
    return true;
  });
}

void AttachPageForm::Caption(int row, int column, const QString& text, int columnSpan) {
  grid_->addWidget(new QLabel(text, this), row, column, 1, columnSpan);
}

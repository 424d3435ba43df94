/*
 * Builds the dialog pages that edit the scope's channels. Each page holds a reference to one
 * channel of the array given to the sheet, and its controls write into that channel at once, so OK
 * and Cancel only decide what the caller does with the array. A click or a keystroke goes through
 * ChooseKind, ChooseColor or TypeName, which keep control and channel in step; the kind and name
 * handlers also refresh the pin label. The array must outlive the sheet.
 */
#include "iodevices/scope_attach_sheet.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assembler/next_token.h"
#include "engine/front_end_values.h"
#include "iodevices/pin_names.h"
#include "output/document_registry.h"
#include "platform/widgets/dialog_runner.h"
#include "platform/widgets/selector_widget.h"

namespace {

// The colour has red in its low byte, the reverse of the usual RRGGBB order: 0x808000 gives red 0,
// green 128, blue 128.
QColor ColorOf(std::uint32_t colorRef) {
  return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

std::vector<platform::SelectorWidget::Cell> ColorCells() {
  std::vector<platform::SelectorWidget::Cell> cells;
  for (std::uint32_t color : kScopeColors) cells.push_back({QString(), ColorOf(color)});
  return cells;
}

}  // namespace

ScopeAttachPage::ScopeAttachPage(ScopeChannel& channel, QWidget* parent)
    : QWidget(parent),
      channel_(channel),
      name_(new QLineEdit(this)),
      colors_(new platform::SelectorWidget("Color", ColorCells(), this)),
      kinds_(new QButtonGroup(this)),
      pin_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  auto* kindBox = new QGroupBox("Signal", this);
  auto* signalLayout = new QVBoxLayout(kindBox);
  for (std::uint32_t kind = 0; kind < kScopeKindCount; ++kind) {
    auto* radio = new QRadioButton(kScopeKinds[kind].radioText, kindBox);
    // The button's id is the kind number, so idClicked can hand it straight to ChooseKind and
    // button() finds the radio of a stored kind.
    kinds_->addButton(radio, static_cast<int>(kind));
    signalLayout->addWidget(radio);
  }
  layout->addWidget(kindBox);
  auto* right = new QVBoxLayout;
  name_->setMaxLength(kScopeNameLength);
  name_->setObjectName("Name");
  right->addWidget(new QLabel("Port pin name", this));
  right->addWidget(name_);
  right->addWidget(pin_);
  right->addSpacing(12);
  right->addWidget(colors_);
  right->addStretch();
  layout->addLayout(right);

  // The page shows the channel as it is.
  name_->setText(QString::fromStdString(channel_.name));
  // A stored kind without a radio gives null here, and no radio is checked.
  if (QAbstractButton* radio = kinds_->button(static_cast<int>(channel_.kind)))
    radio->setChecked(true);
  colors_->SetPosition(static_cast<int>(ScopeColorIndex(channel_.color)));
  ShowPin();

  // idClicked comes from user clicks and not from setChecked, so ChooseKind can check the radio
  // itself without being called again.
  connect(kinds_, &QButtonGroup::idClicked, this,
          [this](int id) { ChooseKind(static_cast<std::uint32_t>(id)); });
  connect(colors_, &platform::SelectorWidget::MouseUp, this,
          [this] { ChooseColor(colors_->Position()); });
  // textEdited is not sent for setText, so the handlers can fill the field without starting a
  // loop.
  connect(name_, &QLineEdit::textEdited, this, &ScopeAttachPage::TypeName);
}

// A null default name (port pin) keeps the typed name, while the empty one of "Not Connected"
// clears it. Address and mask stay as they are; the document sets the fixed pins when it applies
// the channels.
void ScopeAttachPage::ChooseKind(std::uint32_t kind) {
  if (kind >= kScopeKindCount) return;
  channel_.kind = kind;
  if (QAbstractButton* radio = kinds_->button(static_cast<int>(kind))) radio->setChecked(true);
  if (const char* name = kScopeKinds[kind].defaultName) {
    channel_.name = name;
    name_->setText(name);
  }
  ShowPin();
}

// An index outside the colour table becomes 0, for the selector and the channel alike.
void ScopeAttachPage::ChooseColor(int index) {
  if (index < 0 || index >= static_cast<int>(kScopeColors.size())) index = 0;
  colors_->SetPosition(index);
  channel_.color = kScopeColors[static_cast<std::size_t>(index)];
}

// The name is stored at each edit, but the pin changes only when the name's first token resolves.
// A half-typed name therefore leaves the last good address and mask in place.
void ScopeAttachPage::TypeName(const QString& text) {
  if (name_->text() != text) name_->setText(text);
  channel_.name = text.left(kScopeNameLength).toStdString();
  std::string token;
  NextToken(0, channel_.name, token);
  // Resolving into copies keeps a failed lookup from touching the channel.
  std::uint32_t address = channel_.address;
  std::uint8_t mask = channel_.mask;
  if (GetUCDoc() && !token.empty() && ResolvePinName(token, address, mask) != 0) {
    channel_.address = address;
    channel_.mask = mask;
  }
  ShowPin();
}

void ScopeAttachPage::ShowPin() {
  if (channel_.kind == 0) {
    pin_->setText("Not connected");
    return;
  }
  // Only the digits are put in upper case, so the word "mask" stays as written: address 0x1031
  // with mask 0xFF reads "$1031 mask $FF".
  pin_->setText(QString("$%1 mask $%2")
                    .arg(QString("%1").arg(channel_.address, 4, 16, QChar('0')).toUpper())
                    .arg(QString("%1").arg(channel_.mask, 2, 16, QChar('0')).toUpper()));
}

ScopeAttachSheet::ScopeAttachSheet(ScopeChannels& channels, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)) {
  setWindowTitle(kScopeSheetTitle);
  // All eight tabs in view, as the pages are chosen by them.
  tabs_->setUsesScrollButtons(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Tab number, page index and channel index are the same, which Page relies on.
  for (std::size_t i = 0; i < kScopeChannelCount; ++i) {
    pages_[i] = new ScopeAttachPage(channels[i], tabs_);
    tabs_->addTab(pages_[i], QString("Channel %1").arg(i));
  }
}

std::vector<std::string> ScopeAttachSheet::TabCaptions() const {
  std::vector<std::string> captions;
  for (int i = 0; i < tabs_->count(); ++i) captions.push_back(tabs_->tabText(i).toStdString());
  return captions;
}

ScopeSheetRunner SetScopeSheetRunner(ScopeSheetRunner runner) {
  return platform::DialogRunner<ScopeAttachSheet>::Set(std::move(runner));
}

bool RunScopeAttachSheet(ScopeAttachSheet& sheet) {
  return platform::DialogRunner<ScopeAttachSheet>::Run(sheet);
}

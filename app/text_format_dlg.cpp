/*
 * Builds and runs a modal dialog that edits the colours and effect flags held in its own public
 * members. The caller fills the members and calls DoModal, which loads them into the controls; OK
 * copies the check boxes back before the dialog ends. Colours take another path: a picked colour
 * goes into Colors at once and stays there even when the dialog is cancelled, whereas Cancel
 * leaves the effect flags untouched. Check boxes and flags are paired by position in two parallel
 * arrays that the constructor fills.
 */
#include "app/text_format_dlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor QtColor(platform::ColorRef c) {
  return QColor(static_cast<int>(platform::RedOf(c)), static_cast<int>(platform::GreenOf(c)),
                static_cast<int>(platform::BlueOf(c)));
}

}  // namespace

CAsmTextFormatDlg::CAsmTextFormatDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Assembly Text Format");
  // Qt returns an invalid colour when its dialog is cancelled; this turns it into an empty result.
  ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  auto* layout = new QVBoxLayout(this);
  auto* plain = new QGridLayout;
  struct Plain {
    ColorIndex index;
    const char* text;
  };
  const Plain plainButtons[] = {{kNormal, "Normal Color ..."}, {kLabel, "Label color ..."},
                                {kNumber, "Number color ..."}, {kOpcode, "Op code color ..."},
                                {kString, "String color ..."}, {kPseudoOp, "PseudoOp color..."}};
  // Counts buttons, not grid rows: the fourth button has the value 3 and lands in row 3 / 2 = 1,
  // column 3 % 2 = 1.
  int row = 0;
  for (const Plain& p : plainButtons) {
    colorButtons_[p.index] = new QPushButton(p.text);
    plain->addWidget(colorButtons_[p.index], row / 2, row % 2);
    ++row;
  }
  layout->addLayout(plain);
  struct Group {
    const char* title;
    ColorIndex index;
    std::array<bool*, 3> members;  // bold, italic, strikeout (null: none)
  };
  // Each group holds the addresses of this dialog's own flags. They stay valid as long as the
  // dialog does, since a QObject cannot be copied or moved.
  const Group groups[] = {
      {"Comment Format", kComment, {&CommentBold, &CommentItalic, nullptr}},
      {"Illegal Number Format",
       kIllegalNumber,
       {&IllegalNumberBold, &IllegalNumberItalic, &IllegalNumberStrikeout}},
      {"Illegal String Format",
       kIllegalString,
       {&IllegalStringBold, &IllegalStringItalic, &IllegalStringStrikeout}},
      {"Illegal Op code Format",
       kIllegalOpcode,
       {&IllegalOpcodeBold, &IllegalOpcodeItalic, &IllegalOpcodeStrikeout}},
  };
  const char* effectTexts[3] = {"Bold", "Italics", "StrikeOut"};
  // Runs on across the groups: 2 effects for comments and 3 for each of the three illegal classes
  // fill the 11 slots exactly. Loading and saving go through every slot without a null check, so a
  // change of effects needs the array sizes changed with it.
  std::size_t effect = 0;
  auto* grid = new QGridLayout;
  int g = 0;
  for (const Group& group : groups) {
    auto* box = new QGroupBox(group.title);
    auto* boxLayout = new QVBoxLayout(box);
    colorButtons_[group.index] = new QPushButton("Color ...");
    boxLayout->addWidget(colorButtons_[group.index]);
    for (int k = 0; k < 3; ++k) {
      if (group.members[k] == nullptr) continue;
      effects_[effect] = new QCheckBox(effectTexts[k]);
      effectMembers_[effect] = group.members[k];
      boxLayout->addWidget(effects_[effect]);
      ++effect;
    }
    grid->addWidget(box, g / 2, g % 2);
    ++g;
  }
  layout->addLayout(grid);
  // The six plain buttons and the four group buttons together fill all ten slots, so no pointer is
  // null here. The index is captured by value because the loop variable is gone when a click
  // arrives.
  for (int i = 0; i < 10; ++i) {
    connect(colorButtons_[i], &QPushButton::clicked, this,
            [this, i] { OnColorButton(static_cast<ColorIndex>(i)); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAsmTextFormatDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAsmTextFormatDlg::reject);
  layout->addWidget(buttons);
}

void CAsmTextFormatDlg::ShowColor(ColorIndex index) {
  // A swatch on the button shows the colour chosen.
  QPixmap swatch(12, 12);
  swatch.fill(QtColor(Colors[index]));
  colorButtons_[index]->setIcon(QIcon(swatch));
}

// Runs at each DoModal, so ticks left over from a cancelled showing are overwritten by the
// members.
void CAsmTextFormatDlg::OnInitDialog() {
  for (int i = 0; i < 10; ++i) ShowColor(static_cast<ColorIndex>(i));
  for (std::size_t i = 0; i < effects_.size(); ++i) effects_[i]->setChecked(*effectMembers_[i]);
}

// Without a chooser, or when it is cancelled, the colour and its swatch stay as they were.
void CAsmTextFormatDlg::OnColorButton(ColorIndex index) {
  if (!ChooseColor) return;
  const std::optional<QColor> chosen = ChooseColor(QtColor(Colors[index]));
  if (!chosen) return;
  Colors[index] = platform::MakeColorRef(static_cast<unsigned>(chosen->red()),
                                         static_cast<unsigned>(chosen->green()),
                                         static_cast<unsigned>(chosen->blue()));
  ShowColor(index);
}

void CAsmTextFormatDlg::SaveAndValidate() {
  for (std::size_t i = 0; i < effects_.size(); ++i) *effectMembers_[i] = effects_[i]->isChecked();
}

int CAsmTextFormatDlg::DoModal() {
  OnInitDialog();
  return exec();
}

// The flags are saved before the base class ends the modal loop, so they are current when DoModal
// returns.
void CAsmTextFormatDlg::accept() {
  SaveAndValidate();
  QDialog::accept();
}

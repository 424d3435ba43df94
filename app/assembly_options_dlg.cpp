/*
 * Builds the options dialog and moves its settings between public members and controls. The
 * constructor creates the controls, OnInitDialog fills them from the members, and SaveAndValidate
 * copies them back once the error limit is accepted. The colouring mode takes another path: a
 * click on a radio button writes AutoColorMode directly, so SaveAndValidate leaves it out.
 */
#include "app/assembly_options_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialog_fields.h"

CAsmOptionsDlg::CAsmOptionsDlg(QWidget* parent) : CValidatedDialog(parent) {
  setWindowTitle("Assembly Options");
  // Widgets are created without a parent; adding them to a layout installed on a widget gives them
  // that widget as parent, which then deletes them.
  auto* layout = new QVBoxLayout(this);
  auto* listing = new QGroupBox("These options affect what is included in the listing file");
  auto* listingLayout = new QVBoxLayout(listing);
  showCycleCount_ = new QCheckBox("Show the # of cycles to execute each instruction E.g.,  [10]");
  autoS19_ = new QCheckBox("Automatically create a *.S19 file");
  showCycleTypes_ = new QCheckBox("Show cycle types for each instruction E.g., {PwRP  }");
  showCycleTotal_ = new QCheckBox("Include a running total of instruction cycles E.g., (123)");
  verboseErrors_ = new QCheckBox("Verbose error reporting in listing file");
  for (QCheckBox* box :
       {showCycleCount_, autoS19_, showCycleTypes_, showCycleTotal_, verboseErrors_})
    listingLayout->addWidget(box);
  layout->addWidget(listing);
  colorAfterAssembly_ = new QCheckBox("Color-coded source code after assembly");
  layout->addWidget(colorAfterAssembly_);
  auto* errors = new QHBoxLayout;
  maxErrors_ = new QLineEdit;
  maxErrors_->setMaximumWidth(50);
  errors->addWidget(maxErrors_);
  errors->addWidget(new QLabel("Maximum Number of Errors Before Assembly is Aborted"));
  errors->addWidget(new QLabel("1 to 20"));
  layout->addLayout(errors);
  saveOnAssemble_ = new QCheckBox("Save source file whenever assembled");
  discardTempFiles_ = new QCheckBox("Discard temporary files on quit");
  layout->addWidget(saveOnAssemble_);
  layout->addWidget(discardTempFiles_);
  auto* coloring = new QGroupBox("Automatically color source code while editting");
  auto* coloringLayout = new QVBoxLayout(coloring);
  const char* modeTexts[3] = {"No Automatic Coloring ", "Complete Assembly (small programs)",
                              "Single Line  Assembly (large programs)"};
  // The lambda captures mode by value, so each button stores its own index. The buttons share the
  // group box as parent, which makes them mutually exclusive.
  for (int mode = 0; mode < 3; ++mode) {
    modes_[mode] = new QRadioButton(modeTexts[mode]);
    coloringLayout->addWidget(modes_[mode]);
    // Radios set the member at once; they are not exchanged.
    connect(modes_[mode], &QRadioButton::clicked, this,
            [this, mode] { AutoColorMode = static_cast<std::uint32_t>(mode); });
  }
  layout->addWidget(coloring);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAsmOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAsmOptionsDlg::reject);
  layout->addWidget(buttons);
}

void CAsmOptionsDlg::OnInitDialog() {
  // Any nonzero member ticks its box, and saving writes back 1 or 0, so a 5 comes back as 1.
  showCycleCount_->setChecked(ShowCycleCount);
  autoS19_->setChecked(AutoCreateS19);
  showCycleTypes_->setChecked(ShowCycleTypes);
  showCycleTotal_->setChecked(ShowCycleTotal);
  verboseErrors_->setChecked(VerboseErrors);
  colorAfterAssembly_->setChecked(ColorAfterAssembly);
  maxErrors_->setText(QString::number(MaxErrors));
  saveOnAssemble_->setChecked(SaveOnAssemble);
  discardTempFiles_->setChecked(DiscardTempFiles);
  // Values above 1 select the third button, which keeps the index within modes_: a 7 gives
  // modes_[2]. setChecked does not emit clicked, so AutoColorMode stays 7 until the user clicks a
  // button.
  modes_[AutoColorMode == 0 ? 0 : AutoColorMode == 1 ? 1 : 2]->setChecked(true);
}

bool CAsmOptionsDlg::SaveAndValidate() {
  std::uint32_t maxErrors = 0;
  // The limit goes into a local and is checked before anything is stored, so a refused entry
  // leaves the members assigned below as they were.
  if (!ExchangeUnsigned(maxErrors_, 1, 20, maxErrors)) return false;
  ShowCycleCount = showCycleCount_->isChecked();
  AutoCreateS19 = autoS19_->isChecked();
  ShowCycleTypes = showCycleTypes_->isChecked();
  ShowCycleTotal = showCycleTotal_->isChecked();
  VerboseErrors = verboseErrors_->isChecked();
  ColorAfterAssembly = colorAfterAssembly_->isChecked();
  MaxErrors = maxErrors;
  SaveOnAssemble = saveOnAssemble_->isChecked();
  DiscardTempFiles = discardTempFiles_->isChecked();
  return true;
}

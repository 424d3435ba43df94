/*
 * Builds the Run Mode dialog and carries its options between the public members and the widgets.
 * OnInitDialog fills the widgets from the members, and SaveAndValidate copies them back once both
 * number fields have passed. Break or scan mode takes another path: its radios write the member at
 * the click. The radio group and the button row take the dialog as a parameter, so they do not
 * depend on this class.
 */
#include "app/run_mode_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/control_help.h"
#include "app/dialog_fields.h"
#include "platform/help_topics.h"

namespace {

// The id becomes the object name as decimal text, so kClearRam gives "1291". The box starts
// without a parent and gets one when its layout is placed in a widget.
QCheckBox* Check(const char* text, int id) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::number(id));
  return box;
}

// Sets no range on the field itself; the limits are applied in SaveAndValidate.
QLineEdit* Edit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  edit->setMaximumWidth(60);
  return edit;
}

// A group box holding the given widgets one under the other.
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> widgets) {
  // Giving the group to the layout's constructor installs the layout, so every widget added
  // becomes a child of the group and is deleted with it.
  auto* group = new QGroupBox(title);
  auto* layout = new QVBoxLayout(group);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  return group;
}

// Group stacks whole widgets, so the field and its labels are wrapped in one row widget to stay
// side by side.
QWidget* EditWithLabels(QLineEdit* edit, std::initializer_list<const char*> labels) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  // Without this the row would add its own margins to those of the group box around it.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  for (const char* text : labels) layout->addWidget(new QLabel(text));
  // The stretch takes up the spare width, which keeps the labels next to the field.
  layout->addStretch();
  return row;
}

}  // namespace

// The pointer in member is kept by the click handlers, so the variable must live as long as the
// radios can be clicked; CRunModeDlg passes its own BreakMode. Both radios end up in one group
// box, and sharing that parent makes them exclude each other.
QWidget* MakeBreakModeGroup(QDialog* dialog, std::uint32_t* member, QRadioButton** breakRadio,
                            QRadioButton** scanRadio) {
  *breakRadio = new QRadioButton("Break mode: stop execution");
  (*breakRadio)->setObjectName(QString::number(runmode::kBreakRadio));
  *scanRadio =
      new QRadioButton("Scan mode: add an entry in the log file,  update windows, continue");
  (*scanRadio)->setObjectName(QString::number(runmode::kScanRadio));
  // The clicked signal does not fire on setChecked, so showing the initial state leaves the member
  // alone. A BreakMode of 5 stays 5 until the user clicks a radio, and then becomes 1 or 0.
  QObject::connect(*breakRadio, &QRadioButton::clicked, dialog, [member] { *member = 1; });
  QObject::connect(*scanRadio, &QRadioButton::clicked, dialog, [member] { *member = 0; });
  return Group("Specify what to do when a breakpoint address match occurs",
               {*breakRadio, *scanRadio});
}

QDialogButtonBox* MakeRunModeButtons(QDialog* dialog, unsigned helpTopic) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // A button with the help role triggers neither accepted nor rejected, so the dialog stays open
  // after a click on it.
  QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
  help->setObjectName(QString::number(runmode::kHelp));
  QObject::connect(help, &QPushButton::clicked, dialog,
                   [helpTopic] { platform::ShowHelpTopic(helpTopic); });
  // accept is virtual, so an override in the dialog's own class runs here.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  NameOkCancel(buttons);
  return buttons;
}

// The widgets are created first and laid out afterwards. The member pointers do not own them: once
// the layouts are installed, Qt's parent chain deletes them with the dialog.
CRunModeDlg::CRunModeDlg(QWidget* parent) : CValidatedDialog(parent) {
  setWindowTitle("Run Mode");
  fewCount_ = Edit(runmode::kFewCount);
  backDump_ = Edit(runmode::kBackDump);
  followPc_ =
      Check("PC location is highlighed in the listing file during execution", runmode::kFollowPc);
  colorByCount_ =
      Check("The color indicates the number of times executed.", runmode::kColorByCount);
  logRecord_ = Check("Information in the ViewBox is recorded in the LogFile", runmode::kLogRecord);
  haltOnError_ = Check("Halt on memory error", runmode::kHaltOnError);
  cycleView_ = Check("Record address/data for each cycle in the LogFile", runmode::kCycleView);
  instructionView_ =
      Check("Record instructions in the LogFile during execution", runmode::kInstructionView);
  haltOnUnimplementedIo_ = Check("Halt execution ", runmode::kHaltOnUnimplementedIo);
  clearRam_ = Check("Clear RAM", runmode::kClearRam);
  haltOnIllegal_ = Check("Halt simulation", runmode::kHaltOnIllegal);
  haltOnUninitializedRam_ =
      Check("Read from RAM not yet written to", runmode::kHaltOnUninitializedRam);
  haltOnUnprogrammedRom_ = Check("Read from unprogrammed ROM", runmode::kHaltOnUnprogrammedRom);
  haltOnRomWrite_ = Check("Write to ROM", runmode::kHaltOnRomWrite);

  auto* grid = new QGridLayout;
  grid->addWidget(Group("Few Command", {EditWithLabels(fewCount_, {"Instructions executed "})}), 0,
                  0);
  grid->addWidget(
      Group("Backdump", {EditWithLabels(backDump_, {"Number of lines dumped", "1 to 200"})}), 0, 1);
  // This call also sets breakRadio_ and scanRadio_, which OnInitDialog needs. The group spans both
  // grid columns.
  grid->addWidget(MakeBreakModeGroup(this, &BreakMode, &breakRadio_, &scanRadio_), 1, 0, 1, 2);
  grid->addWidget(
      Group("Halt execution on the following memory errors",
            {haltOnError_, haltOnUninitializedRam_, haltOnUnprogrammedRom_, haltOnRomWrite_}),
      2, 0);
  // Three short groups share one grid cell, beside the taller group of memory errors.
  auto* small = new QVBoxLayout;
  small->addWidget(Group("Unimplemented I/O", {haltOnUnimplementedIo_}));
  small->addWidget(Group("Effect of RESET", {clearRam_}));
  small->addWidget(Group("Illegal Instruction", {haltOnIllegal_}));
  grid->addLayout(small, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  for (QCheckBox* box : {followPc_, colorByCount_, logRecord_, cycleView_, instructionView_})
    layout->addWidget(box);
  layout->addWidget(MakeRunModeButtons(this, kRunModeHelpTopic));
  new ControlHelp(this, RunModeControlTopics(), true);
}

// The members must hold the current settings before this runs. A non-zero option ticks its box and
// comes back from SaveAndValidate as 1. BreakMode is tested as a signed number, so all ones counts
// as -1 and selects scan.
void CRunModeDlg::OnInitDialog() {
  fewCount_->setText(QString::number(FewCount));
  backDump_->setText(QString::number(BackDumpCount));
  followPc_->setChecked(FollowPc);
  colorByCount_->setChecked(ColorByExecutionCount);
  logRecord_->setChecked(LogRecord);
  haltOnError_->setChecked(HaltOnError);
  cycleView_->setChecked(CycleView);
  instructionView_->setChecked(InstructionView);
  haltOnUnimplementedIo_->setChecked(HaltOnUnimplementedIo);
  clearRam_->setChecked(ClearRamOnReset);
  haltOnIllegal_->setChecked(HaltOnIllegalInstruction);
  haltOnUninitializedRam_->setChecked(HaltOnUninitializedRamRead);
  haltOnUnprogrammedRom_->setChecked(HaltOnUnprogrammedRomRead);
  haltOnRomWrite_->setChecked(HaltOnRomWrite);
  // A positive value is break mode.
  (static_cast<std::int32_t>(BreakMode) > 0 ? breakRadio_ : scanRadio_)->setChecked(true);
}

// On false the option members keep their old values, because the numbers go into locals first.
// BreakMode is not stored here, since the radios have already written it.
bool CRunModeDlg::SaveAndValidate() {
  std::uint32_t fewCount = 0;
  std::uint32_t backDump = 0;
  // The two fields are checked in turn, so a failure here returns before the second one is looked
  // at.
  if (!ExchangeUnsigned(fewCount_, 1, 1000, fewCount)) return false;
  if (!ExchangeUnsigned(backDump_, 1, 200, backDump)) return false;
  // Nothing from here on can fail, so the options are stored as one set.
  FewCount = fewCount;
  BackDumpCount = backDump;
  FollowPc = followPc_->isChecked();
  ColorByExecutionCount = colorByCount_->isChecked();
  LogRecord = logRecord_->isChecked();
  HaltOnError = haltOnError_->isChecked();
  CycleView = cycleView_->isChecked();
  InstructionView = instructionView_->isChecked();
  HaltOnUnimplementedIo = haltOnUnimplementedIo_->isChecked();
  ClearRamOnReset = clearRam_->isChecked();
  HaltOnIllegalInstruction = haltOnIllegal_->isChecked();
  HaltOnUninitializedRamRead = haltOnUninitializedRam_->isChecked();
  HaltOnUnprogrammedRomRead = haltOnUnprogrammedRom_->isChecked();
  HaltOnRomWrite = haltOnRomWrite_->isChecked();
  return true;
}

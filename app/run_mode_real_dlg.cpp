/*
 * Shows the run and link options of the board and moves them between the widgets and the public
 * fields. The caller fills the fields, OnInitDialog copies them into the widgets, and
 * SaveAndValidate copies them back once the numbers pass their range checks. BreakMode is the
 * exception: the radio group receives its address, so SaveAndValidate leaves it alone. Nothing
 * here touches the engine; the caller applies the fields after OK.
 */
#include "app/run_mode_real_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/control_help.h"
#include "app/dialog_fields.h"
#include "app/run_mode_dlg.h"

namespace {

// The object name is the control id in decimal, which lets findChild locate the control; a layout
// gives the new edit its parent later.
QLineEdit* Edit(int id) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::number(id));
  edit->setMaximumWidth(60);
  return edit;
}

QCheckBox* Check(const char* text, int id) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::number(id));
  return box;
}

// A group with one edit and the texts beside it.
QGroupBox* EditGroup(const char* title, QLineEdit* edit, std::initializer_list<const char*> texts) {
  auto* group = new QGroupBox(title);
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(edit);
  for (const char* text : texts) layout->addWidget(new QLabel(text));
  layout->addStretch();
  return group;
}

}  // namespace

CRunModeRealDlg::CRunModeRealDlg(QWidget* parent) : CValidatedDialog(parent) {
  setWindowTitle("Run Mode for Real 9S12");
  fewCount_ = Edit(runmode::kFewCount);
  comPort_ = Edit(runmode::kComPort);
  timeout_ = Edit(runmode::kTimeout);
  followPc_ =
      Check("PC location is highlighed in the listing file during single step", runmode::kFollowPc);
  colorByCount_ =
      Check("The color indicates the number of times executed.", runmode::kColorByCount);
  logRecord_ = Check("Information in the ViewBox is recorded in the LogFile", runmode::kLogRecord);
  showLinkTraffic_ = Check("View communication between PC and 9S12", runmode::kShowLinkTraffic);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditGroup("Few Command", fewCount_, {"Instructions executed "}));
  // This call also sets breakRadio_ and scanRadio_, which OnInitDialog uses without a null test.
  layout->addWidget(MakeBreakModeGroup(this, &BreakMode, &breakRadio_, &scanRadio_));
  for (QCheckBox* box : {followPc_, colorByCount_, logRecord_}) layout->addWidget(box);
  // What the simulation offers and the board cannot.
  for (const char* text : {"Not in real mode", "No instruction view in real 9S12 mode",
                           "No error checking in real 9S12 mode"})
    layout->addWidget(new QLabel(text));
  layout->addWidget(EditGroup("COM port connection", comPort_,
                              {"Specify the COM port number (1-9), \n0 means search for it"}));
  layout->addWidget(EditGroup("Time out delay", timeout_, {"in msec"}));
  auto* traffic = new QGroupBox("Debugger Communication Activity");
  (new QVBoxLayout(traffic))->addWidget(showLinkTraffic_);
  layout->addWidget(traffic);
  layout->addWidget(MakeRunModeButtons(this, kRunModeRealHelpTopic));
  new ControlHelp(this, RunModeRealControlTopics(), true);
}

// The fields must hold the present options by now, as the constructor leaves the edits blank.
// BreakMode is tested as a signed number: 1 checks the break radio, 0 or a value with the top bit
// set the scan radio.
void CRunModeRealDlg::OnInitDialog() {
  fewCount_->setText(QString::number(FewCount));
  comPort_->setText(QString::number(ComPort));
  timeout_->setText(QString::number(TimeoutMs));
  followPc_->setChecked(FollowPc);
  colorByCount_->setChecked(ColorByExecutionCount);
  logRecord_->setChecked(LogRecord);
  showLinkTraffic_->setChecked(ShowLinkTraffic);
  (static_cast<std::int32_t>(BreakMode) > 0 ? breakRadio_ : scanRadio_)->setChecked(true);
}

bool CRunModeRealDlg::SaveAndValidate() {
  std::uint32_t fewCount = 0;
  std::uint32_t comPort = 0;
  std::uint32_t timeout = 0;
  // The numbers go into locals first, so a refusal changes no field: with count 10 and port 12 the
  // second check fails and FewCount keeps its old value.
  if (!ExchangeUnsigned(fewCount_, 1, 25, fewCount)) return false;
  if (!ExchangeUnsigned(comPort_, 0, 9, comPort)) return false;
  if (!ExchangeUnsigned(timeout_, 50, 3000, timeout)) return false;
  FewCount = fewCount;
  ComPort = comPort;
  TimeoutMs = timeout;
  FollowPc = followPc_->isChecked();
  ColorByExecutionCount = colorByCount_->isChecked();
  LogRecord = logRecord_->isChecked();
  ShowLinkTraffic = showLinkTraffic_->isChecked();
  return true;
}

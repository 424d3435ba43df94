/*
 * Builds a dialog with a seven-position slider from a table of texts and hands the chosen position
 * back in Position. The caller sets Position, calls DoModal, and reads Position again if the
 * dialog was accepted; Cancel leaves it unchanged. The speed dialog adds only its own texts.
 */
#include "app/sim_speed_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr CSliderPositionDlg::Texts kSpeedTexts = {
    "Simulation Speed",
    "Number of instructions executed per screen update",
    {"1000", "500", "100", "50", "10", "5", "1"},
    "Fast",
    "Slow",
};

}  // namespace

CSliderPositionDlg::CSliderPositionDlg(const Texts& texts, QWidget* parent) : QDialog(parent) {
  setWindowTitle(texts.title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(texts.heading));
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setObjectName(QString::number(kSpeedSliderId));
  // The range matches the seven tick labels: position 1 belongs to label index 0, position 7 to
  // index 6.
  slider_->setRange(1, 7);
  slider_->setTickInterval(1);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setPageStep(1);
  slider_->setMinimumWidth(360);
  layout->addWidget(slider_);
  // One column per tick, the end words under the first and the last.
  auto* labels = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    auto* tick = new QLabel(texts.tickLabels[static_cast<std::size_t>(i)]);
    tick->setAlignment(Qt::AlignHCenter);
    labels->addWidget(tick, 0, i);
    labels->setColumnStretch(i, 1);
  }
  auto* left = new QLabel(texts.leftEnd);
  auto* right = new QLabel(texts.rightEnd);
  right->setAlignment(Qt::AlignRight);
  // Each end word spans three of the seven columns, 0 to 2 and 4 to 6, leaving the middle one
  // free.
  labels->addWidget(left, 1, 0, 1, 3);
  labels->addWidget(right, 1, 4, 1, 3);
  layout->addLayout(labels);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSliderPositionDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSliderPositionDlg::reject);
  layout->addWidget(buttons);
}

// Runs at each DoModal, so a Position set after construction is shown. QSlider clamps values
// outside 1..7.
void CSliderPositionDlg::OnInitDialog() { slider_->setValue(Position); }

int CSliderPositionDlg::DoModal() {
  OnInitDialog();
  return exec();
}

void CSliderPositionDlg::accept() {
  Position = slider_->value();
  QDialog::accept();
}

CSpeedDlg::CSpeedDlg(QWidget* parent) : CSliderPositionDlg(kSpeedTexts, parent) {}

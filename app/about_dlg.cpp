/*
 * Builds a box with an icon beside two text lines, two drawn pictures below them and an OK button
 * that closes it.
 */
#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/artwork.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kAboutTitle);
  auto* icon = new QLabel;
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  auto* version = new QLabel(kAboutVersionLine);
  auto* realMode = new QLabel(kAboutRealModeLine);
  auto* text = new QVBoxLayout;
  text->addWidget(version);
  text->addWidget(realMode);
  text->addStretch();
  auto* top = new QHBoxLayout;
  // Stretch 0 against 1 gives the spare width to the text.
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(text, 1);

  auto* chip = new QLabel;
  chip->setPixmap(ChipPicture(96));
  auto* board = new QLabel;
  board->setPixmap(BoardPicture(144));
  auto* pictures = new QHBoxLayout;
  pictures->addWidget(chip);
  pictures->addWidget(board);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  // The widgets start without a parent; entering the dialog's layout makes the dialog own and
  // delete them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(pictures);
  layout->addWidget(buttons);
  setLayout(layout);
}

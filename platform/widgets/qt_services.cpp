#include "platform/widgets/qt_services.h"

#include <QMessageBox>
#include <QTextBrowser>

namespace platform {

QtMessageBoxes::QtMessageBoxes(QWidget* parent)
    : parent_(parent), previous_(SetMessageBoxService(this)) {}

QtMessageBoxes::~QtMessageBoxes() { SetMessageBoxService(previous_); }

int QtMessageBoxes::Show(const std::string& text, const std::string& caption, unsigned style) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  switch (style & 0xF0) {
    case kMbIconStop:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMbIconQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case kMbIconInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::Warning);
      break;
  }
  switch (style & 0xF) {
    case kMbOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case kMbYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case kMbYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return kIdCancel;
    case QMessageBox::Yes:
      return kIdYes;
    case QMessageBox::No:
      return kIdNo;
    default:
      return kIdOk;
  }
}

HelpWindow::HelpWindow(QString title) : title_(std::move(title)), previous_(SetHelpService(this)) {}

HelpWindow::~HelpWindow() {
  SetHelpService(previous_);
  delete browser_;
}

void HelpWindow::Present(const QString& html) {
  if (!browser_) {
    browser_ = new QTextBrowser;
    browser_->setAttribute(Qt::WA_DeleteOnClose);
    browser_->setWindowTitle(title_);
    browser_->resize(480, 320);
  }
  browser_->setHtml(html);
  browser_->show();
  browser_->raise();
}

void HelpWindow::CloseWindows() {
  if (browser_) browser_->close();
}

void HelpWindow::ShowTopic(unsigned contextId) {
  lastTopic_ = contextId;
  Present(QString("<h2>%1</h2><p>Help topic %2.</p>").arg(title_.toHtmlEscaped()).arg(contextId));
}

void HelpWindow::ShowContents() {
  lastTopic_ = 0;
  Present(QString("<h2>%1</h2><p>Contents.</p>").arg(title_.toHtmlEscaped()));
}

}  // namespace platform

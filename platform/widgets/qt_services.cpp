/*
 * Puts the program's message boxes and help pages on screen with Qt widgets. Each service installs
 * itself on construction, keeps the one it replaced and puts that back on destruction, so nested
 * services must be destroyed in reverse order. A help request becomes a "murgo:" link given to the
 * browser, whose resource loading asks the page maker for the HTML; the buttons and links in pages
 * take the same path.
 */
#include "platform/widgets/qt_services.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

QtMessageBoxes::QtMessageBoxes(QWidget* parent)
    : parent_(parent), previous_(SetMessageBoxService(this)) {}

QtMessageBoxes::~QtMessageBoxes() { SetMessageBoxService(previous_); }

int QtMessageBoxes::Show(const std::string& text, const std::string& caption, unsigned style) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  // The icon and the buttons come from separate bits of style, so they combine freely; an icon
  // value not listed here shows as a warning.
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
    // Also covers the box that has only an OK button, however it is dismissed.
    default:
      return kIdOk;
  }
}

namespace {

// Must stay lower case: QUrl lowers the scheme it parses, and loadResource compares the two
// exactly.
constexpr const char* kHelpScheme = "murgo";

// A browser that asks the page maker for every "murgo:" page, so that links, Back and Forward
// all go through it.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(const HelpPageMaker& pages) : pages_(pages) {}

  QVariant loadResource(int type, const QUrl& name) override {
    // For "murgo:topic/12" the path is "topic/12", which is what the page maker receives. Other
    // resources and schemes go to Qt's own loading.
    if (type == QTextDocument::HtmlResource && name.scheme() == kHelpScheme)
      return pages_(name.path());
    return QTextBrowser::loadResource(type, name);
  }

 private:
  // A reference to the HelpWindow's member, so the browser must not outlive that object.
  const HelpPageMaker& pages_;
};

}  // namespace

HelpWindow::HelpWindow(QString title, HelpPageMaker pages)
    : title_(std::move(title)), pages_(std::move(pages)), previous_(SetHelpService(this)) {
  if (!pages_) {
    pages_ = [](const QString& address) {
      return QString("<p>No help pages (%1).</p>").arg(address.toHtmlEscaped());
    };
  }
}

HelpWindow::~HelpWindow() {
  SetHelpService(previous_);
  // Deleted here, while pages_ still exists for the browser; null, and so harmless, when the user
  // has already closed the window.
  delete window_;
}

QWidget* HelpWindow::Window() const { return window_; }

QTextBrowser* HelpWindow::Browser() const { return browser_; }

QString HelpWindow::LinkOf(const QString& address) {
  return QString(kHelpScheme) + ":" + address;
}

void HelpWindow::Present(const QString& address) {
  if (!window_) {
    window_ = new QWidget;
    // Closing destroys the window and its browser, both QPointers become null, and the next
    // Present builds a new pair with an empty history.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(title_);
    window_->resize(760, 560);
    browser_ = new HelpBrowser(pages_);
    browser_->setOpenExternalLinks(false);
    auto* contents = new QPushButton("Contents");
    auto* back = new QPushButton("Back");
    auto* forward = new QPushButton("Forward");
    // Nothing to go back or forward to yet; the browser's availability signals below switch both
    // buttons from here on.
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(contents, &QPushButton::clicked, browser_,
                     [this] { browser_->setSource(QUrl(LinkOf("contents"))); });
    QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    QObject::connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(window_);
    layout->addLayout(bar);
    layout->addWidget(browser_);
  }
  // The same page again is made again: what it shows may have changed (another part).
  const QUrl url(LinkOf(address));
  if (browser_->source() == url) {
    browser_->reload();
  } else {
    browser_->setSource(url);
  }
  window_->show();
  window_->raise();
}

void HelpWindow::CloseWindows() {
  if (window_) window_->close();
}

void HelpWindow::ShowTopic(unsigned contextId) {
  lastTopic_ = contextId;
  Present(QString("topic/%1").arg(contextId));
}

void HelpWindow::ShowContents() {
  // Zero marks the contents page, as it does before any topic was shown.
  lastTopic_ = 0;
  Present("contents");
}

}  // namespace platform

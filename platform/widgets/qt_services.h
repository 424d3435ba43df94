// The desktop's message boxes (QMessageBox) and help window (pages made when they are shown).
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/help_topics.h"
#include "platform/message_box.h"

class QTextBrowser;
class QWidget;

namespace platform {

class QtMessageBoxes : public MessageBoxService {
 public:
  // Boxes are modal to the parent (the main window), which may be null.
  explicit QtMessageBoxes(QWidget* parent = nullptr);
  ~QtMessageBoxes() override;
  int Show(const std::string& text, const std::string& caption, unsigned style) override;

 private:
  QPointer<QWidget> parent_;
  MessageBoxService* previous_;
};

// The HTML of a help page from its address: "contents", "topic/N" for a topic number, or any
// other address that a page's links name (each link is "murgo:" and the address).
using HelpPageMaker = std::function<QString(const QString& address)>;

// One window: a Contents, Back and Forward bar over a browser. Every page is asked of the
// page maker when it is shown, so it tells what the program knows at that moment.
class HelpWindow : public HelpService {
 public:
  HelpWindow(QString title, HelpPageMaker pages);
  ~HelpWindow() override;
  void ShowTopic(unsigned contextId) override;
  void ShowContents() override;
  void CloseWindows() override;
  unsigned LastTopic() const { return lastTopic_; }
  // The window and its browser while shown (null before the first page and after closing).
  QWidget* Window() const;
  QTextBrowser* Browser() const;

  // The link of an address, as pages write it.
  static QString LinkOf(const QString& address);

 private:
  void Present(const QString& address);
  QString title_;
  HelpPageMaker pages_;
  QPointer<QWidget> window_;
  QPointer<QTextBrowser> browser_;
  unsigned lastTopic_ = 0;
  HelpService* previous_;
};

}  // namespace platform

// The desktop's message boxes (QMessageBox) and help window (one page per topic number).
#pragma once

#include <QPointer>
#include <QString>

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

class HelpWindow : public HelpService {
 public:
  explicit HelpWindow(QString title);
  ~HelpWindow() override;
  void ShowTopic(unsigned contextId) override;
  void ShowContents() override;
  void CloseWindows() override;
  unsigned LastTopic() const { return lastTopic_; }

 private:
  void Present(const QString& html);
  QString title_;
  QPointer<QTextBrowser> browser_;
  unsigned lastTopic_ = 0;
  HelpService* previous_;
};

}  // namespace platform

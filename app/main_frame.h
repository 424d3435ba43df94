// The program's main window: a multiple-document frame.
#pragma once

#include <QMainWindow>

class QMdiArea;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
  QMdiArea* MdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_;
};

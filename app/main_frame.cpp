#include "app/main_frame.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setCentralWidget(mdiArea_);
  QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
  fileMenu->addAction(tr("E&xit"), this, &QWidget::close);
  statusBar()->showMessage(tr("Ready"));
  resize(1024, 720);
}

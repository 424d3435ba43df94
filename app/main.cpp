#include <QApplication>

#include "app/main_frame.h"
#include "engine/engine_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CMainFrame frame;
  frame.setWindowTitle("Murgo");
  frame.show();
  return app.exec();
}

/*
 * Starts Qt, hands the profile path and the arguments after the program name to CMurgoApp, and
 * runs the event loop until the last window closes.
 */
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdlib>

#include "app/murgo_app.h"

namespace {

// The profile: $MURGO_PROFILE when set, else Murgo.ini in the user's configuration folder.
std::filesystem::path ProfilePath() {
  // An empty variable counts as unset.
  if (const char* path = std::getenv("MURGO_PROFILE"); path && *path) return path;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(folder);
  return std::filesystem::path(folder.toStdString()) / "Murgo.ini";
}

}  // namespace

int main(int argc, char** argv) {
  // Declared before app, so it is destroyed after it.
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("Murgo");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CMurgoApp app(ProfilePath());
  // A failed start skips both the event loop and ExitInstance.
  if (!app.InitInstance(arguments)) return 1;
  QObject::connect(&qtApp, &QApplication::lastWindowClosed, &qtApp, &QApplication::quit);
  qtApp.exec();
  return app.ExitInstance();
}

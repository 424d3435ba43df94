// murgo-headless: assembles a source for a microcomputer, runs it and prints what a user would
// see, without windows. Used by the end-to-end tests and for checking the system from outside.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/headless/headless_options.h"
#include "tools/headless/headless_session.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseHeadlessOptions(arguments, error);
  if (!options) {
    std::cerr << "murgo-headless: " << error << "\n" << kHeadlessUsage;
    return 2;
  }
  QGuiApplication application(argc, argv);
  return RunHeadless(*options, std::cout, std::cerr);
}

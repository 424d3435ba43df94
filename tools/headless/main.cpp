// murgo-headless: assembles a source for a microcomputer, runs it and prints what a user would
// see, without windows. Used by the end-to-end tests and for checking the system from outside.
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/headless/headless_files.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/headless_session.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseHeadlessOptions(arguments, error);
  if (!options) {
    std::cerr << "murgo-headless: " << error << "\n" << kHeadlessUsage;
    return 2;
  }
  // No window, font or window system: the core application's event loop and settings only.
  QCoreApplication application(argc, argv);
  if (!options->newFile.empty()) return WriteNewDocumentFile(options->newFile, std::cerr);
  if (!options->resaveIn.empty())
    return ResaveDocumentFile(options->resaveIn, options->resaveOut, std::cerr);
  return RunHeadless(*options, std::cout, std::cerr);
}

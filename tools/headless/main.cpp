// murgo-headless: assembles a source for a microcomputer, runs it and prints what a user would
// see, without windows. Used by the end-to-end tests and for checking the system from outside.
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <iostream>

#include "platform/kept_copy.h"
#include "tools/headless/headless_files.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/headless_session.h"

int main(int argc, char** argv) {
  // Each byte as one character, so that every value (a file name that is no UTF-8 above all)
  // comes back as the bytes given (headless_options.h).
  QStringList arguments;
  for (int k = 1; k < argc; ++k) arguments << QString::fromLatin1(argv[k]);
  const HeadlessCommandLine line = ParseHeadlessCommandLine(arguments);
  switch (line.kind) {
    case HeadlessCommandLine::kError:
      std::cerr << "murgo-headless: " << line.error << "\n" << kHeadlessUsage;
      return kExitBadInput;
    case HeadlessCommandLine::kVersion:
      std::cout << kHeadlessVersion << "\n";
      return kExitOk;
    case HeadlessCommandLine::kHelp: {
      std::cout << HeadlessHelpText();
      return kExitOk;
    }
    case HeadlessCommandLine::kRun:
      break;
  }
  const HeadlessOptions& options = line.options;
  // A copy left by a save that did not finish is told of where the run's messages go.
  platform::SetLeftCopyTeller(
      [](const std::string& notice) { std::cerr << "murgo-headless: " << notice << "\n"; });
  // No window, font or window system: the core application's event loop and settings only.
  QCoreApplication application(argc, argv);
  if (!options.newFile.empty()) return WriteNewDocumentFile(options, std::cerr);
  if (!options.resaveIn.empty()) return ResaveDocumentFile(options, std::cerr);
  return RunHeadless(options, std::cout, std::cerr);
}

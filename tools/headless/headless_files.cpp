#include "tools/headless/headless_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/derivative_setup.h"
#include "app/uc_doc.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/scope_doc.h"
#include "iodevices/plot_doc.h"
#include "output/window_side.h"
#include "platform/message_box.h"
#include "tools/headless/headless_terminal_stand_in.h"

namespace {

// The program's start-up with a new profile (a new microcomputer file holds its settings, and a
// file reads into them) on the derivative of the command line; false after the reason for an
// unknown code.
bool StartUp(const HeadlessOptions& options, std::ostream& err) {
  ApplyProfileDefaults();
  ApplyStartupOptions();
  const std::uint32_t code =
      options.haveMicrocomputer ? options.microcomputer : kDefaultMicrocomputerType;
  if (!IsDerivativeAvailable(code)) {
    err << "murgo-headless: microcomputer code " << code << " is not available ("
        << AvailableDerivativeCodes() << ")\n";
    return false;
  }
  RunDerivativeSetup(code);
  return true;
}

// A document as the program makes it for a file of that name.
std::unique_ptr<platform::FileDocument> DocumentFor(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".io") return std::make_unique<CIODoc>();
  if (extension == ".uc") return NewUCDoc();
  if (extension == ".scp") return std::make_unique<CScopeDoc>();
  if (extension == ".plt") return std::make_unique<CPlotDoc>();
  return nullptr;
}

// The messages the document showed, on err.
int Refused(const platform::CapturedMessageBoxes& boxes, const std::string& fallback,
            std::ostream& err) {
  if (boxes.shown.empty()) err << "murgo-headless: " << fallback << "\n";
  for (const auto& shown : boxes.shown) err << "murgo-headless: " << shown.text << "\n";
  return 2;
}

}  // namespace

int WriteNewDocumentFile(const HeadlessOptions& options, std::ostream& err) {
  // No window: the window side keeps its documents without the window output.
  KeepWindowSideWithoutOutput();
  if (!StartUp(options, err)) return 2;
  const TerminalStandIn terminalStandIn;
  const std::string& path = options.newFile;
  std::unique_ptr<platform::FileDocument> doc = DocumentFor(path);
  if (!doc) {
    err << "murgo-headless: " << path << " is not an .IO, .UC, .PLT or .SCP file\n";
    return 2;
  }
  platform::CapturedMessageBoxes boxes;
  if (!doc->OnNewDocument()) return Refused(boxes, "cannot make a new document", err);
  const bool saved = doc->OnSaveDocument(path);
  doc->OnCloseDocument();
  return saved ? 0 : Refused(boxes, "cannot write " + path, err);
}

int ResaveDocumentFile(const HeadlessOptions& options, std::ostream& err) {
  // No window: the window side keeps its documents without the window output.
  KeepWindowSideWithoutOutput();
  if (!StartUp(options, err)) return 2;
  const TerminalStandIn terminalStandIn;
  const std::string& in = options.resaveIn;
  const std::string& out = options.resaveOut;
  std::unique_ptr<platform::FileDocument> doc = DocumentFor(in);
  if (!doc) {
    err << "murgo-headless: " << in << " is not an .IO, .UC, .PLT or .SCP file\n";
    return 2;
  }
  platform::CapturedMessageBoxes boxes;
  if (!doc->OnOpenDocument(in)) return Refused(boxes, "cannot read " + in, err);
  const bool saved = doc->OnSaveDocument(out);
  doc->OnCloseDocument();
  return saved ? 0 : Refused(boxes, "cannot write " + out, err);
}

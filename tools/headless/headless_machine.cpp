#include "tools/headless/headless_machine.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "app/derivative_setup.h"
#include "app/run_options.h"
#include "app/uc_doc.h"
#include "engine/execution.h"
#include "engine/family_record.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/scope_doc.h"
#include "platform/message_box.h"
#include "tools/headless/headless_run_options.h"

namespace {

void PrintShown(const platform::CapturedMessageBoxes& boxes, std::ostream& err) {
  for (const auto& shown : boxes.shown) err << "murgo-headless: " << shown.text << "\n";
}

std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The companion files of a microcomputer file, opened through the program's document host.
class CompanionHost : public platform::DocumentHost {
 public:
  explicit CompanionHost(HeadlessMachine& machine)
      : machine_(machine), previous_(platform::SetDocumentHost(this)) {}
  ~CompanionHost() override { platform::SetDocumentHost(previous_); }

  platform::Document* OpenDocumentFile(const std::string& path) override {
    return machine_.OpenCompanion(path);
  }
  platform::Document* NewDocument(unsigned) override { return nullptr; }
  void CloseDocument(platform::Document*) override {}
  bool SaveDocument(platform::Document*, bool) override { return false; }

 private:
  HeadlessMachine& machine_;
  platform::DocumentHost* previous_;
};

}  // namespace

HeadlessMachine::HeadlessMachine() = default;

HeadlessMachine::~HeadlessMachine() {
  for (auto& scope : scopes_) scope->OnCloseDocument();
  if (io_) io_->OnCloseDocument();
  if (doc_) {
    doc_->RemoveView(&view_);
    doc_->OnCloseDocument();
  }
}

bool HeadlessMachine::Open(const HeadlessOptions& options, std::ostream& err) {
  options_ = &options;
  // The program's start-up, then the document's own defaults as File/New or File/Open sets them.
  ApplyNewDocumentRunOptions();
  if (options.ucFile.empty()) {
    if (!IsDerivativeAvailable(options.microcomputer)) {
      err << "murgo-headless: microcomputer code " << options.microcomputer
          << " is not available (" << AvailableDerivativeCodes() << ")\n";
      return false;
    }
    // A new document sets up the selected derivative.
    SetMicrocomputer(options.microcomputer);
  }
  platform::CapturedMessageBoxes boxes;
  doc_ = std::make_unique<CUCDoc>();
  doc_->AddView(&view_);
  bool opened = false;
  if (options.ucFile.empty()) {
    opened = doc_->OnNewDocument();
  } else {
    CompanionHost host(*this);
    opened = doc_->OnOpenDocument(options.ucFile);
  }
  if (!opened) {
    PrintShown(boxes, err);
    doc_->RemoveView(&view_);
    doc_.reset();
    return false;
  }
  // Notes of the open (a newer file version) are not refusals.
  PrintShown(boxes, err);
  // The board is murgo-headless's own (--real): a file saved in real 9S12 mode runs simulated.
  SetReal9S12Mode(0);
  return true;
}

void HeadlessMachine::ApplySettings(const HeadlessOptions& options, std::ostream& err) {
  bool reselect = false;
  for (const RunOptionSetting& setting : options.settings) {
    const HeadlessRunOption* option = FindHeadlessRunOption(setting.name);
    if (option->get() == setting.value) continue;
    // The 6805 and 6808 reset on an illegal opcode: they always halt on one.
    const char* alwaysHalts = SelectedFamily().alwaysHaltsOnIllegalOpcode;
    if (option->set == SetHaltOnIllegalInstruction && setting.value == 0 && alwaysHalts) {
      err << "murgo-headless: " << alwaysHalts << "\n";
      continue;
    }
    option->set(setting.value);
    reselect = reselect || option->reselectsDerivative;
  }
  if (options.instructionsPerUpdate != 0)
    doc_->InstructionsPerUpdate = options.instructionsPerUpdate;
  if (reselect) {
    doc_->SelectDerivative(GetMicrocomputer());
    ClearProgramReady();
  }
  doc_->SetModifiedFlag(false);
}

bool HeadlessMachine::OpenDeviceFiles(const HeadlessOptions& options, std::ostream& err) {
  // The I/O devices as a user opens their file: the engine configured, the device logic run on
  // every port change.
  if (!options.ioFile.empty()) {
    platform::CapturedMessageBoxes boxes;
    if (io_) {
      io_->OnCloseDocument();
      io_.reset();
    }
    io_ = std::make_unique<CIODoc>();
    if (!io_->OnOpenDocument(options.ioFile)) {
      PrintShown(boxes, err);
      io_.reset();
      return false;
    }
  }
  // The oscilloscopes as a user opens their files: sampled at their periods of simulated time.
  if (!options.scopeFiles.empty()) {
    for (auto& scope : scopes_) scope->OnCloseDocument();
    scopes_.clear();
    scopePaths_.clear();
  }
  for (const std::string& file : options.scopeFiles) {
    platform::CapturedMessageBoxes boxes;
    auto scope = std::make_unique<CScopeDoc>();
    if (!scope->OnOpenDocument(file)) {
      PrintShown(boxes, err);
      return false;
    }
    scopes_.push_back(std::move(scope));
    scopePaths_.push_back(file);
  }
  return true;
}

platform::Document* HeadlessMachine::OpenCompanion(const std::string& path) {
  const std::string extension = LowerExtension(path);
  // Files of the command line take the place of the companions of their kind.
  if (extension == ".io" && options_->ioFile.empty() && !io_) {
    auto io = std::make_unique<CIODoc>();
    if (!io->OnOpenDocument(path)) return nullptr;
    io_ = std::move(io);
    return io_.get();
  }
  if (extension == ".scp" && options_->scopeFiles.empty() && scopes_.empty()) {
    auto scope = std::make_unique<CScopeDoc>();
    if (!scope->OnOpenDocument(path)) return nullptr;
    scopes_.push_back(std::move(scope));
    scopePaths_.push_back(path);
    return scopes_.back().get();
  }
  // Source, stack and plot windows show what murgo-headless prints in its own way.
  return nullptr;
}

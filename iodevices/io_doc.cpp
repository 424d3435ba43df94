/*
 * Creates, opens, saves and closes the I/O-device document, and carries its settings between the
 * file's bytes, Devices and the device models. Opening decodes the bytes, clears the models, hands
 * them the contents and only then registers the document for port changes. Saving runs the other
 * way: values kept by the engine are gathered beside Devices and encoded together. Only one such
 * document may be registered at a time.
 */
#include "iodevices/io_doc.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/bounce_pattern.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "iodevices/io_companions.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/read_file.h"
#include "platform/save_file.h"

namespace {

// The view colour schemes: background, foreground, first accent, second accent.
constexpr std::array<std::uint32_t, 4> kDarkScheme = {0x000000, 0xFFFFFF, 0x00FFFF, 0xFF0000};
constexpr std::array<std::uint32_t, 4> kLightScheme = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FFFF};

// True means refused, with the message already shown. A document that is itself the registered one
// passes.
bool RefuseSecondIoDoc(const platform::Document* self) {
  platform::Document* registered = GetIODoc();
  if (!registered || registered == self) return false;
  platform::ShowMessageBox(kOnlyOneIoDoc);
  return true;
}

// Read only in the constructor, so a set installed later does not reach documents that already
// exist.
IODocCommandSet g_desktopCommands = nullptr;

}  // namespace

void SetIODocDesktopCommands(IODocCommandSet add) { g_desktopCommands = add; }

CIODoc::CIODoc() {
  BuildDeviceModels();
  // Updates nest at most a few deep (a pin change that notifies again): no allocation while
  // a program runs.
  pendingUpdates_.reserve(16);
  if (g_desktopCommands != nullptr) g_desktopCommands(*this);
  AddCommand(
      kIdBlackBackground, [this](unsigned) { OnBlackBackground(); },
      [this](platform::CommandUpdate& update) {
        update.Enable();
        update.SetText(BlackBackgroundMenuText());
      });
}

// Unregister runs here even after OnCloseDocument or a failed Register, so both of its removals
// must accept a document that is not listed.
CIODoc::~CIODoc() { Unregister(); }

bool CIODoc::Register() {
  // The engine's list of listeners is fixed: without a place there the devices would never hear
  // the pins, so the document is not opened.
  if (!AddPortListener(this)) {
    // The callers start the models before registering, so a failure here has to detach them again.
    for (const auto& model : models_) model->DetachFromEngine();
    platform::ShowMessageBox(kIoDocUnheard, platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  RegisterIODoc(this);
  return true;
}

void CIODoc::Unregister() {
  UnregisterIODoc(this);
  RemovePortListener(this);
}

void CIODoc::StartDevices() {
  for (const auto& model : models_) model->ClearInEngine();
}

bool CIODoc::RefuseAsSecond() {
  if (!RefuseSecondIoDoc(this)) return false;
  StartDevices();
  return true;
}

bool CIODoc::OnNewDocument() {
  if (RefuseAsSecond()) return false;
  if (!FileDocument::OnNewDocument()) return false;
  Devices = IoDevices();
  StartDevices();
  if (!Register()) return false;
  // A new document starts out modified, an opened one unmodified.
  SetModifiedFlag(true);
  return true;
}

bool CIODoc::OnOpenDocument(const std::string& path) {
  if (RefuseAsSecond()) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!platform::ReadFileWithin(path, platform::kSettingsFileLimit, bytes, error)) {
    platform::ShowMessageBox("Cannot open the I/O device file " + path + ".\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  // Read and checked completely first: a damaged file must change nothing.
  IoFileProblem problem;
  const std::optional<IoFileContents> file = DecodeIoFile(bytes, &problem);
  if (!file) {
    std::string text = "The I/O device file " + path + " was not opened: " + problem.reason;
    // The byte offset is reported only for a damaged file; for other problems the reason stands
    // alone.
    if (problem.damaged) text += " (at byte " + std::to_string(problem.offset) + ")";
    platform::ShowMessageBox(text + ".", platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  if (!FileDocument::OnOpenDocument(path)) return false;
  // The models are cleared before the file's values start them, and registration follows, so port
  // changes reach only models that are already loaded.
  StartDevices();
  ApplyFile(*file);
  SetModifiedFlag(false);
  if (!Register()) return false;
  OpenCompanionFiles(path);
  return true;
}

bool CIODoc::OnSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = Serialize();
  // Written beside the old file and then put in its place, so a failed write loses nothing.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // On failure the modified flag stays set and the document still counts as unsaved.
  if (!platform::SaveFileOrSay(path, data, "I/O device")) return false;
  SetModifiedFlag(false);
  return true;
}

void CIODoc::OnCloseDocument() {
  // Stops port changes first, so none arrives while the models are being detached.
  Unregister();
  for (const auto& model : models_) model->DetachFromEngine();
}

std::vector<std::uint8_t> CIODoc::Serialize() {
  const IoFileContents now = PresentContents();
  // The version is not passed on, so the one read from an older file does not decide what is
  // written.
  return EncodeIoFile(now.devices, now.keyStates, now.bounceTime);
}

IoFileContents CIODoc::PresentContents() {
  // This writes to Devices itself, not just to the copy, so taking a snapshot also brings the
  // document's display mode up to date.
  Devices.crt.displayMode = GetTerminalMode();
  IoFileContents now;
  now.version = fileVersion_;
  now.devices = Devices;
  for (std::uint32_t key = 0; key < kKeyCount; ++key) now.keyStates[key] = GetKeypadKeyState(key);
  now.bounceTime = GetBounceTime();
  return now;
}

void CIODoc::ApplyFile(const IoFileContents& file) {
  Devices = file.devices;
  // The view size stored in the file is dropped in favour of the default, though the models still
  // receive the contents as read.
  Devices.viewWidth = kDefaultViewExtent;
  Devices.viewHeight = kDefaultViewExtent;
  fileVersion_ = file.version;
  for (const auto& model : models_) model->StartInEngine(file);
}

void CIODoc::RestartDevicesInEngine() {
  // The snapshot is taken before any model restarts, so key states and bounce time are those from
  // before the restart.
  const IoFileContents now = PresentContents();
  for (const auto& model : models_) model->StartInEngine(now);
}

void CIODoc::OpenTerminalWindow() {
  CreateCrtFile();
  if (platform::DocumentHost* host = platform::GetDocumentHost())
    if (platform::Document* terminal = host->OpenDocumentFile(kTerminalFileName))
      RegisterTerminalView(terminal);
}

void CIODoc::CreateCrtFile() {
  // Empty before the window opens it; a failure is left to that open.
  platform::WriteFileAtomically(kTerminalFileName, "");
}

void CIODoc::OnBlackBackground() {
  // Any background other than 0 counts as light: 0xFFFFFF switches to the dark scheme, 0x000000 to
  // the light one. All four colours are replaced, including any read from a file.
  Devices.viewColors = Devices.viewColors[0] != 0 ? kDarkScheme : kLightScheme;
  UpdateAllViews(nullptr);
}

std::string CIODoc::BlackBackgroundMenuText() const {
  // Names the scheme the command would switch to, not the present one, so its test must stay the
  // opposite of the one in OnBlackBackground.
  return Devices.viewColors[0] == 0 ? "White &Background" : "Black &Background";
}

void CIODoc::OpenCompanionFiles(const std::string& path) { OpenCompanionDocuments(path); }

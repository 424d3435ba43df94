#include "iodevices/io_doc.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/output_windows.h"
#include "engine/plant.h"
#include "engine/registry.h"
#include "engine/sci.h"
#include "iodevices/io_companions.h"
#include "output/document_registry.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint32_t kMinTerminalBaud = 300;
constexpr std::uint32_t kMaxTerminalBaud = 500000;

// The view colour schemes: background, foreground, first accent, second accent.
constexpr std::array<std::uint32_t, 4> kDarkScheme = {0x000000, 0xFFFFFF, 0x00FFFF, 0xFF0000};
constexpr std::array<std::uint32_t, 4> kLightScheme = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FFFF};

bool RefuseSecondIoDoc(const platform::Document* self) {
  platform::Document* registered = GetIODoc();
  if (!registered || registered == self) return false;
  platform::ShowMessageBox(kOnlyOneIoDoc);
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void PatternOutputsOff(char idle) { PatternSetup(0, 0xAE, 1, 0xAF, 1, 0, 0xAE, 2, 0xAF, 2, idle); }

void AnalogSourceOff() { AnalogSourceSetup(0, 1, 5000, 0, 1000, 0, 1000, 0, 1); }

void ApplyTerminal(const CrtSlot& crt) {
  SetTerminalBaud(crt.baud);
  SetTerminalTxD(crt.txdName.empty() ? 0 : 1, crt.txdAddress, crt.txdMask);
  SetTerminalRxD(crt.rxdName.empty() ? 0 : 1, crt.rxdAddress, crt.rxdMask);
  if (crt.baud < kMinTerminalBaud || crt.baud > kMaxTerminalBaud || GetTerminalDoc()) return;
  CIODoc::OpenTerminalWindow();
}

void ApplyAnalogSource(const AnalogSourceSlot& a) {
  if (a.name.empty()) {
    AnalogSourceOff();
    return;
  }
  AnalogSourceSetup(1, a.shape, a.maximum, a.minimum, a.period, a.noiseAmplitude, a.noisePeriod,
                    a.address, a.mask);
}

void ApplyPattern(const IrRemoteSlot& ir, std::uint32_t version) {
  if (version < 68) {
    PatternOutputsOff('1');
    return;
  }
  ApplyIrPatternOutputs(ir);
}

void ApplyPlant(const DcMotorSlot& m) {
  if (m.tachometerName.empty() || m.actuatorName.empty()) {
    PlantSetup(0, 1000, 0.0, 0.0, 5.0, 5.0, 8, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1);
    return;
  }
  PlantSetup(1, m.simulationPeriod, m.minPower, m.minSpeed, m.maxPower, m.maxSpeed, m.dacBits, m.a,
             m.b, m.c, m.d, m.e, m.actuatorAddress, m.tachometerAddress, m.tachometerMask);
}

}  // namespace

void ApplyIrPatternOutputs(const IrRemoteSlot& ir) {
  const std::string& first = ir.expandedPatterns[0];
  PatternSetup(ir.primary.name.empty() ? 0 : 1, ir.primary.address, ir.primary.mask,
               ir.primaryDirection.address, ir.primaryDirection.mask,
               ir.secondary.name.empty() ? 0 : 1, ir.secondary.address, ir.secondary.mask,
               ir.secondaryDirection.address, ir.secondaryDirection.mask,
               first.empty() ? '0' : first[0]);
}

namespace {
IODocCommandSet g_desktopCommands = nullptr;
}  // namespace

void SetIODocDesktopCommands(IODocCommandSet add) { g_desktopCommands = add; }

CIODoc::CIODoc() {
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

CIODoc::~CIODoc() { UnregisterIODoc(this); }

void CIODoc::StartDevices() {
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
  for (std::uint32_t key = 0; key < kKeyCount; ++key) SetKeypadKeyState(key, 0);
  SetBounceTime(0);
  PatternOutputsOff('0');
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
  RegisterIODoc(this);
  SetModifiedFlag(true);
  return true;
}

bool CIODoc::OnOpenDocument(const std::string& path) {
  if (RefuseAsSecond()) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    platform::ShowMessageBox("Cannot open the I/O device file " + path + ".",
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  // Read and checked completely first: a damaged file must change nothing.
  IoFileProblem problem;
  const std::optional<IoFileContents> file = DecodeIoFile(bytes, &problem);
  if (!file) {
    std::string text = "The I/O device file " + path + " was not opened: " + problem.reason;
    if (problem.damaged) text += " (at byte " + std::to_string(problem.offset) + ")";
    platform::ShowMessageBox(text + ".", platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  if (!FileDocument::OnOpenDocument(path)) return false;
  StartDevices();
  ApplyFile(*file);
  SetModifiedFlag(false);
  RegisterIODoc(this);
  OpenCompanionFiles(path);
  return true;
}

bool CIODoc::OnSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = Serialize();
  // Written beside the old file and then put in its place, so a failed write loses nothing.
  std::string error;
  if (!platform::WriteFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
          &error)) {
    platform::ShowMessageBox("Cannot save the I/O device file " + path + ".\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void CIODoc::OnCloseDocument() {
  UnregisterIODoc(this);
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
  SetTerminalBaud(0);
  SetSciReceiverControl(0, 0, 0);
  SetSciTransmitterControl(0, 0, 0);
  ResetAtd();
  AnalogSourceOff();
}

std::vector<std::uint8_t> CIODoc::Serialize() {
  Devices.crt.displayMode = GetTerminalMode();
  std::array<std::uint32_t, kKeyCount> keyStates{};
  for (std::uint32_t key = 0; key < kKeyCount; ++key) keyStates[key] = GetKeypadKeyState(key);
  return EncodeIoFile(Devices, keyStates, GetBounceTime());
}

void CIODoc::ApplyFile(const IoFileContents& file) {
  Devices = file.devices;
  Devices.viewWidth = kDefaultViewExtent;
  Devices.viewHeight = kDefaultViewExtent;
  ApplyTerminal(Devices.crt);
  ApplyAnalogSource(Devices.analog);
  for (std::uint32_t key = 0; key < kKeyCount; ++key) SetKeypadKeyState(key, file.keyStates[key]);
  SetBounceTime(file.bounceTime);
  ApplyPattern(Devices.ir, file.version);
  SetTerminalMode(Devices.crt.displayMode);
  ApplyPlant(Devices.motor);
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
  Devices.viewColors = Devices.viewColors[0] != 0 ? kDarkScheme : kLightScheme;
  UpdateAllViews(nullptr);
}

std::string CIODoc::BlackBackgroundMenuText() const {
  return Devices.viewColors[0] == 0 ? "White &Background" : "Black &Background";
}

void CIODoc::OpenCompanionFiles(const std::string& path) { OpenCompanionDocuments(path); }

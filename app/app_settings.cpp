// CMurgoApp: the profile settings and the selection of the simulated microcomputer.
#include <algorithm>
#include <cctype>

#include "app/derivative_setup.h"
#include "app/main_frame.h"
#include "app/microcomputers.h"
#include "app/murgo_app.h"
#include "app/register_sets.h"
#include "app/select_micro_dlg.h"
#include "app/uc_doc.h"
#include "engine/derivative_record.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/editor_colors.h"
#include "platform/document.h"
#include "platform/letter_case.h"
#include "platform/serial_port.h"

namespace {

constexpr const char* kGeneral = kGeneralInformationSection;
constexpr const char* kMicrocomputer = kMicrocomputerSection;
constexpr const char* kOpenS19 = kOpenS19ModeSection;

}  // namespace

void CMurgoApp::LoadSettings() {
  // SelectMicrocomputer replaces an unknown code, so a stale profile entry still ends in a part
  // that exists.
  SelectMicrocomputer(static_cast<std::uint32_t>(profile_.GetProfileInt(
      kMicrocomputer, kDefaultMicrocomputerTypeKey, static_cast<int>(kDefaultMicrocomputerType))));
  // The default 8 applies to a missing key; a stored -3 becomes 0, and a number above kMaxMruFiles
  // becomes kMaxMruFiles.
  MruFileCount =
      std::clamp(profile_.GetProfileInt(kGeneral, "Number of files in MRU", 8), 0, kMaxMruFiles);
  // A missing key keeps what an empty profile gives.
  ApplyProfileDefaults();
  // The value in force is itself the fallback here, so the defaults have to be applied before this
  // read.
  SetAutoColorMode(static_cast<std::uint32_t>(profile_.GetProfileInt(
      kGeneral, kAutomaticColoringKey, static_cast<int>(GetAutoColorMode()))));
  board_->SetComPort(static_cast<std::uint32_t>(profile_.GetProfileInt(kGeneral, "COM port", 1)));
  // The device behind each COM number; read only, so the written profile keeps its own keys.
  for (unsigned number = 1; number <= 9; ++number) {
    // An empty path means that the key is absent or blank, and the port is then left as it was.
    const std::string key = "COM" + std::to_string(number);
    const std::string path = profile_.GetProfileString(platform::kSerialPortsSection, key, "");
    if (!path.empty()) platform::SetSerialPortPath(number, path);
  }
  MirrorToAsm = profile_.GetProfileInt(kGeneral, "Automatic saving of ASM text file", 0);
  MaximizeWindow = profile_.GetProfileInt(kGeneral, "Maximize Window", 1);
  EditorOnly = profile_.GetProfileInt(kGeneral, "Editor-Only Mode", 0);

  ReadEditorColors(profile_);

  // The same table drives loading and saving. Each entry's current value serves as its own
  // default.
  for (const ImportSetting& key : ImportSettings()) {
    if (key.IsText()) {
      std::string value = profile_.GetProfileString(kOpenS19, key.key, key.getText());
      key.setText(key.upperCase ? platform::UpperCase(value) : value);
    } else {
      // The clamp runs on the signed value before the cast, as -1 would otherwise turn into
      // 4294967295. With highest at 255, a stored 300 becomes 255.
      key.setNumber(static_cast<std::uint32_t>(
          std::clamp(profile_.GetProfileInt(kOpenS19, key.key, static_cast<int>(key.getNumber())),
                     0, static_cast<int>(key.highest))));
    }
  }
}

// Writes the keys that LoadSettings reads, except the serial paths, plus the version number, which
// LoadSettings does not read.
void CMurgoApp::SaveSettings() {
  auto writeInt = [this](const char* section, const char* key, std::uint32_t value) {
    profile_.WriteProfileInt(section, key, static_cast<int>(value));
  };
  writeInt(kMicrocomputer, kDefaultMicrocomputerTypeKey, GetMicrocomputer());
  writeInt(kGeneral, "Murgo Version", GetVersionNumber());
  writeInt(kGeneral, "Number of files in MRU", static_cast<std::uint32_t>(MruFileCount));
  writeInt(kGeneral, kAutomaticColoringKey, GetAutoColorMode());
  writeInt(kGeneral, "COM port", board_->GetComPort());
  writeInt(kGeneral, "Automatic saving of ASM text file", static_cast<std::uint32_t>(MirrorToAsm));
  writeInt(kGeneral, "Editor-Only Mode", static_cast<std::uint32_t>(EditorOnly));
  writeInt(kGeneral, "Maximize Window", static_cast<std::uint32_t>(MaximizeWindow));

  WriteEditorColors(profile_);

  for (const ImportSetting& key : ImportSettings()) {
    if (key.IsText()) {
      profile_.WriteProfileString(kOpenS19, key.key, key.getText());
    } else {
      writeInt(kOpenS19, key.key, key.getNumber());
    }
  }
}

// The setup runs last, on the code left after the fallback, so it never sees an unknown one. The
// ready flag is cleared even if the part did not change.
void CMurgoApp::SelectMicrocomputer(std::uint32_t code) {
  SetMicrocomputer(code);
  // Real 9S12 mode exists only for the parts that the board can run.
  if (!RunsOnRealBoard(code)) SetReal9S12Mode(0);
  // A code that no part has (an old profile's, say) selects the MC68HC812A4.
  const std::uint32_t selected = FindMicrocomputer(code) ? code : kFallbackMicrocomputer;
  if (selected != code) SetMicrocomputer(selected);
  RunDerivativeSetup(selected);
  ClearProgramReady();
}

void CMurgoApp::OnProcessor() {
  CSelectMicroDlg dialog(GetMicrocomputer(), GetBaseCycleTime(), mainFrame_);
  // Cancel returns before anything is changed.
  if (dialog.exec() != QDialog::Accepted) return;
  ApplyProcessorChoice(dialog.Code(), dialog.EPeriodNs());
}

void CMurgoApp::ApplyProcessorChoice(std::uint32_t code, std::uint32_t ePeriodNs) {
  // Both old values are read before SelectMicrocomputer replaces the selection: the family is
  // needed to convert the View Box, the code to tell a real change from the same choice.
  const std::uint32_t before = GetMicrocomputer();
  const std::uint32_t familyBefore = GetCpuFamily();
  SelectMicrocomputer(code);
  if (platform::Document* uc = GetUCDoc()) uc->SetModifiedFlag(true);
  // Register entries of the View Box that the new family lacks would read "not defined".
  if (auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc()))
    FollowFamilyChange(uc->ViewBox, familyBefore, GetCpuFamily());
  SetBaseCycleTime(ePeriodNs);
  // Choosing the same part again with another clock period does not halt the simulation.
  if (code != before) {
    ClearProgramReady();
    HaltSimulation();
  }
  // The views are refreshed last, when part, View Box and cycle time are in place.
  if (platform::Document* stack = GetStackDoc()) stack->UpdateAllViews(nullptr);
  if (platform::Document* uc = GetUCDoc()) uc->UpdateAllViews(nullptr);
}

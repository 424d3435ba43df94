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

constexpr const char* kGeneral = "General Information";
constexpr const char* kMicrocomputer = "Microcomputer";
constexpr const char* kOpenS19 = "Open S19 Mode";

// The "Open S19 Mode" keys in the order in which they are read and written.
struct OpenS19Key {
  const char* key;
  bool isText;
  bool upperCase;  // the extensions are kept in capitals
  int highest;     // numbers from the profile are held to 0..highest, the dialog's range
  void (*setNumber)(std::uint32_t);
  std::uint32_t (*getNumber)();
  void (*setText)(const std::string&);
  std::string (*getText)();
};

constexpr int kColumn = static_cast<int>(kMaxImportColumn);

constexpr OpenS19Key kOpenS19Keys[] = {
    {"Listing File Extension", true, true, 0, nullptr, nullptr, SetListingExtension,
     GetListingExtension},
    {"Listing File Contains Absolute Addresses", false, false, 1, SetListingAbsoluteAddresses,
     GetListingAbsoluteAddresses, nullptr, nullptr},
    {"Column containing the address in the Listing File", false, false, kColumn,
     SetListingAddressColumn, GetListingAddressColumn, nullptr, nullptr},
    {"Column containing the label in the Listing File", false, false, kColumn,
     SetListingLabelColumn, GetListingLabelColumn, nullptr, nullptr},
    {"Column containing the address in the Assembly Listing File", false, false, kColumn,
     SetAsmListingAddressColumn, GetAsmListingAddressColumn, nullptr, nullptr},
    {"Column containing the label in the Assembly Listing File", false, false, kColumn,
     SetAsmListingLabelColumn, GetAsmListingLabelColumn, nullptr, nullptr},
    {"Map File Extension", true, true, 0, nullptr, nullptr, SetMapExtension, GetMapExtension},
    {"Column containing the address in the Map File", false, false, kColumn, SetMapAddressColumn,
     GetMapAddressColumn, nullptr, nullptr},
    {"Column containing the symbol in the Map File", false, false, kColumn, SetMapSymbolColumn,
     GetMapSymbolColumn, nullptr, nullptr},
    {"Primary string right before symbols in the Map File", true, false, 0, nullptr, nullptr,
     SetMapPrimarySearchString, GetMapPrimarySearchString},
    {"Secondary string right before symbols in the Map File", true, false, 0, nullptr, nullptr,
     SetMapSecondarySearchString, GetMapSecondarySearchString},
};

}  // namespace

void CMurgoApp::LoadSettings() {
  SelectMicrocomputer(static_cast<std::uint32_t>(
      profile_.GetProfileInt(kMicrocomputer, "Default Microcomputer Type", 812)));
  MruFileCount =
      std::clamp(profile_.GetProfileInt(kGeneral, "Number of files in MRU", 8), 0, kMaxMruFiles);
  // A missing key keeps what an empty profile gives.
  ApplyProfileDefaults();
  SetAutoColorMode(static_cast<std::uint32_t>(profile_.GetProfileInt(
      kGeneral, kAutomaticColoringKey, static_cast<int>(GetAutoColorMode()))));
  board_->SetComPort(static_cast<std::uint32_t>(profile_.GetProfileInt(kGeneral, "COM port", 1)));
  // The device behind each COM number; read only, so the written profile keeps its own keys.
  for (unsigned number = 1; number <= 9; ++number) {
    const std::string key = "COM" + std::to_string(number);
    const std::string path = profile_.GetProfileString(platform::kSerialPortsSection, key, "");
    if (!path.empty()) platform::SetSerialPortPath(number, path);
  }
  MirrorToAsm = profile_.GetProfileInt(kGeneral, "Automatic saving of ASM text file", 0);
  MaximizeWindow = profile_.GetProfileInt(kGeneral, "Maximize Window", 1);
  EditorOnly = profile_.GetProfileInt(kGeneral, "Editor-Only Mode", 0);

  ReadEditorColors(profile_);

  for (const OpenS19Key& key : kOpenS19Keys) {
    if (key.isText) {
      std::string value = profile_.GetProfileString(kOpenS19, key.key, key.getText());
      key.setText(key.upperCase ? platform::UpperCase(value) : value);
    } else {
      key.setNumber(static_cast<std::uint32_t>(std::clamp(
          profile_.GetProfileInt(kOpenS19, key.key, static_cast<int>(key.getNumber())), 0,
          key.highest)));
    }
  }
}

void CMurgoApp::SaveSettings() {
  auto writeInt = [this](const char* section, const char* key, std::uint32_t value) {
    profile_.WriteProfileInt(section, key, static_cast<int>(value));
  };
  writeInt(kMicrocomputer, "Default Microcomputer Type", GetMicrocomputer());
  writeInt(kGeneral, "Murgo Version", GetVersionNumber());
  writeInt(kGeneral, "Number of files in MRU", static_cast<std::uint32_t>(MruFileCount));
  writeInt(kGeneral, "Automatic Coloring", GetAutoColorMode());
  writeInt(kGeneral, "COM port", board_->GetComPort());
  writeInt(kGeneral, "Automatic saving of ASM text file", static_cast<std::uint32_t>(MirrorToAsm));
  writeInt(kGeneral, "Editor-Only Mode", static_cast<std::uint32_t>(EditorOnly));
  writeInt(kGeneral, "Maximize Window", static_cast<std::uint32_t>(MaximizeWindow));

  WriteEditorColors(profile_);

  for (const OpenS19Key& key : kOpenS19Keys) {
    if (key.isText) {
      profile_.WriteProfileString(kOpenS19, key.key, key.getText());
    } else {
      writeInt(kOpenS19, key.key, key.getNumber());
    }
  }
}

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
  if (dialog.exec() != QDialog::Accepted) return;
  ApplyProcessorChoice(dialog.Code(), dialog.EPeriodNs());
}

void CMurgoApp::ApplyProcessorChoice(std::uint32_t code, std::uint32_t ePeriodNs) {
  const std::uint32_t before = GetMicrocomputer();
  const std::uint32_t familyBefore = GetCpuFamily();
  SelectMicrocomputer(code);
  if (platform::Document* uc = GetUCDoc()) uc->SetModifiedFlag(true);
  // Register entries of the View Box that the new family lacks would read "not defined".
  if (auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc()))
    FollowFamilyChange(uc->ViewBox, familyBefore, GetCpuFamily());
  SetBaseCycleTime(ePeriodNs);
  if (code != before) {
    ClearProgramReady();
    HaltSimulation();
  }
  if (platform::Document* stack = GetStackDoc()) stack->UpdateAllViews(nullptr);
  if (platform::Document* uc = GetUCDoc()) uc->UpdateAllViews(nullptr);
}

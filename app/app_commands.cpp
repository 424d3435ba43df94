// CMurgoApp: the application's commands and their update handlers.
#include "app/about_dlg.h"
#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/murgo_app.h"
#include "app/print_support.h"
#include "app/uc_form_view.h"
#include "engine/derivative_record.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/help_topics.h"
#include "platform/widgets/mdi_doc_manager.h"
#include "platform/widgets/toggle_switch_widget.h"

namespace {

using platform::CommandUpdate;

// A help item: opens its topic when it has one and is enabled.
void OpenHelpItem(const HelpItem& item) {
  // Both tests matter: topic is optional, and dereferencing it when empty is undefined.
  if (item.enabled && item.topic) platform::ShowHelpTopic(*item.topic);
}

void UpdateHelpItem(CommandUpdate& update, const HelpItem& item) {
  update.Enable(item.enabled);
  // A null text leaves the menu wording as it was.
  if (item.text) update.SetText(item.text);
}

// The Help item of the selected microcomputer: memory map, I/O map or interrupt vectors.
HelpItem MapItem(HelpItem HelpMapRow::*which) {
  // The member pointer picks one column of the row, so three menu items share this lookup. A
  // microcomputer without a row gets a disabled item with no topic.
  const HelpMapRow* row = FindHelpMapRow(GetMicrocomputer());
  return row ? row->*which : HelpItem{std::nullopt, nullptr, false};
}

bool CanRunOnBoard() { return RunsOnRealBoard(GetMicrocomputer()); }

}  // namespace

// A row ties a command id to its action and, for some, to an update function that works out the
// item's state and wording from the current settings. Many of the lambdas capture this, so the
// application object must outlive the rows.
void CMurgoApp::AddCommands() {
  AddCommand(cmd::kFileNew, [this](unsigned) { DocManager()->OnFileNew(); });
  AddCommand(cmd::kFileOpen, [this](unsigned) { DocManager()->OnFileOpen(); });
  AddCommandRange(
      cmd::kFileMruFirst, cmd::kFileMruLast,
      [this](unsigned id) {
        // The id's distance from the first one is the list index: kFileMruFirst + 2 means
        // recentFiles_[2]. The range can be longer than the list, hence the bound check.
        const std::size_t index = id - cmd::kFileMruFirst;
        if (index >= recentFiles_.size()) return;
        // The path is copied because std::erase compares entries with it while moving them; a
        // reference into the list could change on the way. A file that fails to open leaves the
        // list.
        const std::string path = recentFiles_[index];
        if (!DocManager()->OpenDocumentFile(path)) std::erase(recentFiles_, path);
      },
      [this](CommandUpdate& u) { u.Enable(u.Id() - cmd::kFileMruFirst < recentFiles_.size()); });
  AddCommand(cmd::kAppExit, [this](unsigned) {
    if (mainFrame_) mainFrame_->close();
  });
  AddCommand(cmd::kAppAbout, [this](unsigned) { OnAppAbout(); });
  AddCommand(cmd::kFilePrintSetup, [this](unsigned) {
    if (PrintSetup(mainFrame_)) NotifyPrinterChanged(false);
  });

  AddCommand(cmd::kGettingStarted, [](unsigned) { platform::ShowHelpTopic(kTopicGettingStarted); });
  AddCommand(
      cmd::kHelpOpcodes, [](unsigned) { OpenHelpItem(OpcodesHelpItem(GetCpuFamily())); },
      [](CommandUpdate& u) { UpdateHelpItem(u, OpcodesHelpItem(GetCpuFamily())); });
  AddCommand(cmd::kHelpPseudoOps, [](unsigned) { platform::ShowHelpTopic(kTopicPseudoOps); });
  AddCommand(
      cmd::kHelpMemoryMap, [](unsigned) { OpenHelpItem(MapItem(&HelpMapRow::memoryMap)); },
      [](CommandUpdate& u) { UpdateHelpItem(u, MapItem(&HelpMapRow::memoryMap)); });
  AddCommand(
      cmd::kHelpIoMap, [](unsigned) { OpenHelpItem(MapItem(&HelpMapRow::ioMap)); },
      [](CommandUpdate& u) { UpdateHelpItem(u, MapItem(&HelpMapRow::ioMap)); });
  AddCommand(
      cmd::kHelpInterruptVectors,
      [](unsigned) { OpenHelpItem(MapItem(&HelpMapRow::interruptVectors)); },
      [](CommandUpdate& u) { UpdateHelpItem(u, MapItem(&HelpMapRow::interruptVectors)); });

  AddCommand(cmd::kProcessor, [this](unsigned) { OnProcessor(); });
  AddCommand(
      cmd::kEditorOnly, [this](unsigned) { OnEditorOnly(); },
      [this](CommandUpdate& u) {
        u.Enable();
        // The wording names what a click will do, not the mode now in force.
        u.SetText(EditorOnly ? "Switch to Full Simulation" : "Switch to &Edit Only Mode");
      });
  AddCommand(
      cmd::kMirrorToAsm, [this](unsigned) { OnMirrorToAsm(); },
      [this](CommandUpdate& u) {
        u.Enable();
        u.SetCheck(MirrorToAsm != 0);
      });
  AddCommand(
      cmd::kReal9S12, [this](unsigned) { OnReal9S12(); },
      [](CommandUpdate& u) {
        // Real mode is tested first, so the item then offers the way back; otherwise the part
        // decides whether the switch is offered at all.
        if (IsReal9S12Mode()) {
          u.Enable();
          u.SetText("S&witch to Simulation mode");
        } else if (CanRunOnBoard()) {
          u.Enable();
          u.SetText("Switch to Real &9S12 mode");
        } else {
          u.Enable(false);
          u.SetText("Can't run on real uC");
        }
      });
  AddCommand(
      cmd::kConnect, [this](unsigned) { OnConnect(); },
      [this](CommandUpdate& u) {
        if (IsReal9S12Mode()) {
          u.Enable();
          u.SetText(Board().IsBoardConnected() ? "Disco&nnect\tAlt+6" : "Co&nnect\tAlt+6");
        } else {
          u.Enable(false);
          u.SetText("Can't connect");
        }
      });
}

void CMurgoApp::OnAppAbout() {
  CAboutDlg dialog(mainFrame_);
  dialog.exec();
}

// The flag is flipped first and the windows follow it: listing and log close in edit-only mode and
// are opened on return if absent. The log file is reset only when a new log window is due.
void CMurgoApp::OnEditorOnly() {
  EditorOnly = !EditorOnly;
  if (EditorOnly) {
    if (platform::Document* listing = GetListingDoc()) CloseOutputDocument(listing);
    if (platform::Document* log = GetLogDoc()) CloseOutputDocument(log);
    return;
  }
  if (!GetListingDoc()) OpenListingWindow();
  if (!GetLogDoc()) {
    ResetLogFile();
    OpenLogWindow();
  }
}

void CMurgoApp::OnMirrorToAsm() { MirrorToAsm = !MirrorToAsm; }

void CMurgoApp::OnReal9S12() {
  if (!CanRunOnBoard()) return;
  ClearProgramReady();
  if (platform::Document* uc = GetUCDoc()) uc->SetModifiedFlag(true);
  if (IsReal9S12Mode()) {
    Board().DisconnectBoard();
    LogText("Disconnected from the 9S12\n");
    LogText("Now in simulation mode\n");
    SetReal9S12Mode(0);
  } else {
    LogText("Now in real 9S12 mode\n");
    SetReal9S12Mode(1);
    // OnConnect is a toggle, so an existing link is dropped first; otherwise the call would
    // disconnect. If connecting fails, real mode stays on and the Connect command can try again.
    Board().DisconnectBoard();
    OnConnect();
  }
  // The form's switch is set from the final mode, so it agrees also when the command came from the
  // menu.
  if (platform::Document* uc = GetUCDoc())
    if (auto* form = dynamic_cast<CUCView*>(uc->GetFirstView()))
      form->ModeSwitch()->SetValue(IsReal9S12Mode() != 0);
}

// One call does one half of the toggle, chosen by the link state at entry. The mode itself is not
// touched here.
void CMurgoApp::OnConnect() {
  if (Board().IsBoardConnected()) {
    if (Board().DisconnectBoard()) {
      LogText("Disconnected from the 9S12\n");
    } else {
      LogError("Failed to disconnect from the 9S12\n");
    }
    return;
  }
  if (Board().ConnectBoard()) {
    LogText("Connected to the 9S12\n");
  } else {
    LogError("Failed to connect to the 9S12\n");
  }
}

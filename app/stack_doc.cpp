#include "app/stack_doc.h"

#include "app/sim_command_forwarding.h"
#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "output/document_registry.h"
#include "platform/atomic_file.h"
#include "platform/companion_file.h"
#include "platform/message_box.h"

CStackDoc::CStackDoc() {
  AddSimCommandForwarding(*this, {.instructionView = false, .cursorCommandsAllowed = {}});
}

CStackDoc::~CStackDoc() { UnregisterStackDoc(this); }

bool CStackDoc::AcceptAsTheOnlyOne() {
  if (GetStackDoc() && GetStackDoc() != this) {
    platform::ShowMessageBox(kOnlyOneStackWindow);
    return false;
  }
  return true;
}

bool CStackDoc::OnNewDocument() {
  if (!AcceptAsTheOnlyOne() || !FileDocument::OnNewDocument()) return false;
  RegisterStackDoc(this);
  return true;
}

bool CStackDoc::OnOpenDocument(const std::string& path) {
  if (!AcceptAsTheOnlyOne() || !FileDocument::OnOpenDocument(path)) return false;
  RegisterStackDoc(this);
  OpenCompanionFiles(path);
  return true;
}

bool CStackDoc::OnSaveDocument(const std::string& path) {
  // The file is empty: it only says that the project has a stack window.
  std::string error;
  if (!platform::WriteFileAtomically(path, "", &error)) {
    platform::ShowMessageBox("Cannot save the stack file " + path + ".\n" + error,
                             platform::kMbOk | platform::kMbIconExclamation);
    return false;
  }
  return FileDocument::OnSaveDocument(path);
}

void CStackDoc::OnCloseDocument() { UnregisterStackDoc(this); }

void CStackDoc::OpenCompanionFiles(const std::string& path) {
  platform::DocumentHost* host = platform::GetDocumentHost();
  const std::size_t dot = path.find_last_of('.');
  if (!host || dot == std::string::npos || path.find('/', dot) != std::string::npos) return;
  const std::string base = path.substr(0, dot + 1);
  auto open = [&](const char* extension) {
    const std::string member = platform::FindCompanionFile(base, extension);
    if (!member.empty()) host->OpenDocumentFile(member);
  };
  if (!IsSourceOpen(base)) open("RTF");
  if (!GetUCDoc()) open("UC");
  if (!GetIODoc()) open("IO");
  if (IsPlotRegistryEmpty()) open("PLT");
  if (IsScopeRegistryEmpty()) open("SCP");
}

std::unique_ptr<platform::FileDocument> NewStackDoc() { return std::make_unique<CStackDoc>(); }

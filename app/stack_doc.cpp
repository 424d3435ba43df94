/*
 * Manages the stack window's document and sees that only one is registered at a time. New and Open
 * first check for another one, then let the base class work, and register only on success, so a
 * failed open leaves no entry behind. Both closing and destruction unregister it.
 */
#include "app/stack_doc.h"

#include "app/sim_command_forwarding.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "output/companion_documents.h"
#include "output/document_registry.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/save_file.h"

CStackDoc::CStackDoc() {
  AddSimCommandForwarding(*this, {.instructionView = false, .cursorCommandsAllowed = {}});
}

CStackDoc::~CStackDoc() { UnregisterStackDoc(this); }

// Being registered already is no obstacle: the same document may be opened again.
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
  // Companions are opened after registration, when this document can already be found through
  // GetStackDoc.
  OpenCompanionFiles(path);
  return true;
}

bool CStackDoc::OnSaveDocument(const std::string& path) {
  // The file is empty: it only says that the project has a stack window.
  if (!platform::SaveFileOrSay(*this, path, "", "stack")) return false;
  return FileDocument::OnSaveDocument(path);
}

void CStackDoc::OnCloseDocument() { UnregisterStackDoc(this); }

void CStackDoc::OpenCompanionFiles(const std::string& path) {
  OpenCompanionsOfPath(path, kCompanionsOfStack);
}

std::unique_ptr<platform::FileDocument> NewStackDoc() { return std::make_unique<CStackDoc>(); }

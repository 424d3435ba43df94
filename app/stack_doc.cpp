#include "app/stack_doc.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "app/sim_command_forwarding.h"
#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "platform/message_box.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Readable(const std::filesystem::path& path) {
  std::ifstream probe(path, std::ios::binary);
  return static_cast<bool>(probe);
}

// The member of the project set with that extension, whatever the letter case of the
// extension; empty when there is none that can be read.
std::string FindProjectFile(const std::string& base, const std::string& extension) {
  namespace fs = std::filesystem;
  for (const std::string& candidate : {base + extension, base + Lower(extension)})
    if (Readable(candidate)) return candidate;
  const fs::path basePath(base);
  const fs::path dir = basePath.has_parent_path() ? basePath.parent_path() : fs::path(".");
  const std::string stem = basePath.filename().string();
  const std::string wanted = Lower(stem + extension);
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == wanted.size() && name.compare(0, stem.size(), stem) == 0 &&
        Lower(name) == wanted && Readable(entry.path()))
      return entry.path().string();
  }
  return {};
}

}  // namespace

CStackDoc::CStackDoc() { AddSimCommandForwarding(*this, {.instructionView = false}); }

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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    platform::ShowMessageBox("Cannot save the stack file " + path + ".",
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
    const std::string member = FindProjectFile(base, extension);
    if (!member.empty()) host->OpenDocumentFile(member);
  };
  if (!IsSourceOpen(base)) open("RTF");
  if (!GetUCDoc()) open("UC");
  if (!GetIODoc()) open("IO");
  if (IsPlotRegistryEmpty()) open("PLT");
  if (IsScopeRegistryEmpty()) open("SCP");
}

std::unique_ptr<platform::FileDocument> NewStackDoc() { return std::make_unique<CStackDoc>(); }

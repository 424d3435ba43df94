#include "iodevices/io_companions.h"

#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "output/document_registry.h"
#include "platform/companion_file.h"
#include "platform/file_document.h"

void OpenCompanionDocuments(const std::string& path) {
  platform::DocumentHost* host = platform::GetDocumentHost();
  const std::size_t dot = path.find_last_of('.');
  if (!host || dot == std::string::npos || path.find('/', dot) != std::string::npos) return;
  // Paths keep their letter case here; only the extensions are matched without it.
  const std::string base = path.substr(0, dot + 1);
  auto open = [&](const char* extension) {
    const std::string companion = platform::FindCompanionFile(base, extension);
    if (!companion.empty()) host->OpenDocumentFile(companion);
  };
  if (!IsSourceOpen(base)) open("RTF");
  if (!IsSourceOpen(base)) open("C");
  if (!GetUCDoc()) open("UC");
  if (!GetIODoc()) open("IO");
  if (!GetStackDoc()) open("STK");
  if (IsPlotRegistryEmpty()) open("PLT");
  if (IsScopeRegistryEmpty()) open("SCP");
}

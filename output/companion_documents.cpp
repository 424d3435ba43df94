/*
 * Opens the files that belong with a document just opened, found by swapping the extension on a
 * shared base path. For each kind in the caller's list it asks whether one is already open, looks
 * for the file and hands it to the document host.
 */
#include "output/companion_documents.h"

#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "output/document_registry.h"
#include "platform/companion_file.h"
#include "platform/file_document.h"

namespace {

// Sources are checked by base, so sources of different bases can be open together. For the other
// kinds any open document counts, whatever its base.
bool Wanted(CompanionKind kind, const std::string& base) {
  switch (kind) {
    case CompanionKind::kSource:
    case CompanionKind::kCSource:
      return !IsSourceOpen(base);
    case CompanionKind::kMicrocomputer:
      return GetUCDoc() == nullptr;
    case CompanionKind::kIoDevices:
      return GetIODoc() == nullptr;
    case CompanionKind::kStack:
      return GetStackDoc() == nullptr;
    case CompanionKind::kPlot:
      return IsPlotRegistryEmpty();
    case CompanionKind::kScope:
      return IsScopeRegistryEmpty();
  }
  return false;
}

}  // namespace

const char* CompanionExtension(CompanionKind kind) {
  switch (kind) {
    case CompanionKind::kSource:
      return "RTF";
    case CompanionKind::kCSource:
      return "C";
    case CompanionKind::kMicrocomputer:
      return "UC";
    case CompanionKind::kIoDevices:
      return "IO";
    case CompanionKind::kStack:
      return "STK";
    case CompanionKind::kPlot:
      return "PLT";
    case CompanionKind::kScope:
      return "SCP";
  }
  return "";
}

// "dir/lab1.asm" gives "dir/lab1.". "a.b/lab1" gives an empty string, because a '/' follows the
// last dot and that dot belongs to a directory.
std::string CompanionBase(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  return path.substr(0, dot + 1);
}

void OpenCompanionsOfBase(const std::string& base, std::span<const CompanionKind> kinds) {
  platform::DocumentHost* host = platform::GetDocumentHost();
  if (host == nullptr || base.empty()) return;
  for (const CompanionKind kind : kinds) {
    // The lists name each other, source and I/O for instance, so this test keeps nested openings
    // from opening a kind again.
    if (!Wanted(kind, base)) continue;
    const std::string file = platform::FindCompanionFile(base, CompanionExtension(kind));
    if (!file.empty()) host->OpenDocumentFile(file);
  }
}

void OpenCompanionsOfPath(const std::string& path, std::span<const CompanionKind> kinds) {
  OpenCompanionsOfBase(CompanionBase(path), kinds);
}

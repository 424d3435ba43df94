#include "iodevices/io_companions.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "platform/file_document.h"

namespace {

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Readable(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream probe(path, std::ios::binary);
  return static_cast<bool>(probe);
}

}  // namespace

std::string FindCompanionFile(const std::string& base, const std::string& extension) {
  namespace fs = std::filesystem;
  for (const std::string& candidate : {base + extension, base + LowerCase(extension)})
    if (Readable(candidate)) return candidate;
  const fs::path basePath(base);
  const fs::path dir = basePath.has_parent_path() ? basePath.parent_path() : fs::path(".");
  const std::string stem = basePath.filename().string();
  const std::string wanted = LowerCase(stem + extension);
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == wanted.size() && name.compare(0, stem.size(), stem) == 0 &&
        LowerCase(name) == wanted && Readable(entry.path()))
      return entry.path().string();
  }
  return {};
}

void OpenIoCompanionFiles(const std::string& path) {
  platform::DocumentHost* host = platform::GetDocumentHost();
  const std::size_t dot = path.find_last_of('.');
  if (!host || dot == std::string::npos || path.find('/', dot) != std::string::npos) return;
  // Paths keep their letter case here; only the extensions are matched without it.
  const std::string base = path.substr(0, dot + 1);
  auto open = [&](const char* extension) {
    const std::string companion = FindCompanionFile(base, extension);
    if (!companion.empty()) host->OpenDocumentFile(companion);
  };
  if (!IsSourceOpen(base)) open("RTF");
  if (!IsSourceOpen(base)) open("C");
  if (!GetUCDoc()) open("UC");
  if (!GetStackDoc()) open("STK");
  if (IsPlotRegistryEmpty()) open("PLT");
  if (IsScopeRegistryEmpty()) open("SCP");
}

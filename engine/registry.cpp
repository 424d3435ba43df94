/*
 * Keeps the engine-wide values that tie the machine to its front end, and passes redraw requests
 * to the engine's output. The S19 target and the list of open sources carry rules of their own;
 * the other values are simply stored and returned as copies.
 */
#include "engine/registry.h"

#include <algorithm>

#include "engine/engine_output.h"
#include "engine/engine_state.h"

namespace {

RegistryState& Registry() { return Engine().registry; }

}  // namespace

void RefreshUCDoc() { Output().RefreshView(RefreshedView::kMicrocomputer); }
void RefreshStackDoc() { Output().RefreshView(RefreshedView::kStack); }

void SetReal9S12Mode(std::uint32_t on) { Registry().real9S12Mode = on; }
bool IsReal9S12Mode() { return Registry().real9S12Mode; }

void SetProgramTitle(const std::string& title) { Registry().programTitle = title; }
std::string GetProgramTitle() { return Registry().programTitle; }
void SetVersionNumber(std::uint32_t version) { Registry().versionNumber = version; }
std::uint32_t GetVersionNumber() { return Registry().versionNumber; }

void SetStackFormat(const std::string& format) { Registry().stackFormat = format; }
std::string GetStackFormat() { return Registry().stackFormat; }
void SetMemoryBoxFormat(const std::string& format) { Registry().memoryBoxFormat = format; }
std::string GetMemoryBoxFormat() { return Registry().memoryBoxFormat; }
void SetMemoryBoxBegin(const std::string& begin) { Registry().memoryBoxBegin = begin; }
std::string GetMemoryBoxBegin() { return Registry().memoryBoxBegin; }
void SetMemoryBoxEnd(const std::string& end) { Registry().memoryBoxEnd = end; }
std::string GetMemoryBoxEnd() { return Registry().memoryBoxEnd; }

// Takes over the target whoever held it before; doc is kept as a plain pointer, so its owner must
// release the target before the document goes away.
void SetS19Target(platform::Document* doc, const std::string& basePath) {
  S19Target& target = Registry().s19Target;
  target.owner = doc;
  target.basePath = basePath;
}

void ReleaseS19Target(platform::Document* doc) {
  S19Target& target = Registry().s19Target;
  // If document B has taken the target over from A, a late release by A changes nothing; a null
  // doc releases it for any owner.
  if (doc != nullptr && doc != target.owner) return;
  target.basePath.clear();
  target.owner = nullptr;
  // Only the flag is reset here; no file is closed.
  target.s19FileOpen = 0;
}

platform::Document* GetS19Owner() { return Registry().s19Target.owner; }
std::string GetS19BasePath() { return Registry().s19Target.basePath; }
void SetS19FileOpen(std::uint32_t open) { Registry().s19Target.s19FileOpen = open; }
bool IsS19FileOpen() { return Registry().s19Target.s19FileOpen; }

void InitOpenSourceList() { Registry().openSourceList.clear(); }

bool IsSourceOpen(const std::string& basePath) {
  const auto& list = Registry().openSourceList;
  return std::find(list.begin(), list.end(), basePath) != list.end();
}

// A path is listed at most once and openings are not counted: after two additions, a single
// removal makes the source count as closed.
void AddOpenSource(const std::string& basePath) {
  if (!IsSourceOpen(basePath)) Registry().openSourceList.push_back(basePath);
}

void RemoveOpenSource(const std::string& basePath) {
  auto& list = Registry().openSourceList;
  const auto found = std::find(list.begin(), list.end(), basePath);
  // An unknown path is ignored; erasing at the end iterator would be undefined. One erase is
  // enough because AddOpenSource admits no duplicates.
  if (found != list.end()) list.erase(found);
}

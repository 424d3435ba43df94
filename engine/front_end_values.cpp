/*
 * Stores the values that the front end and the engine share, all in one part of the engine state,
 * and forwards window refreshes to the output. String getters return copies, so a text already
 * fetched does not change with a later set. Switching the board mode also touches the timer, and
 * the S19 target and the list of open sources have rules of their own about who may clear them and
 * about duplicates.
 */
#include "engine/front_end_values.h"

#include <algorithm>

#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/time_base.h"

namespace {

FrontEndValuesState& Values() { return Engine().frontEndValues; }

}  // namespace

void RefreshUCDoc() { Output().RefreshView(RefreshedView::kMicrocomputer); }
void RefreshStackDoc() { Output().RefreshView(RefreshedView::kStack); }

void SetReal9S12Mode(std::uint32_t on) {
  // The board's registers replace the simulated ones: the simulated counter is written first.
  CloseTimerWindow();
  // The window is closed whichever way the mode goes, also when the value does not change.
  Values().real9S12Mode = on;
}
bool IsReal9S12Mode() { return Values().real9S12Mode; }

void SetProgramTitle(const std::string& title) { Values().programTitle = title; }
std::string GetProgramTitle() { return Values().programTitle; }
void SetVersionNumber(std::uint32_t version) { Values().versionNumber = version; }
std::uint32_t GetVersionNumber() { return Values().versionNumber; }

void SetStackFormat(const std::string& format) { Values().stackFormat = format; }
std::string GetStackFormat() { return Values().stackFormat; }
void SetMemoryBoxFormat(const std::string& format) { Values().memoryBoxFormat = format; }
std::string GetMemoryBoxFormat() { return Values().memoryBoxFormat; }
void SetMemoryBoxBegin(const std::string& begin) { Values().memoryBoxBegin = begin; }
std::string GetMemoryBoxBegin() { return Values().memoryBoxBegin; }
void SetMemoryBoxEnd(const std::string& end) { Values().memoryBoxEnd = end; }
std::string GetMemoryBoxEnd() { return Values().memoryBoxEnd; }

// The open flag is left as it was; only SetS19FileOpen and a release change it.
void SetS19Target(platform::Document* doc, const std::string& basePath) {
  S19Target& target = Values().s19Target;
  target.owner = doc;
  target.basePath = basePath;
}

void ReleaseS19Target(platform::Document* doc) {
  S19Target& target = Values().s19Target;
  // A document that is not the owner changes nothing, so closing one source cannot drop the target
  // of another. A null document releases the target whoever owns it.
  if (doc != nullptr && doc != target.owner) return;
  target.basePath.clear();
  target.owner = nullptr;
  target.s19FileOpen = 0;
}

// Null once the target has been released.
platform::Document* GetS19Owner() { return Values().s19Target.owner; }
std::string GetS19BasePath() { return Values().s19Target.basePath; }
void SetS19FileOpen(std::uint32_t open) { Values().s19Target.s19FileOpen = open; }
bool IsS19FileOpen() { return Values().s19Target.s19FileOpen; }

void InitOpenSourceList() { Values().openSourceList.clear(); }

// Paths are compared character by character, so two spellings of the same file count as two
// sources.
bool IsSourceOpen(const std::string& basePath) {
  const auto& list = Values().openSourceList;
  return std::find(list.begin(), list.end(), basePath) != list.end();
}

// Each path is kept once, so adding it twice is undone by a single removal.
void AddOpenSource(const std::string& basePath) {
  if (!IsSourceOpen(basePath)) Values().openSourceList.push_back(basePath);
}

void RemoveOpenSource(const std::string& basePath) {
  auto& list = Values().openSourceList;
  const auto found = std::find(list.begin(), list.end(), basePath);
  // A path that is not in the list is ignored; erasing at end() would be undefined.
  if (found != list.end()) list.erase(found);
}

// The few engine-wide values that tie the machine to the front end: the program's title, the
// real-board mode, the stack window's text settings, the target of the assembly's S19 output and
// the open sources. The single-instance documents themselves are registered above the engine
// (output/document_registry.h).
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Document;
}  // namespace platform

inline constexpr const char* kProgramTitle = "Murgo - Version 1.37 ";
inline constexpr std::uint32_t kVersionNumber = 137;

// Redraw the microcomputer / stack window from the engine's state (the output's refresh hint:
// every view, hint 0); nothing when the document is not open.
void RefreshUCDoc();
void RefreshStackDoc();

void SetReal9S12Mode(std::uint32_t on);
bool IsReal9S12Mode();

void SetProgramTitle(const std::string& title);
std::string GetProgramTitle();
void SetVersionNumber(std::uint32_t version);
std::uint32_t GetVersionNumber();

// Value formats and memory box range of the stack window, as typed.
void SetStackFormat(const std::string& format);
std::string GetStackFormat();
void SetMemoryBoxFormat(const std::string& format);
std::string GetMemoryBoxFormat();
void SetMemoryBoxBegin(const std::string& begin);
std::string GetMemoryBoxBegin();
void SetMemoryBoxEnd(const std::string& end);
std::string GetMemoryBoxEnd();

// Target of the S19 output of the assembly in progress; the owner is only compared, never used. SetS19Target leaves the open flag alone;
// ReleaseS19Target empties the target when doc is null or its owner, else does nothing.
void SetS19Target(platform::Document* doc, const std::string& basePath);
void ReleaseS19Target(platform::Document* doc);
platform::Document* GetS19Owner();
std::string GetS19BasePath();
void SetS19FileOpen(std::uint32_t open);
bool IsS19FileOpen();

// Base paths (up to and including the last '.') of the open sources; compared exactly,
// letter case included.
void InitOpenSourceList();
bool IsSourceOpen(const std::string& basePath);
void AddOpenSource(const std::string& basePath);
void RemoveOpenSource(const std::string& basePath);

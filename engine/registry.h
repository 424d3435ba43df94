// The engine's references to the single-instance documents of the front end and the device
// windows, and the few engine-wide values that tie the machine to them. Documents put themselves
// in when they open and take themselves out when they close; the registry never owns one.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Document;
class View;
}  // namespace platform

inline constexpr const char* kProgramTitle = "Murgo - Version 1.37 ";
inline constexpr std::uint32_t kVersionNumber = 137;

// A document's first view; null for a null document or one without a view.
platform::View* GetFirstView(const platform::Document* doc);

// Register replaces the slot; Unregister empties it when doc is null or is the registered one.
void RegisterUCDoc(platform::Document* doc);
void UnregisterUCDoc(platform::Document* doc);
platform::Document* GetUCDoc();
void RegisterIODoc(platform::Document* doc);
void UnregisterIODoc(platform::Document* doc);
platform::Document* GetIODoc();
void RegisterStackDoc(platform::Document* doc);
void UnregisterStackDoc(platform::Document* doc);
platform::Document* GetStackDoc();

// Redraw the microcomputer / stack window from the engine's state (every view, hint 0); nothing
// when the document is not open.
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

// Target of the S19 output of the assembly in progress. SetS19Target leaves the open flag alone;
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

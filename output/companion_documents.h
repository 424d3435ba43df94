// The other members of a project's file set that opening one member brings along. The members
// share a base path ("dir/lab1.") and differ in their extension; each kind of document opens its
// own list of kinds, in its own order.
#pragma once

#include <span>
#include <string>

enum class CompanionKind {
  kSource,         // RTF, when no source of the base is open
  kCSource,        // C, likewise
  kMicrocomputer,  // UC, when no microcomputer document is open
  kIoDevices,      // IO, when no I/O-device document is open
  kStack,          // STK, when no stack window is open
  kPlot,           // PLT, when no plot is open
  kScope,          // SCP, when no oscilloscope is open
};

// What each kind of document opens after its own file was read.
inline constexpr CompanionKind kCompanionsOfSource[] = {
    CompanionKind::kMicrocomputer, CompanionKind::kIoDevices, CompanionKind::kStack,
    CompanionKind::kPlot, CompanionKind::kScope};
inline constexpr CompanionKind kCompanionsOfIoDevicesAndPlot[] = {
    CompanionKind::kSource,    CompanionKind::kCSource, CompanionKind::kMicrocomputer,
    CompanionKind::kIoDevices, CompanionKind::kStack,   CompanionKind::kPlot,
    CompanionKind::kScope};
inline constexpr CompanionKind kCompanionsOfScope[] = {
    CompanionKind::kSource,    CompanionKind::kCSource, CompanionKind::kMicrocomputer,
    CompanionKind::kIoDevices, CompanionKind::kStack,   CompanionKind::kPlot};
inline constexpr CompanionKind kCompanionsOfStack[] = {
    CompanionKind::kSource, CompanionKind::kMicrocomputer, CompanionKind::kIoDevices,
    CompanionKind::kPlot, CompanionKind::kScope};
// The microcomputer document's, in two parts: between them it opens the stack file or, with a
// stack window open, refreshes that window.
inline constexpr CompanionKind kCompanionsOfMicrocomputerFirst[] = {
    CompanionKind::kSource, CompanionKind::kCSource, CompanionKind::kIoDevices};
inline constexpr CompanionKind kCompanionsOfMicrocomputerLast[] = {CompanionKind::kPlot,
                                                                   CompanionKind::kScope};

// The extension of a kind ("RTF", "C", "UC", "IO", "STK", "PLT", "SCP").
const char* CompanionExtension(CompanionKind kind);

// The base of a path: up to and including its last '.', letter case kept; empty when the file
// name has no '.'.
std::string CompanionBase(const std::string& path);

// Opens, through the document host, each kind's file of base ("dir/lab1.") in the order given
// when it exists and no document of its kind is open. Whether one is open is asked just before
// each file, as every document opened opens its own companions. A file that cannot be read is
// skipped without a word; no host or an empty base opens nothing.
void OpenCompanionsOfBase(const std::string& base, std::span<const CompanionKind> kinds);
// The same for the base of path.
void OpenCompanionsOfPath(const std::string& path, std::span<const CompanionKind> kinds);

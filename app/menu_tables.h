// The program's menus (resources 128 to 136), main toolbar, shortcut keys and command
// prompts.
#pragma once

#include <map>
#include <span>
#include <string>

#include "platform/widgets/command_tables.h"

inline constexpr unsigned kIdrMainFrame = 128;          // frame without documents; toolbar; keys
inline constexpr unsigned kIdrProgramType = 129;        // program window
inline constexpr unsigned kIdrMicrocomputerType = 130;  // microcomputer window
inline constexpr unsigned kIdrIoWindowType = 131;
inline constexpr unsigned kIdrPlotWindowType = 132;
inline constexpr unsigned kIdrStackWindowType = 133;
inline constexpr unsigned kIdrScopeWindowType = 135;
inline constexpr unsigned kIdrEditorOnlyType = 136;

// The menus of a resource id (0 is the frame without documents); empty for an id that has none,
// which is a fault of the tables.
std::span<const platform::MenuSpec> MenuTable(unsigned resourceId);
std::span<const platform::ToolbarButtonSpec> MainToolbarTable();
std::span<const platform::AcceleratorKey> AcceleratorTable();
// Status prompt and tool tip of each command: "prompt\ntip".
const std::map<unsigned, std::string>& CommandPrompts();

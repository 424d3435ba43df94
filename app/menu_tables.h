// The program's menus (resources 128, 129, 130, 135, 136), main toolbar, shortcut keys and command
// prompts.
#pragma once

#include <map>
#include <span>
#include <string>

#include "platform/widgets/command_tables.h"

inline constexpr unsigned kIdrMainFrame = 128;          // frame without documents; toolbar; keys
inline constexpr unsigned kIdrProgramType = 129;        // program window
inline constexpr unsigned kIdrMicrocomputerType = 130;  // microcomputer window
inline constexpr unsigned kIdrOscilloscopeType = 135;
inline constexpr unsigned kIdrEditorOnlyType = 136;

// The menus of a resource id; the frame's menus for an unknown id.
std::span<const platform::MenuSpec> MenuTable(unsigned resourceId);
std::span<const platform::ToolbarButtonSpec> MainToolbarTable();
std::span<const platform::AcceleratorSpec> AcceleratorTable();
// Status prompt and tool tip of each command: "prompt\ntip".
const std::map<unsigned, std::string>& CommandPrompts();

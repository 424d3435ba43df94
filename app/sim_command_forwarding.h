// The simulation commands of the Action and Mode menus work from every window: the documents
// that do not simulate hand each such command, and its menu update, to the one open
// microcomputer document. Without one the commands are disabled.
#pragma once

#include <functional>
#include <span>

#include "platform/command_target.h"

// How a forwarded command's menu item is updated while a microcomputer document is open.
enum class ForwardedUpdate {
  kAsMicrocomputer,  // the microcomputer document's own rule
  kEnabled,          // always enabled
};

struct ForwardedCommand {
  unsigned id;
  ForwardedUpdate update;
};

// Every forwarded command, Instruction View included.
std::span<const ForwardedCommand> ForwardedSimCommands();

// Runs the command on the open microcomputer document; false (nothing done) when none is open
// or it does not know the command.
bool ForwardSimCommand(unsigned id);
// The menu state of a forwarded command: the microcomputer document's, or disabled without one.
void ForwardSimCommandUpdate(platform::CommandUpdate& update);
// The update of a command that stays disabled.
void DisableAlways(platform::CommandUpdate& update);

struct ForwardingOptions {
  // The stack window does not forward Instruction View.
  bool instructionView = true;
  // Run to Cursor and Break at Cursor: when set and false, the items stay disabled (a program
  // window that is not the listing).
  std::function<bool()> cursorCommandsAllowed;
};

// Adds one row per forwarded command to the target.
void AddSimCommandForwarding(platform::CommandTarget& target, ForwardingOptions options = {});

/*
 * Lets windows that do not simulate run the simulation commands by passing them to the
 * microcomputer document. kForwarded is the one list: AddSimCommandForwarding registers its rows
 * on a target, and ForwardSimCommandUpdate looks the row up again to choose the update rule. The
 * document is fetched at each call, so opening or closing it takes effect at the next command or
 * menu update.
 */
#include "app/sim_command_forwarding.h"

#include <array>

#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/document.h"

namespace {

using enum ForwardedUpdate;
// kEnabled rows do not ask the microcomputer document for their menu state; CUCDoc registers
// kRunMode and kSymbolMode without an update handler.
constexpr std::array kForwarded{
    ForwardedCommand{cmd::kReset, kEnabled},
    ForwardedCommand{cmd::kStep, kAsMicrocomputer},
    ForwardedCommand{cmd::kGo, kAsMicrocomputer},
    ForwardedCommand{cmd::kAFew, kAsMicrocomputer},
    ForwardedCommand{cmd::kStepOver, kAsMicrocomputer},
    ForwardedCommand{cmd::kStepOut, kAsMicrocomputer},
    ForwardedCommand{cmd::kRunToCursor, kAsMicrocomputer},
    ForwardedCommand{cmd::kBreakAtCursor, kAsMicrocomputer},
    ForwardedCommand{cmd::kStart, kAsMicrocomputer},
    ForwardedCommand{cmd::kStop, kAsMicrocomputer},
    ForwardedCommand{cmd::kBackDump, kAsMicrocomputer},
    ForwardedCommand{cmd::kOpenS19, kEnabled},
    ForwardedCommand{cmd::kOpenS19Again, kAsMicrocomputer},
    ForwardedCommand{cmd::kSimulationSpeed, kAsMicrocomputer},
    ForwardedCommand{cmd::kSimulateSlower, kAsMicrocomputer},
    ForwardedCommand{cmd::kSimulateFaster, kAsMicrocomputer},
    ForwardedCommand{cmd::kFollowPc, kAsMicrocomputer},
    ForwardedCommand{cmd::kHaltOnError, kAsMicrocomputer},
    ForwardedCommand{cmd::kCycleView, kAsMicrocomputer},
    ForwardedCommand{cmd::kBreakMode, kAsMicrocomputer},
    ForwardedCommand{cmd::kLogRecord, kAsMicrocomputer},
    ForwardedCommand{cmd::kInstructionView, kAsMicrocomputer},
    ForwardedCommand{cmd::kRunMode, kEnabled},
    ForwardedCommand{cmd::kOpenS19Mode, kEnabled},
    ForwardedCommand{cmd::kSymbolMode, kEnabled},
    // F5 works in every window, as the other simulation keys do.
    ForwardedCommand{cmd::kSample, kAsMicrocomputer},
};

// Gives null without an open document, which both callers test for.
platform::CommandTarget* Microcomputer() {
  return dynamic_cast<platform::CommandTarget*>(GetUCDoc());
}

const ForwardedCommand* FindForwarded(unsigned id) {
  for (const ForwardedCommand& row : kForwarded)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace

std::span<const ForwardedCommand> ForwardedSimCommands() { return kForwarded; }

bool ForwardSimCommand(unsigned id) {
  platform::CommandTarget* uc = Microcomputer();
  return uc && uc->OnCommand(id);
}

void ForwardSimCommandUpdate(platform::CommandUpdate& update) {
  platform::CommandTarget* uc = Microcomputer();
  if (!uc) {
    update.Enable(false);
    return;
  }
  const ForwardedCommand* row = FindForwarded(update.Id());
  // Here the item is only enabled. For the other rows the document receives the same update
  // object, so the text and check mark it sets reach this window's menu too.
  if (row && row->update == kEnabled) {
    update.Enable();
    return;
  }
  // A command the microcomputer document does not answer for stays disabled.
  if (!uc->OnUpdateCommand(update)) update.Enable(false);
}

void DisableAlways(platform::CommandUpdate& update) { update.Enable(false); }

void AddSimCommandForwarding(platform::CommandTarget& target, ForwardingOptions options) {
  for (const ForwardedCommand& row : kForwarded) {
    if (row.id == cmd::kInstructionView && !options.instructionView) continue;
    const bool cursorCommand = row.id == cmd::kRunToCursor || row.id == cmd::kBreakAtCursor;
    if (cursorCommand && options.cursorCommandsAllowed) {
      // Both lambdas keep a copy, as options is gone when they run. The command tests it again
      // because the answer may have changed since the last menu update. An empty function takes
      // the plain path below, since calling it would throw.
      auto allowed = options.cursorCommandsAllowed;
      target.AddCommand(
          row.id,
          [allowed](unsigned id) {
            if (allowed()) ForwardSimCommand(id);
          },
          [allowed](platform::CommandUpdate& update) {
            if (allowed()) {
              ForwardSimCommandUpdate(update);
            } else {
              update.Enable(false);
            }
          });
      continue;
    }
    target.AddCommand(
        row.id, [](unsigned id) { ForwardSimCommand(id); }, ForwardSimCommandUpdate);
  }
}

/*
 * Finds commands in a target's table of id ranges and passes them along a chain of targets.
 * RouteCommand first asks RouteUpdate whether the id is enabled, then offers it to the targets in
 * order until one runs a handler. The default lookups share FindRow, where the order of adding
 * rows decides.
 */
#include "platform/command_target.h"

namespace platform {

const CommandTarget::Row* CommandTarget::FindRow(unsigned id, bool wantHandler,
                                                 bool wantUpdate) const {
  for (const Row& row : rows_) {
    if (id < row.first || id > row.last) continue;
    if (wantHandler && !row.handler) continue;
    // A row with either function will do here, so an AddUpdate row can settle the state of an id
    // whose handler sits in a later row.
    if (wantUpdate && !row.handler && !row.update) continue;
    return &row;
  }
  return nullptr;
}

bool CommandTarget::OnCommand(unsigned id) {
  const Row* row = FindRow(id, true, false);
  if (!row) return false;
  // A copy: the handler may change this target's rows or destroy the target.
  Handler handler = row->handler;
  handler(id);
  return true;
}

bool CommandTarget::OnUpdateCommand(CommandUpdate& update) {
  const Row* row = FindRow(update.Id(), false, true);
  if (!row) return false;
  if (row->update) {
    row->update(update);
  } else {
    update.Enable(true);
  }
  return true;
}

void CommandTarget::AddCommand(unsigned id, Handler handler, UpdateHandler update) {
  rows_.push_back({id, id, std::move(handler), std::move(update)});
}

void CommandTarget::AddCommandRange(unsigned first, unsigned last, Handler handler,
                                    UpdateHandler update) {
  rows_.push_back({first, last, std::move(handler), std::move(update)});
}

void CommandTarget::AddUpdate(unsigned id, UpdateHandler update) {
  rows_.push_back({id, id, nullptr, std::move(update)});
}

bool RouteCommand(std::span<CommandTarget* const> chain, unsigned id) {
  // A disabled command is not sent, as a grey menu item or shortcut does nothing.
  if (!RouteUpdate(chain, id).IsEnabled()) return false;
  for (CommandTarget* target : chain)
    if (target && target->OnCommand(id)) return true;
  return false;
}

CommandUpdate RouteUpdate(std::span<CommandTarget* const> chain, unsigned id) {
  CommandUpdate update(id);
  // The first target that answers ends the search, even when it leaves the command disabled;
  // RouteCommand then sends nothing.
  for (CommandTarget* target : chain)
    if (target && target->OnUpdateCommand(update)) return update;
  update.Enable(false);
  return update;
}

}  // namespace platform

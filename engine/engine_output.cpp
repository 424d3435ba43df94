/*
 * Keeps track of where the engine's reports go, together with the front end's objects and the
 * window flags, all inside the engine state. Each change of an output stores the pointer and then
 * lets ChooseActive pick again, so Output() only follows a ready pointer.
 */
#include "engine/engine_output.h"

#include <utility>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/silent_output.h"

namespace {

SilentOutput g_silent;

EngineOutputState& State() { return Engine().output; }

void ChooseActive(EngineOutputState& state) {
  state.active = state.set != nullptr                ? state.set
                 : state.frontEnd != nullptr ? state.frontEnd.get()
                                             : static_cast<EngineOutput*>(&g_silent);
}

}  // namespace

EngineOutputState::EngineOutputState() : active(&g_silent) {}
// Defined here because the unique_ptr members need complete types to delete, and the state header
// only declares them.
EngineOutputState::~EngineOutputState() = default;

EngineOutput& Output() { return *State().active; }

void SetEngineOutput(EngineOutput* output) {
  State().set = output;
  ChooseActive(State());
}

void InstallFrontEndOutput(std::unique_ptr<EngineOutput> output) {
  State().frontEnd = std::move(output);
  // The move above has destroyed the former front end output, so active may dangle until this
  // call.
  ChooseActive(State());
}

EngineOutput* GetFrontEndOutput() { return State().frontEnd.get(); }

void InstallFrontEndState(std::unique_ptr<FrontEndState> state) {
  State().frontEndState = std::move(state);
}

FrontEndState* GetFrontEndState() { return State().frontEndState.get(); }

void SetLogWindowOpen(bool open) {
  State().logWindowOpen = open;
  CycleLogChanged();
}
bool IsLogWindowOpen() { return State().logWindowOpen; }
void SetListingWindowOpen(bool open) { State().listingWindowOpen = open; }
bool IsListingWindowOpen() { return State().listingWindowOpen; }

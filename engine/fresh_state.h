// The machine's state objects live at fixed addresses, so that the step reaches them without a
// pointer; a fresh state is made in place.
#pragma once

#include <new>

// Ends the object's life and makes a default-constructed one in its place: references to it stay
// valid and see the fresh state.
template <class State>
void RenewState(State& state) {
  state.~State();
  ::new (static_cast<void*>(&state)) State();
}

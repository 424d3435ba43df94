/*
 * A single object holds the state, and callers change it in place through the returned reference.
 */
#include "hc11/hc11_state.h"

namespace {

Hc11State g_state;

}  // namespace

Hc11State& Hc11() { return g_state; }

void ResetHc11State() { g_state = Hc11State{}; }

/*
 * Owns the single 6808 state object and republishes its raw pointer whenever a fresh one replaces
 * it.
 */
#include "hc08/hc08_derivative_state.h"

#include <memory>

namespace {
std::unique_ptr<Hc08DerivativeState> g_owned = std::make_unique<Hc08DerivativeState>();
}

Hc08DerivativeState* g_hc08DerivativeState = g_owned.get();

void ResetHc08DerivativeState() {
  // The assignment destroys the old state, so references taken earlier from Hc08Derivative become
  // invalid.
  g_owned = std::make_unique<Hc08DerivativeState>();
  g_hc08DerivativeState = g_owned.get();
}

void Hc08ClearPortLatches() { g_hc08DerivativeState->portLatch.fill(0); }

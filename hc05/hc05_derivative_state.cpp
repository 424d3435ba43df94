/*
 * Owns the one Hc05DerivativeState; a reset frees the old object, so references from
 * Hc05Derivative() then dangle.
 */
#include "hc05/hc05_derivative_state.h"

#include <memory>

namespace {
std::unique_ptr<Hc05DerivativeState> g_owned = std::make_unique<Hc05DerivativeState>();
}

Hc05DerivativeState* g_hc05DerivativeState = g_owned.get();

void ResetHc05DerivativeState() {
  g_owned = std::make_unique<Hc05DerivativeState>();
  g_hc05DerivativeState = g_owned.get();
}

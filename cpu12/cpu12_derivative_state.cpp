/*
 * Owns the derivative state; a reset destroys the old object, so references to it must not be
 * kept.
 */
#include "cpu12/cpu12_derivative_state.h"

#include <memory>

namespace {
std::unique_ptr<Cpu12DerivativeState> g_owned = std::make_unique<Cpu12DerivativeState>();
}

Cpu12DerivativeState* g_cpu12DerivativeState = g_owned.get();

void ResetCpu12DerivativeState() {
  g_owned = std::make_unique<Cpu12DerivativeState>();
  g_cpu12DerivativeState = g_owned.get();
}

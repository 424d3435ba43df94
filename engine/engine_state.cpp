#include "engine/engine_state.h"

#include <memory>

namespace {
std::unique_ptr<EngineState> g_owned = std::make_unique<EngineState>();
}

EngineState* g_engineState = g_owned.get();

void ResetEngineState() {
  g_owned = std::make_unique<EngineState>();
  g_engineState = g_owned.get();
}

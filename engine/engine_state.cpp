/*
 * Holds the one engine state and renews it in place.
 */
#include "engine/engine_state.h"

#include "engine/fresh_state.h"

EngineState g_engineState;

void ResetEngineState() { RenewState(g_engineState); }

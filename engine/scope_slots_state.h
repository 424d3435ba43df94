// State of the engine's scope slots area; part of EngineState (engine/engine_state.h).
#pragma once

struct ScopeSlotsState {};

// State of the engine's markers area; part of EngineState (engine/engine_state.h).
#pragma once

struct MarkersState {};

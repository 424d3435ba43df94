// State of the engine's bus cycles area; part of EngineState (engine/engine_state.h).
#pragma once

struct BusCyclesState {};

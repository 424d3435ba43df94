// State of the engine's tables area; part of EngineState (engine/engine_state.h).
#pragma once

struct TablesState {};

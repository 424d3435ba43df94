// State of the engine's execution area; part of EngineState (engine/engine_state.h).
#pragma once

struct ExecutionState {};

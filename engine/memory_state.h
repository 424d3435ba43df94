// State of the engine's memory area; part of EngineState (engine/engine_state.h).
#pragma once

struct MemoryState {};

// State of the engine's atd area; part of EngineState (engine/engine_state.h).
#pragma once

struct AtdState {};

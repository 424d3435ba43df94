// State of the engine's bounce pattern area; part of EngineState (engine/engine_state.h).
#pragma once

struct BouncePatternState {};

// State of the engine's trace text area; part of EngineState (engine/engine_state.h).
#pragma once

struct TraceTextState {};

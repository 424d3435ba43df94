// State of the engine's output windows area; part of EngineState (engine/engine_state.h).
#pragma once

struct OutputWindowsState {};

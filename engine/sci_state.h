// State of the engine's sci area; part of EngineState (engine/engine_state.h).
#pragma once

struct SciState {};

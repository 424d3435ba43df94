// State of the engine's time base area; part of EngineState (engine/engine_state.h).
#pragma once

struct TimeBaseState {};

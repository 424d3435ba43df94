// State of the engine's registers area; part of EngineState (engine/engine_state.h).
#pragma once

struct RegistersState {};

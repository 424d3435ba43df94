// State of the engine's registry area; part of EngineState (engine/engine_state.h).
#pragma once

struct RegistryState {};

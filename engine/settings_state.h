// State of the engine's settings area; part of EngineState (engine/engine_state.h).
#pragma once

struct SettingsState {};

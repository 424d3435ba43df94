// State of the engine's plant area; part of EngineState (engine/engine_state.h).
#pragma once

struct PlantState {};

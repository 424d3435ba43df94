// State of the engine's interrupts area; part of EngineState (engine/engine_state.h).
#pragma once

struct InterruptsState {};

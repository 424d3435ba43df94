// State of the engine's pin interrupts area; part of EngineState (engine/engine_state.h).
#pragma once

struct PinInterruptsState {};

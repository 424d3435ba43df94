// State of the engine's timer channels area; part of EngineState (engine/engine_state.h).
#pragma once

struct TimerChannelsState {};

// State of the engine's messages area; part of EngineState (engine/engine_state.h).
#pragma once

struct MessagesState {};

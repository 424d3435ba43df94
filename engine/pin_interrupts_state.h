// State of the engine's pin interrupts area; part of EngineState (engine/engine_state.h).
//
// Nothing of its own: the IRQ and key wake-up requests with their vectors are interrupt
// sources (engine/interrupts_state.h), and the input-capture channels belong to the timer model
// (engine/timer_channels_state.h).
#pragma once

struct PinInterruptsState {};

// The interrupt system: the summary of pending requests, the entry that stacks the registers
// the way the selected family does, and the step that serves the first pending source.
//
// A model raises a request by setting its flag and vector in Engine().interrupts and setting
// interruptPending = 1 (or by calling UpdateInterruptPending afterwards); every operation that
// withdraws a request ends with UpdateInterruptPending. Taking an interrupt never clears its
// request: the program's handler does, through the chip's flag register.
#pragma once

#include <cstdint>

#include "engine/interrupts_state.h"

// Recomputes the four key wake-up group flags and interruptPending from every request.
void UpdateInterruptPending();

bool IsInterruptPending();

// Stacks the registers for the selected family (unless a wait instruction already did), sets
// the I bit and charges the entry's cycles: the selected family record's `enterInterrupt`.
void EnterInterrupt();

// Each family's interrupt entry (its record's `enterInterrupt`): with `stack` (no wait
// instruction stacked the registers) stacks the frame of `ccr`; sets the I bit in `ccr` and
// charges the entry's cycles in the family's order.
void EnterCpu12Interrupt(std::uint8_t ccr, bool stack);
void EnterHc11Interrupt(std::uint8_t ccr, bool stack);
void EnterHc08Interrupt(std::uint8_t ccr, bool stack);
// Also the entry before any microcomputer is selected.
void EnterHc05Interrupt(std::uint8_t ccr, bool stack);

// The 6805 and 6808 interrupt frame, also stacked by their WAIT: dummy PC fetch, PC, X, A and
// ccr pushed, the dummy SP read before the last decrement.
void StackHc05Hc08Frame(std::uint8_t ccr);

// The CPU12 frame, written once for the interrupt entry, swi, trap and wai: return address
// (PC), Y, X, A, B and the given CCR, SP ending on the stacked CCR. Charges no cycles.
void StackCpu12Frame(std::uint8_t ccr);

// The 6811 frame of the interrupt entry, swi, the illegal-opcode trap and wai: dummy PC fetch;
// PC, Y, X, A, B and ccr pushed (SP addresses the next free byte); dummy SP read at the stacked
// CCR; SP ends one below it, nine below where it was. Charges nothing.
void StackHc11InterruptFrame(std::uint8_t ccr);

bool IsWaitStacked();
void SetWaitStacked(std::uint32_t value);

// The interrupt step at the head of every simulation step: with interrupts enabled and a
// request pending, enters the first pending source in priority order and loads PC from its
// vector. Returns 1 when an interrupt was entered.
std::uint32_t ServePendingInterrupt();

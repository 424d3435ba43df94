/*
 * Owns the global core state, whose table starts without null entries.
 */
#include "cpu12/cpu12_state.h"

#include "cpu12/cpu12_indexed.h"
#include "engine/fresh_state.h"

Cpu12State::Cpu12State() { postbyteTable.fill(&Cpu12RefuseIndexedMode); }

Cpu12State g_cpu12State;

void ResetCpu12State() { RenewState(g_cpu12State); }

// The CPU12 reset: registers, the reset vector and the on-chip state the chip sets at reset.
// Cycle counter, interrupt requests and peripheral models belong to the simulation reset.
#pragma once

void Cpu12Reset();

// The derivative set-ups and CPU resets of the CPU families, by microcomputer code.
#pragma once

#include <cstdint>
#include <string>

// True when the code is a part's (it has a record, and its family a set-up).
bool IsDerivativeAvailable(std::uint32_t code);
// Runs the code's set-up (memory regions, code, cycle time, tables, on-chip registers, CPU
// reset). Does nothing for a code that is not available.
void RunDerivativeSetup(std::uint32_t code);
// The CPU reset of the selected microcomputer (the microcomputer document's reset after the
// engine's): the 6805 and 6808 parts by their code, the others by family; nothing for a part
// that is not available.
void RunCpuReset();
// The codes of every available derivative in table order, joined by ", ".
std::string AvailableDerivativeCodes();

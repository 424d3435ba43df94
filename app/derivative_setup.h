// The derivative set-ups of the CPU families, by microcomputer code. A family that this build
// does not simulate yet has no set-up; the application then selects the MC68HC812A4.
#pragma once

#include <cstdint>
#include <string>

// True when the code's family is simulated by this build.
bool IsDerivativeAvailable(std::uint32_t code);
// Runs the code's set-up (memory regions, code, cycle time, tables, on-chip registers, CPU
// reset). Does nothing for a code that is not available.
void RunDerivativeSetup(std::uint32_t code);
// The codes of every available derivative in table order, joined by ", ".
std::string AvailableDerivativeCodes();
// Resets the CPU of the selected family (the microcomputer document's reset after the engine's);
// nothing for a family without a reset.
void RunCpuReset();

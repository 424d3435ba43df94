// The two shared report strings of the simulated machine. Nothing inside a step throws or stops
// the run: whatever goes wrong is left here, and the front end reads both after every step.
//
// SimError: the pending error or warning; a later text replaces an earlier one. The memory
// warnings start with their class digit: "0" read of uninitialised RAM, "1" read of unprogrammed
// ROM or EEPROM, "2" write to ROM or EEPROM.
// BreakMessage: the pending read or write breakpoint report; the first one of a step is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void SetSimError(std::string_view text);
// printf-style SetSimError, for the texts that carry addresses and values.
void FormatSimError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClearSimError();
std::uint32_t HasSimError();  // length of the pending text; 0 = none
std::string GetSimError();

// Posts a breakpoint report unless one is already pending (the first hit of a step wins).
void FormatBreakMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClearBreakMessage();
std::uint32_t HasBreakMessage();
std::string GetBreakMessage();

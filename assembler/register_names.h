// The on-chip register names of each microcomputer, as the listing import predefines them; each
// derivative's record (engine/derivative_record.h) holds its names.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/derivative_record.h"

// The names of a microcomputer code; empty for a code without a set.
std::vector<RegisterName> RegisterNamesOf(std::uint32_t microcomputerCode);

// Defines the register names of the selected microcomputer in the current symbol table.
void LoadRegisterNames();

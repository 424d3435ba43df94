// The on-chip register names of each microcomputer, as the listing import predefines them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RegisterName {
  const char* name;
  std::uint32_t address;
};

// The names of a microcomputer code; empty for a code without a set.
std::vector<RegisterName> RegisterNamesOf(std::uint32_t microcomputerCode);

// Defines the register names of the selected microcomputer in the current symbol table.
void LoadRegisterNames();

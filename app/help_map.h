// Help topics and the texts of the Help menu items that depend on the selected microcomputer;
// each derivative's record holds its entries (engine/derivative_record.h).
#pragma once

#include <cstdint>

#include "engine/derivative_record.h"
#include "engine/family_record.h"  // the op-code tables' topics, kTopicOpcodes6811 and 6812

inline constexpr unsigned kTopicGettingStarted = 1;
inline constexpr unsigned kTopicPseudoOps = 36;

// The Memory map, I/O map and Interrupt Vectors items of one microcomputer.
using HelpMapRow = DerivativeHelp;

// The entries of a microcomputer code; null for a code not in the table.
const HelpMapRow* FindHelpMapRow(std::uint32_t code);
// "Help/Op codes" for a CPU family, as its record gives it (engine/family_record.h).
HelpItem OpcodesHelpItem(std::uint32_t family);

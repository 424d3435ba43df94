// Help topics and the texts of the Help menu items that depend on the selected microcomputer;
// each derivative's record holds its entries (engine/derivative_record.h).
#pragma once

#include <cstdint>

#include "engine/derivative_record.h"

inline constexpr unsigned kTopicGettingStarted = 1;
// The op-code tables' topics (the 6811 and CPU12 family records name them too).
inline constexpr unsigned kTopicOpcodes6811 = 34;
inline constexpr unsigned kTopicOpcodes6812 = 35;
inline constexpr unsigned kTopicPseudoOps = 36;

// The Memory map, I/O map and Interrupt Vectors items of one microcomputer.
using HelpMapRow = DerivativeHelp;

// The entries of a microcomputer code; null for a code not in the table.
const HelpMapRow* FindHelpMapRow(std::uint32_t code);
// "Help/Op codes" for a CPU family, as its record gives it (engine/family_record.h).
HelpItem OpcodesHelpItem(std::uint32_t family);

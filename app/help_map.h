// Help topics and the texts of the Help menu items that depend on the selected microcomputer.
#pragma once

#include <cstdint>
#include <optional>

inline constexpr unsigned kTopicGettingStarted = 1;
inline constexpr unsigned kTopicOpcodes6811 = 34;
inline constexpr unsigned kTopicOpcodes6812 = 35;
inline constexpr unsigned kTopicPseudoOps = 36;

// A Help menu item for one microcomputer: its topic (none: the item does nothing), its text
// (null: the text stays as it is) and whether it is enabled.
struct HelpItem {
  std::optional<unsigned> topic;
  const char* text;
  bool enabled;
};

struct HelpMapRow {
  std::uint32_t code;
  HelpItem memoryMap;
  HelpItem ioMap;
  HelpItem interruptVectors;
};

// The row of a microcomputer code; null for a code not in the table.
const HelpMapRow* FindHelpMapRow(std::uint32_t code);
// "Help/Op codes" for a CPU family.
HelpItem OpcodesHelpItem(std::uint32_t family);

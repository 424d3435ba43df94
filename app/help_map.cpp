#include "app/help_map.h"

const HelpMapRow* FindHelpMapRow(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  return record ? &record->help : nullptr;
}

HelpItem OpcodesHelpItem(std::uint32_t family) {
  switch (family) {
    case 5:
      return {std::nullopt, "6805 &Op codes", false};
    case 8:
      return {std::nullopt, "6808 &Op codes", false};
    case 11:
      return {kTopicOpcodes6811, "6811 &Op codes", true};
    default:
      return {kTopicOpcodes6812, "6812 &Op codes", true};
  }
}

#include "app/help_map.h"

#include <iterator>

namespace {

constexpr HelpMapRow kHelpMap[] = {
    {712,
     {529, "9S12DP512 &Memory map", true},
     {580, "9S12DP512 &I/O map", true},
     {596, "9S12DP512 Interrupt &Vectors", true}},
    {612,
     {528, "9S12C32 &Memory map", true},
     {579, "9S12C32 &I/O map", true},
     {595, "9S12C32 Interrupt &Vectors", true}},
    {812,
     {525, "MC68HC812A4 &Memory map", true},
     {577, "MC68HC812A4 &I/O map", true},
     {593, "MC68HC812A4 Interrupt &Vectors", true}},
    {912,
     {526, "MC68HC912B32 &Memory map", true},
     {578, "MC68HC912B32 &I/O map", true},
     {594, "MC68HC912B32 Interrupt &Vectors", true}},
    {512,
     {527, "MC68HC912D60 &Memory map", true},
     {580, "MC68HC912D60 &I/O map", false},
     {596, "MC68HC912D60 Interrupt &Vectors", false}},
    {311,
     {524, "MC68HC711E0 &Memory map", true},
     {576, "MC68HC711E0 Exp &I/O map", true},
     {592, "MC68HC711E0 Interrupt &Vectors", true}},
    {211,
     {523, "MC68HC11E0 &Memory map", true},
     {576, "MC68HC11E0 &I/O map", true},
     {592, "MC68HC11E0 Interrupt &Vectors", true}},
    {411, {522, "MC68HC711D3 &Memory map", true}, {580, nullptr, false}, {596, nullptr, false}},
    {611, {521, "MC68HC711D3 &Memory map", true}, {580, nullptr, false}, {596, nullptr, false}},
    {511,
     {520, "MC68HC711E9 EVB &Memory map", true},
     {576, "MC68HC711E9 &I/O map", true},
     {592, "MC68HC711E9 Interrupt &Vectors", true}},
    {711,
     {517, "MC68HC711E9 &Memory map", true},
     {576, "MC68HC711E9 &I/O map", true},
     {592, "MC68HC711E9 Interrupt &Vectors", true}},
    {811,
     {518, "MC68HC811E2 &Memory map", true},
     {576, "MC68HC811E2 &I/O map", true},
     {592, "MC68HC811E2 Interrupt &Vectors", true}},
    {11, {519, "MC68HC11A1 EVB &Memory map", true}, {580, nullptr, false}, {596, nullptr, false}},
    {8,
     {std::nullopt, "MC68HC08AB32 &Memory map", false},
     {580, nullptr, false},
     {596, nullptr, false}},
    {708,
     {std::nullopt, "MC68HC708XL36 &Memory map", false},
     {580, nullptr, false},
     {596, nullptr, false}},
    {5,
     {std::nullopt, "MC68HC05C8 &Memory map", false},
     {580, nullptr, false},
     {596, nullptr, false}},
    {705,
     {std::nullopt, "MC68HC705J1A &Memory map", false},
     {580, nullptr, false},
     {596, nullptr, false}},
};

}  // namespace

const HelpMapRow* FindHelpMapRow(std::uint32_t code) {
  for (const HelpMapRow& row : kHelpMap)
    if (row.code == code) return &row;
  return nullptr;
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

#include "app/microcomputers.h"

namespace {

constexpr MicrocomputerRow kMicrocomputers[] = {
    {705, "MC68HC705J1A", 5501, 500},
    {5, "MC68HC05C8A", 5502, 500},
    {708, "MC68HC708XL36", 5503, 125},
    {8, "MC68HC08AB32", 5504, 125},
    {711, "MC68HC711E9", 5505, 500},
    {811, "MC68HC811E2", 5506, 500},
    {11, "MC68HC11A1 EVB", 5507, 500},
    {611, "MC68HC711D3", 5508, 500},
    {411, "MC68HC711D3 (Pelm-372)", 5509, 500},
    {311, "MC68HC711E0 (Pelm-372)", 5510, 500},
    {511, "MC68HC711E9 Axiom EVB", 5511, 500},
    {211, "MC68HC11E0CFN (expanded mode)", 5512, 500},
    {812, "MC68HC812A4", 5513, 125},
    {912, "MC68HC912B32", 5514, 125},
    {512, "MC68HC912D60", 5515, 125},
    {612, "MC9S12C32", 5516, 250},
    {712, "MC9S12DP512 or 9S12DG256", 5517, 125},
};

}  // namespace

std::span<const MicrocomputerRow> Microcomputers() { return kMicrocomputers; }

const MicrocomputerRow* FindMicrocomputer(std::uint32_t code) {
  for (const MicrocomputerRow& row : kMicrocomputers)
    if (row.code == code) return &row;
  return nullptr;
}

// 6811 indexed addressing: an unsigned offset byte (0 to 255) added to X or Y.
#pragma once

#include <cstdint>

// Charges 4 (X) or 5 (Y) cycles, fetches the offset, sets the operand text "%d,X" or "%d,Y",
// runs a null cycle and leaves (base + offset) modulo $10000 in EAR.
void Hc11AddressIndexedX(std::uint32_t base);
void Hc11AddressIndexedY(std::uint32_t base);
// The same without the cycle charge: jmp and jsr charge their whole count themselves.
void Hc11AddressIndexedXNoCycles(std::uint32_t base);
void Hc11AddressIndexedYNoCycles(std::uint32_t base);

// Edges on input pins: the one operation that device models call after they changed an input
// pin with a raw write, and the clears of the requests it raises (IRQ, key wake-up).
#pragma once

#include <cstdint>

// Key wake-up port groups, in the order the interrupt step serves them.
enum KeyWakeupGroup : std::uint32_t {
  kKeyWakeupGroupD = 0,  // MC68HC812A4 port D (served through the IRQ vector)
  kKeyWakeupGroupH = 1,
  kKeyWakeupGroupJ = 2,
  kKeyWakeupGroupP = 3,  // MC9S12DP512 port P
};

// An edge towards the level (value & mask) on the pin mask of the port register at address:
// 6811 strobe A, the key wake-up ports of the MC68HC812A4 and MC9S12DP512, and the input
// captures. The caller has already stored value in the port register.
void InputPinChanged(std::uint32_t address, std::uint32_t value, std::uint8_t mask);

void ClearIrqRequest();
// For every bit set in bits, withdraws that pin's request of the group; then the summary.
void ClearKeyWakeupD(std::uint8_t bits);
void ClearKeyWakeupH(std::uint8_t bits);
void ClearKeyWakeupJ(std::uint8_t bits);
void ClearKeyWakeupP(std::uint8_t bits);

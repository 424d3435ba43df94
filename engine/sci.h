// The engine's serial interface (SCI). The setters here are those the CPU resets and the
// derivative selection need; the bit-level transmitter, receiver and terminal come with the
// SCI model.
#pragma once

#include <cstdint>

// E cycles per bit of the SCI (the families' baud handlers and CPU resets).
void SetSciBitCycles(std::uint32_t cycles);
std::uint32_t GetSciBitCycles();

// Chooses the status and data registers for the selected derivative and the terminal's pin
// mask (on the MC9S12DP512 the mask tells SCI0 from SCI1), and remembers the mask.
void SelectSciRegisterAddresses(std::uint8_t pinMask);
// The same with the remembered mask: a derivative selection runs it, so that the model never
// addresses another chip's registers.
void UpdateSciRegisterAddresses();
std::uint32_t GetSciStatusAddress();
std::uint32_t GetSciStatus2Address();
std::uint32_t GetSciDataAddress();

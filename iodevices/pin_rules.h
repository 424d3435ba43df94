// What each derivative requires of the terminal's SCI pins and of an analog input, with the
// text that tells the user which pins to use; each derivative's record holds its requirements
// (engine/pin_table.h).
#pragma once

#include <cstdint>
#include <optional>

struct PinRuleFailure {
  const char* message;
  bool alone;  // the message replaces the pin's text instead of following it
};

// Nothing when the pin is acceptable for the microcomputer code (or the part has no rule).
std::optional<PinRuleFailure> CheckRxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask);
std::optional<PinRuleFailure> CheckTxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask);
// Only the port address is compared.
std::optional<PinRuleFailure> CheckAdcPin(std::uint32_t code, std::uint32_t address);
// Nothing unless the part's two SCIs share a port and the RxD and TxD masks are not one SCI's;
// then the text that follows "RXD and TXD".
std::optional<PinRuleFailure> CheckSciPinPair(std::uint32_t code, std::uint8_t rxdMask,
                                              std::uint8_t txdMask);

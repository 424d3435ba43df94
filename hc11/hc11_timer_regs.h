// 6811 timer registers: TCNT reads with the low-byte latch, input captures, output compares
// with OC1M and OC1D, the control, mask and flag registers, the real-time interrupt rate and
// the pulse accumulator (refused). The counting is the engine's; these handlers configure its
// channels, keep the flags and refuse what is not simulated. Page0 forms serve the register
// block at $0000.
#pragma once

#include <cstdint>

std::uint8_t Hc11ReadTcntHigh(std::uint32_t address);
std::uint8_t Hc11ReadTcntLow(std::uint32_t address);
std::uint32_t Hc11WriteInputCapture(std::uint32_t address, std::uint8_t value);
// TOCn low bytes (n = 1..5): the compare value and the channel's set-up, for the register block
// at `block`.
std::uint32_t Hc11WriteCompareLow(std::uint32_t block, std::uint32_t channel, std::uint32_t address,
                                  std::uint8_t value);
template <std::uint32_t Channel>
std::uint32_t Hc11WriteTocLow(std::uint32_t address, std::uint8_t value) {
  return Hc11WriteCompareLow(0x1000, Channel, address, value);
}
template <std::uint32_t Channel>
std::uint32_t Hc11WriteTocLowPage0(std::uint32_t address, std::uint8_t value) {
  return Hc11WriteCompareLow(0x0000, Channel, address, value);
}
std::uint32_t Hc11WriteTctl2(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTctl2Page0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTmsk1(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTflg1(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTmsk2(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTmsk2Page0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteTflg2(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteCforc(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteOc1m(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteOc1d(std::uint32_t address, std::uint8_t value);
// MC68HC11A1/EVB (no DDRA3), the other $1000 maps, and the $0000 maps.
std::uint32_t Hc11WritePactl(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePactlDdra3(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePactlPage0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePacnt(std::uint32_t address, std::uint8_t value);

// The real-time interrupt period of PACTL's rate bits: 8192 E cycles shifted left by the rate.
std::uint32_t Hc11RtiPeriod(std::uint8_t pactl);

// The standard timer's on-chip registers of the CPU12 derivatives, connecting them to the
// engine's timer model: the HC12 parts have it at $0080-$00AF, the 9S12 parts at $0040-$005F
// with PACTL at $0060 and port T at $0240.
#pragma once

#include <cstdint>

// TIOS: every channel rewired as an output compare or an input capture.
std::uint32_t WriteTimerIos(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTimerIosS12(std::uint32_t address, std::uint8_t value);
// 9S12 CFORC: only 0 is accepted.
std::uint32_t WriteCforc(std::uint32_t address, std::uint8_t value);
// 9S12 TSCR1: TEN only.
std::uint32_t WriteTscr1(std::uint32_t address, std::uint8_t value);
// TCTL3 (channels 7-4) and TCTL4 (channels 3-0): the input-capture edges.
std::uint32_t WriteTctl3(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTctl4(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTctl3S12(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTctl4S12(std::uint32_t address, std::uint8_t value);
// TMSK1 / TIE: clearing an enable bit withdraws the channel's request.
std::uint32_t WriteTmsk1(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTie(std::uint32_t address, std::uint8_t value);
// MC68HC812A4 and MC68HC912B32 TMSK2: refuses prescaler 6 and 7.
std::uint32_t WriteTmsk2(std::uint32_t address, std::uint8_t value);
// MC68HC912D60 TMSK2 and 9S12 TSCR2: every prescaler.
std::uint32_t WriteTscr2(std::uint32_t address, std::uint8_t value);
// TFLG1, TFLG2: writing 1 clears a flag and its request.
std::uint32_t WriteTflg1(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteTflg2(std::uint32_t address, std::uint8_t value);
// TCn low bytes: the channel's compare value is the register's two bytes.
std::uint32_t WriteCompareLow(std::uint32_t address, std::uint8_t value, std::uint32_t channel);
template <std::uint32_t Channel>
std::uint32_t WriteTcLow(std::uint32_t address, std::uint8_t value) {
  return WriteCompareLow(address, value, Channel);
}
inline constexpr auto& WriteTcLow0 = WriteTcLow<0>;
inline constexpr auto& WriteTcLow1 = WriteTcLow<1>;
inline constexpr auto& WriteTcLow2 = WriteTcLow<2>;
inline constexpr auto& WriteTcLow3 = WriteTcLow<3>;
inline constexpr auto& WriteTcLow4 = WriteTcLow<4>;
inline constexpr auto& WriteTcLow5 = WriteTcLow<5>;
inline constexpr auto& WriteTcLow6 = WriteTcLow<6>;
inline constexpr auto& WriteTcLow7 = WriteTcLow<7>;
// 9S12 PACTL: the pulse accumulator is not modelled.
std::uint32_t WritePactl(std::uint32_t address, std::uint8_t value);

// TCNT reads: 0 while TEN is clear; a high-byte read latches the low byte for the next low read.
std::uint8_t ReadTcntHigh(std::uint32_t address);
std::uint8_t ReadTcntLow(std::uint32_t address);
std::uint8_t ReadTcntHighS12(std::uint32_t address);
std::uint8_t ReadTcntLowS12(std::uint32_t address);

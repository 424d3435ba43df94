// 6811 parallel ports and the strobe-A handshake: PORTA, PORTB, PORTC with PORTCL and DDRC,
// PIOC, PORTD with DDRD, PORTE. A write drives only the output pins, remembers the whole value
// (Hc11State::portLatch) and tells the I/O views which register changed; a later direction
// change re-applies the remembered value. Handlers with a Page0 twin touch other registers of
// their block at fixed offsets: the plain form serves the block at $1000, the Page0 form the
// block at $0000.
#pragma once

#include <cstdint>

std::uint32_t Hc11WritePortA(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortAPage0(std::uint32_t address, std::uint8_t value);
// PA3 an output only while PACTL's DDRA3 is set ($1000 block only).
std::uint32_t Hc11WritePortADdra3(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortB(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortC(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortCPage0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortCl(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortClPage0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteDdrc(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WriteDdrcPage0(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortD(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortDPage0(std::uint32_t address, std::uint8_t value);
// Serves both blocks: re-applies port D through the PORTD handler of the block in use.
std::uint32_t Hc11WriteDdrd(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePortE(std::uint32_t address, std::uint8_t value);
std::uint8_t Hc11ReadPioc(std::uint32_t address);
std::uint8_t Hc11ReadPortCl(std::uint32_t address);
std::uint8_t Hc11ReadPortClPage0(std::uint32_t address);
std::uint32_t Hc11WritePioc(std::uint32_t address, std::uint8_t value);
std::uint32_t Hc11WritePiocPage0(std::uint32_t address, std::uint8_t value);

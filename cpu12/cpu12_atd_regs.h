// The A/D converter registers of the CPU12 derivatives, connecting them to the engine's
// converter model: the HC12 parts have one 8-bit converter at $0060-$007F, the 9S12 parts ATD0
// at $0080-$009F (the MC9S12DP512 also the digital side of ATD1 at $012D/$012F, the MC9S12C32
// port AD as a general-purpose port at $0270-$0272). The A/D pins read as a digital port too.
#pragma once

#include <cstdint>
#include <vector>

#include "cpu12/cpu12_register_maps.h"

// HC12.
std::uint32_t WriteAtdctl2(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtdctl5(std::uint32_t address, std::uint8_t value);
// 9S12.
std::uint32_t WriteAtdctl2S12(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtdctl3S12(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtdctl4S12(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtdctl5S12(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtdDienC32(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtd0Dien(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteAtd1Dien(std::uint32_t address, std::uint8_t value);
std::uint32_t WritePtad(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteDdrad(std::uint32_t address, std::uint8_t value);

// Read-only registers.
std::uint32_t RefuseAtdstatWrite(std::uint32_t address, std::uint8_t value);
std::uint32_t RefusePortadWrite(std::uint32_t address, std::uint8_t value);
std::uint32_t RefusePortad0Write(std::uint32_t address, std::uint8_t value);
std::uint32_t RefusePortad1Write(std::uint32_t address, std::uint8_t value);
std::uint32_t RefuseAdrWrite(std::uint32_t address, std::uint8_t value);

// Digital reads of the A/D pins: a pin whose digital input is not enabled reads 1.
std::uint8_t ReadPortad0(std::uint32_t address);
std::uint8_t ReadPortad1(std::uint32_t address);
std::uint8_t ReadPtiad(std::uint32_t address);

// The A/D entries of a derivative's register map (812, 912, 512, 612, 712).
void AppendCpu12AtdMap(RegisterMapId id, std::vector<Cpu12RegisterMapEntry>& map);

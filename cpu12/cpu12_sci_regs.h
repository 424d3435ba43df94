// The serial interfaces of the CPU12 derivatives and port S, whose pins PS0-PS3 they take over.
// The handlers translate register writes into the engine's one SCI model: the baud registers
// set its bit period, control register 2 switches its receiver and transmitter, the data
// register moves data (the engine's WriteSciData / ReadSciData). Both SCIs of the MC9S12DP512
// drive that one model.
#pragma once

#include <cstdint>
#include <vector>

#include "cpu12/cpu12_register_maps.h"

inline constexpr std::uint32_t kSci0Vector = 0xFFD6;
inline constexpr std::uint32_t kSci1Vector = 0xFFD4;

// Baud registers: BDH keeps bits 4-0 (the rest are refused while unimplemented I/O halts);
// BDL sets SBR x 16 E cycles per bit from both bytes.
std::uint32_t WriteSc0Bdh(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSci1Bdh(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSciBdl(std::uint32_t address, std::uint8_t value);
// Control register 1: only 0 is modelled.
std::uint32_t WriteSc0Cr1(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSci1Cr1(std::uint32_t address, std::uint8_t value);
// Control register 2: TIE, RIE, TE and RE; TCIE, ILIE, RWU and SBK are not modelled.
std::uint32_t WriteSc0Cr2(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSci1Cr2(std::uint32_t address, std::uint8_t value);
// Status registers: the flags clear through the data-register read sequences only.
std::uint32_t RefuseSc0Sr1Write(std::uint32_t address, std::uint8_t value);
std::uint32_t RefuseSci1Sr1Write(std::uint32_t address, std::uint8_t value);
std::uint32_t RefuseSc0Sr2Write(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSci0Sr2(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteSci1Sr2(std::uint32_t address, std::uint8_t value);
// Data register high byte: 9-bit frames are not modelled.
std::uint32_t WriteSciDrh(std::uint32_t address, std::uint8_t value);

// Port S: output pins take the written value, except those an enabled SCI drives.
std::uint32_t WritePortS(std::uint32_t address, std::uint8_t value);     // HC12, $00D6
std::uint32_t WritePtsC32(std::uint32_t address, std::uint8_t value);    // MC9S12C32, PS3-PS0
std::uint32_t WritePtsDp512(std::uint32_t address, std::uint8_t value);  // MC9S12DP512
std::uint32_t WriteDdrs(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteDdrsC32(std::uint32_t address, std::uint8_t value);
std::uint32_t WriteDdrsDp512(std::uint32_t address, std::uint8_t value);

// The SCI and port S entries of a derivative's register map (812, 912, 512, 612, 712).
void AppendCpu12SciMap(RegisterMapId id, std::vector<Cpu12RegisterMapEntry>& map);

// The real-time interrupt and clock flag registers of the CPU12 derivatives: RTICTL and RTIFLG
// on the HC12 parts, RTICTL, CRGFLG and CRGINT of the clock generator on the 9S12 parts. The
// vector is $FFF0 on all five.
#pragma once

#include <cstdint>

// HC12 RTICTL $0014: rate RTR2-RTR0, enable RTIE.
std::uint32_t WriteRtiControl(std::uint32_t address, std::uint8_t value);
// HC12 RTIFLG $0015: writing 1 to RTIF clears it and the request.
std::uint32_t WriteRtiflg(std::uint32_t address, std::uint8_t value);
// 9S12 RTICTL $003B: prescaler code RTR6-RTR4 and modulus RTR3-RTR0.
std::uint32_t WriteRtiControlS12(std::uint32_t address, std::uint8_t value);
// 9S12 CRGFLG $0037: RTIF and PORF clear by writing 1; LOCK and TRACK always read 1.
std::uint32_t WriteCrgflg(std::uint32_t address, std::uint8_t value);
// 9S12 CRGINT $0038: RTIE; LOCKIE and SCMIE are not modelled.
std::uint32_t WriteCrgint(std::uint32_t address, std::uint8_t value);

// Bus cycles between RTI events for a register value; 0 when the value disables the RTI.
std::uint32_t RtiPeriodHc12(std::uint8_t rtictl);
std::uint32_t RtiPeriodS12(std::uint8_t rtictl);

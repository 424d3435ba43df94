// The engine's A/D converter. The setters here are those the CPU resets and the derivative
// selection need; conversions and the analog sources come with the A/D model.
#pragma once

#include <cstdint>

// 8 or 10 bits per result.
void SetAtdResolution(std::uint32_t bits);
std::uint32_t GetAtdResolution();
// Conversions per sequence.
void SetAtdSequenceLength(std::uint32_t length);
std::uint32_t GetAtdSequenceLength();
// 9S12 result format: right justified (DJM) and signed (DSGN), each non-zero = on.
void SetAtdResultFormat(std::uint32_t rightJustified, std::uint32_t signedResult);
std::uint32_t GetAtdRightJustified();
std::uint32_t GetAtdSignedResult();

// Chooses the result registers of the selected derivative's converter (none on the 6805: all
// 0, which lies in every register block).
void SelectAtdResultRegisters();
std::uint32_t GetAtdResultRegister(std::uint32_t conversion);

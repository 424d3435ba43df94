// The engine's A/D converter and the analog signal source.
//
// AtdInputs holds one value per channel, 0 to 1023 for 0 to 5000 mV, written by the analog
// source, the plant and the device windows. A family's control-register handler starts a
// sequence; the converter then converts one channel every few cycles into the chip's result
// registers and sets its flags, stepped by TickDevices. The source steps through a 400-point
// waveform table once per period, with an optional 40-step ripple on top, and also drives its
// pin's digital level (high from 328 up).
#pragma once

#include <array>
#include <cstdint>

#include "engine/atd_state.h"

// The digital reading of an analog level: high from here up.
inline constexpr std::uint32_t kAtdDigitalHighLevel = 328;

// --- Inputs.
// All sixteen to 0, then channel 12 to 1020 and channel 14 to 512; no conversion running.
void ResetAtd();
void SetAtdInput(std::uint32_t channel, std::uint32_t value);
std::uint32_t GetAtdInput(std::uint32_t channel);
// The channel whose single bit is set in mask (1 -> 0, ..., 128 -> 7); any other mask, 0.
std::uint32_t GetAtdInputByMask(std::uint8_t mask);

// --- Converter settings.
// 8 or 10 bits per result.
void SetAtdResolution(std::uint32_t bits);
std::uint32_t GetAtdResolution();
// Conversions per sequence, 1 to 8; 0 (and anything above 8) means 8.
void SetAtdSequenceLength(std::uint32_t length);
std::uint32_t GetAtdSequenceLength();
// 9S12 result format: right justified (DJM) and signed (DSGN), each non-zero = on.
void SetAtdResultFormat(std::uint32_t rightJustified, std::uint32_t signedResult);
std::uint32_t GetAtdRightJustified();
std::uint32_t GetAtdSignedResult();

// Chooses the result registers of the selected derivative's converter (none on the 6805: all
// 0, which lies in every register block). Every derivative selection runs it, and a running
// sequence stops there, so that results never land in another chip's registers.
void SelectAtdResultRegisters();
std::uint32_t GetAtdResultRegister(std::uint32_t conversion);

// --- Conversions.
// Starts a sequence with the control value C of the family's start register (channel bits
// 3-0, MULT bit 4, HC12 S8CM bit 6); a running one starts again from conversion 0.
void AtdStartConversion(std::uint8_t control);
bool IsAtdConversionActive();
void AtdConversionTick();
// The 16-bit 9S12 result word of an input value in the current format.
std::uint32_t AtdResultWord(std::uint32_t value);

// --- Analog source.
void AnalogSourceSetup(std::uint32_t active, std::uint32_t shape, std::uint32_t maxMillivolts,
                       std::uint32_t minMillivolts, std::uint32_t periodMicroseconds,
                       std::uint32_t noiseMillivolts, std::uint32_t noisePeriodMicroseconds,
                       std::uint32_t port, std::uint8_t pinMask);
// Cycles per waveform and ripple step from the current cycle time (a PLL change calls it).
void UpdateAnalogSourceTiming();
std::uint32_t GetAnalogSourceLevel();
void SetSlidePotValue(std::uint32_t value);
std::uint32_t GetSlidePotValue();
bool IsAnalogSourceActive();
bool IsAnalogNoiseActive();
void AnalogSourceTick();
void NoiseTick();
// The source's part of ResetSimulation: waveform and ripple from index 0, no ripple added, the
// next steps one step time after cycle 0.
void AnalogSourceReset();

// --- Tables: a shape's 400 points, 0 .. 1023 each (null for the slide pot and unknown shapes),
// and the 40-point ripple, -511 .. 511. Horn, EKG and Pressure are smooth curves through their
// drawn landmarks.
inline constexpr std::size_t kWavePoints = 400;
inline constexpr std::size_t kRipplePoints = 40;
using WaveTable = std::array<std::uint16_t, kWavePoints>;
using RippleTable = std::array<std::int16_t, kRipplePoints>;
const WaveTable* AnalogWaveTable(std::uint32_t shape);
const RippleTable& AnalogRippleTable();
// The level of a table value T between the source's min and max millivolts (may invert).
std::uint32_t AnalogLevel(std::uint32_t minMillivolts, std::uint32_t maxMillivolts,
                          std::uint32_t tableValue, std::int32_t offset);

// The timer model shared by every CPU family: eight output-compare and eight input-capture
// channels, the overflow interrupt's enable and acknowledge, and the periodic (real-time)
// interrupt.
//
// A family's register handlers describe each channel by register addresses and bit masks; the
// model then compares, sets flags, drives pins and raises requests by raw accesses to those
// registers. Channel numbers are 0 to 7; other numbers are ignored.
#pragma once

#include <cstdint>

#include "engine/timer_channels_state.h"

// --- Output compares ---------------------------------------------------------------------------

// The 16-bit value the channel compares with the counter; the compare-register write handlers
// call it with the register's two bytes after the write.
void SetOutputCompareValue(std::uint32_t value, std::uint32_t channel);
std::uint32_t GetOutputCompareValue(std::uint32_t channel);

// Stores the channel's description; when enabled also the shared counter, port and direction
// register addresses; when disabled withdraws the channel's request.
void SetupOutputCompare(std::uint32_t enabled, std::uint32_t channel, std::uint32_t counterRegister,
                        std::uint32_t compareRegister, std::uint32_t controlRegister,
                        std::uint8_t omMask, std::uint8_t olMask, std::uint32_t flagRegister,
                        std::uint8_t flagMask, std::uint32_t enableRegister,
                        std::uint8_t enableMask, std::uint32_t port, std::uint8_t pinMask,
                        std::uint32_t hasDirection, std::uint32_t directionRegister,
                        std::uint8_t directionMask, std::uint32_t vector);

// Withdraws the channel's request when bits holds its flag bit; always recomputes the summary.
void ClearOcRequest(std::uint8_t bits, std::uint32_t channel);

// The compare of every enabled channel, 0 to 7; run after each count of the counter.
void ScanOutputCompares();
void OutputCompareStep(std::uint32_t channel);
bool IsAnyOutputCompareEnabled();

// --- Input captures (the capture itself is InputPinChanged's) ---------------------------------

void SetupInputCapture(std::uint32_t enabled, std::uint32_t channel, std::uint32_t counterRegister,
                       std::uint32_t captureRegister, std::uint32_t edgeRegister,
                       std::uint8_t edgeBMask, std::uint8_t edgeAMask, std::uint32_t flagRegister,
                       std::uint8_t flagMask, std::uint32_t enableRegister, std::uint8_t enableMask,
                       std::uint32_t port, std::uint8_t pinMask, std::uint32_t vector);
void ClearIcRequest(std::uint8_t bits, std::uint32_t channel);
bool IsAnyInputCaptureEnabled();

// --- Overflow -----------------------------------------------------------------------------------

void SetTimerOverflowEnabled(std::uint32_t on);
// Withdraws the overflow request when bit 7 of bits is set.
void ClearTimerOverflowRequest(std::uint8_t bits);

// --- Real-time interrupt ----------------------------------------------------------------------

// period: bus cycles at the derivative's own clock (BaseCycleTime); the period in cycles of the
// current clock is derived from it. When enabled, the first event comes one period from now.
void SetupRti(std::uint32_t enabled, std::uint32_t period, std::uint32_t enableRegister,
              std::uint8_t enableMask, std::uint32_t flagRegister, std::uint8_t flagMask,
              std::uint32_t vector);
void ClearRtiRequest(std::uint8_t bits);
// The periodic event; TickDevices calls it every cycle while the RTI is enabled.
void RtiTick();
bool IsRtiEnabled();
// Cycles between events at the current cycle time, and the absolute cycle of the next one.
std::uint32_t GetRtiPeriodCycles();
std::uint32_t GetRtiNextEventCycle();
// Derives the period again from the base period for the current cycle time; called at every
// change of the cycle time. The event already scheduled keeps its cycle.
void UpdateRtiTiming();

// --- Whole model --------------------------------------------------------------------------------

// Every compare value 0, all sixteen channels, the RTI and the overflow interrupt disabled with
// their requests withdrawn. The simulation reset and every derivative selection run it, so that
// no channel keeps the register addresses of another chip.
void ResetTimerModel();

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

// How a family wires an output-compare channel to its chip: register addresses and bit masks
// (written with designated initializers; what is left out is 0).
struct OutputCompareWiring {
  std::uint32_t counterRegister = 0;  // the free-running counter's high byte (all channels)
  std::uint32_t compareRegister = 0;
  std::uint32_t controlRegister = 0;  // holds the OM and OL bits
  std::uint8_t omMask = 0;
  std::uint8_t olMask = 0;
  std::uint32_t flagRegister = 0;
  std::uint8_t flagMask = 0;
  std::uint32_t enableRegister = 0;  // the interrupt enable
  std::uint8_t enableMask = 0;
  std::uint32_t port = 0;  // the port of the output pins (all channels)
  std::uint8_t pinMask = 0;
  std::uint32_t hasDirection = 0;       // 0: directionMask itself is the direction
  std::uint32_t directionRegister = 0;  // (all channels)
  std::uint8_t directionMask = 0;
  std::uint32_t vector = 0;
};

// Stores the channel's wiring; when enabled also the counter, port and direction register
// addresses that all channels share; when disabled withdraws the channel's request (a disabled
// channel needs no wiring).
void SetupOutputCompare(std::uint32_t enabled, std::uint32_t channel,
                        const OutputCompareWiring& wiring = {});

// Withdraws the channel's request when bits holds its flag bit; always recomputes the summary.
void ClearOcRequest(std::uint8_t bits, std::uint32_t channel);

// The compare of every enabled channel, 0 to 7; run after each count of the counter.
void ScanOutputCompares();
void OutputCompareStep(std::uint32_t channel);
bool IsAnyOutputCompareEnabled();

// --- Input captures (the capture itself is InputPinChanged's) ---------------------------------

// How a family wires an input-capture channel to its chip, as OutputCompareWiring does.
struct InputCaptureWiring {
  std::uint32_t counterRegister = 0;  // (all channels)
  std::uint32_t captureRegister = 0;  // high byte; the low byte follows
  std::uint32_t edgeRegister = 0;
  std::uint8_t edgeBMask = 0;  // falling edges
  std::uint8_t edgeAMask = 0;  // rising edges
  std::uint32_t flagRegister = 0;
  std::uint8_t flagMask = 0;
  std::uint32_t enableRegister = 0;
  std::uint8_t enableMask = 0;
  std::uint32_t port = 0;  // (all channels)
  std::uint8_t pinMask = 0;
  std::uint32_t vector = 0;
};

// Stores the channel's wiring; when enabled also the counter and port that all channels share;
// when disabled withdraws the channel's request.
void SetupInputCapture(std::uint32_t enabled, std::uint32_t channel,
                       const InputCaptureWiring& wiring = {});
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

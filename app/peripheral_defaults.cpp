/*
 * Puts the peripheral models into their default state through the engine's setters. Two entry
 * points share the helpers for the serial line, the analog source and the timer channels; the
 * start-up one also sets the terminal mode, converter format, plant, timer overflow, IRQ request
 * and pattern generator.
 */
#include "app/peripheral_defaults.h"

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/pin_interrupts.h"
#include "engine/plant.h"
#include "engine/sci.h"
#include "engine/timer_channels.h"

namespace {

void ApplySerialLineDefaults() {
  SetSciBitCycles(64);
  SetTerminalBaud(0);
  SetTerminalRxD(0, 0, 0);
  SetTerminalTxD(0, 0, 0);
  SetSciReceiverControl(0, 0, 0);
  SetSciTransmitterControl(0, 0, 0);
}

void ApplyAnalogSourceDefaults() {
  ResetAtd();
  // Off: triangle, 0..5000 mV, 1000 us, no noise, pin mask 1.
  AnalogSourceSetup(0, 1, 5000, 0, 1000, 0, 1000, 0, 1);
}

void ApplyTimerChannelDefaults() {
  // Channels 0 to 7 each have both their output compare and input capture set to 0.
  for (std::uint32_t channel = 0; channel < 8; ++channel) {
    SetupOutputCompare(0, channel);
    SetupInputCapture(0, channel);
  }
}

}  // namespace

void ApplyDocumentPeripheralDefaults() {
  ApplySerialLineDefaults();
  ApplyAnalogSourceDefaults();
  ApplyTimerChannelDefaults();
}

void ApplyPeripheralDefaults() {
  ApplySerialLineDefaults();
  // The document's version leaves out this call.
  SetTerminalMode(0);
  ApplyAnalogSourceDefaults();
  SetAtdResolution(8);
  SetAtdResultFormat(0, 0);
  SetAtdSequenceLength(4);
  // Off: 1000 us sample period, power and speed 0.0 to 5.0, 8 D/A bits, no coefficients.
  PlantSetup(0, 1000, 0.0, 0.0, 5.0, 5.0, 8, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1);
  ApplyTimerChannelDefaults();
  SetTimerOverflowEnabled(0);
  ClearIrqRequest();
  // The last argument is the character '0', not the number.
  PatternSetup(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0');
}

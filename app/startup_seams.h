// Start-up calls into engine services that are not in the build yet. Each function is the one
// place that will call them.
#pragma once

// The peripheral defaults of start-up, in order: SetSciBitCycles(64), SetTerminalBaud(0),
// SetTerminalRxD(0, 0, 0), SetTerminalTxD(0, 0, 0), SetSciReceiverControl(0, 0, 0),
// SetSciTransmitterControl(0, 0, 0), SetTerminalMode(0), ResetAtd(), AnalogSourceSetup (off),
// SetAtdResolution(8), SetAtdResultFormat(0, 0), SetAtdSequenceLength(4), PlantSetup (off),
// SetupOutputCompare / SetupInputCapture disabled for channels 0..7,
// SetTimerOverflowEnabled(0), ClearIrqRequest(), PatternSetup (both outputs off, idle '0').
// SetTimerPrescaler(0) and SetColoringPass(0), which exist, follow it in the start-up itself.
void ApplyPeripheralDefaults();

// Empties the plot and oscilloscope slots of the document registry: UnregisterPlotDoc(null)
// and UnregisterScopeDoc(null).
void UnregisterPlotDocs();
void UnregisterScopeDocs();

#include "app/startup_seams.h"

// The SCI, A/D, plant, timer-channel, IRQ and pattern services and the plot and oscilloscope
// slots are not in the build yet; their state starts at its defaults, so these do nothing.
void ApplyPeripheralDefaults() {}
void UnregisterPlotDocs() {}
void UnregisterScopeDocs() {}

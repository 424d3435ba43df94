// The peripheral models' state at start-up: terminal and SCI, A/D and analog source, plant,
// timer channels, IRQ and the pattern generator, each reset in start-up order.
#pragma once

void ApplyPeripheralDefaults();
// A new microcomputer document's share of them, in the same order: the serial line, the A/D and
// analog source, and the timer channels.
void ApplyDocumentPeripheralDefaults();

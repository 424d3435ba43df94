// The peripheral models' state at start-up: terminal and SCI, A/D and analog source, plant,
// timer channels, IRQ and the pattern generator, each reset in start-up order.
#pragma once

void ApplyPeripheralDefaults();

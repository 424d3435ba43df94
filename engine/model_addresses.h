// The engine models' part of a derivative selection.
#pragma once

// Every register address an engine model holds is chosen again for the selected derivative:
// the timer channels and the real-time interrupt forget the previous chip's registers (the new
// chip's handlers describe them again when the program writes them), the SCI and the A/D
// converter take the new chip's registers, the plant, the analog source's pin and the pattern
// outputs let go of the previous chip's pins. Every derivative set-up calls it right after
// SetMicrocomputer, so that switching families never addresses another chip's register block.
void UpdateModelRegisterAddresses();

// The analog source's digital pin and the bit-pattern outputs stop driving their pins.
void ForgetPinDrivingModelPins();

// The closed-loop plant: a DC motor with a tachometer for control exercises. The program drives
// the motor power through an output port and a D/A converter of 1 to 8 bits; once per sample
// period the speed follows s(n) = a p(n) + b p(n-1) + c p(n-2) + d s(n-1) + e s(n-2), held
// inside the speed range, and goes to an A/D input (0 to 1023 over the range) and to a digital
// tachometer pin (high from 328 up).
#pragma once

#include <cstdint>

#include "engine/plant_state.h"

// Why PlantSetup refuses a set-up.
inline constexpr const char* kPlantSpeedRangeMessage =
    "The maximum speed of the DC motor must be greater than its minimum speed.";

// Configures the plant and clears its history; 1 when accepted. A set-up whose speed range is
// empty (maximum not above minimum, or not a number) is refused (0) and changes nothing; its
// reason is kPlantSpeedRangeMessage. The minimum speed comes before the maximum power.
std::uint32_t PlantSetup(std::uint32_t active, std::uint32_t samplePeriodMicroseconds, double minP,
                         double minS, double maxP, double maxS, std::uint32_t dacBits, double a,
                         double b, double c, double d, double e, std::uint32_t actuatorPort,
                         std::uint32_t tachometerPort, std::uint8_t tachometerPinMask);
// The sample period in cycles of the current clock (at least 1) and the next sample from now.
void UpdatePlantTiming();
// Per-cycle step; TickDevices runs it while the plant is active.
void PlantTick();
bool IsPlantActive();
std::uint32_t GetPlantDacBits();
// The motor power the actuator port gives now, for display: reading it changes nothing, so the
// simulation does not depend on whether a view or a scope looks. minP while the plant is off.
double GetPlantInput();
// s(n).
double GetPlantOutput();
// The reset's part: history cleared, next sample one period after the counter's restart.
void PlantReset();
// A derivative change: the plant's ports belong to the previous chip, so the plant stops and
// forgets them until the I/O-device document sets it up again for the new one.
void UpdatePlantRegisterAddresses();

// State of the engine's plant area; part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>

// The DC motor with tachometer: s(n) = a p(n) + b p(n-1) + c p(n-2) + d s(n-1) + e s(n-2),
// sampled every samplePeriodMicroseconds; p comes from the actuator port through a D/A
// converter, s goes to an A/D input and a digital tachometer pin.
struct PlantState {
  std::uint32_t active = 0;
  std::uint32_t samplePeriodMicroseconds = 0;
  std::uint32_t sampleCycles = 1;  // never 0
  std::uint32_t nextSampleCycle = 0;
  std::uint32_t dacBits = 8;  // 1 to 7 used as they are; any other value counts as 8
  double minP = 0.0;
  double maxP = 0.0;
  double minS = 0.0;
  double maxS = 1.0;
  double dacScale = 0.0;  // (maxP - minP) / (2^bits - 1)
  double adcScale = 0.0;  // 1023 / (maxS - minS)
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0;
  double p0 = 0.0, p1 = 0.0, p2 = 0.0;  // p(n), p(n-1), p(n-2)
  double s0 = 0.0, s1 = 0.0, s2 = 0.0;  // s(n), s(n-1), s(n-2)
  std::uint32_t actuatorPort = 0;
  std::uint32_t tachometerPort = 0;
  std::uint8_t tachometerPinMask = 0;
  std::uint32_t channel = 0;  // AtdInputs index
};

// State of the engine's atd area; part of EngineState (engine/engine_state.h).
//
// The analog input values of the sixteen A/D channels, the one converter model shared by the
// 6808, 6811 and CPU12 families, and the analog signal source that drives one A/D pin.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::size_t kAtdChannels = 16;
inline constexpr std::size_t kAtdResultRegisters = 8;
inline constexpr std::uint32_t kAtdFullScale = 1023;  // stands for 5000 mV

// Shapes of the analog source.
enum AnalogShapes : std::uint32_t {
  kShapeHorn = 0,
  kShapeTriangle = 1,
  kShapeSine = 2,
  kShapeEkg = 3,
  kShapePressure = 4,
  kShapeSlidePot = 5,
};

struct AnalogSource {
  std::uint32_t active = 0;
  std::uint32_t shape = kShapeTriangle;
  std::uint32_t maxMillivolts = 5000;  // level of table value 1023
  std::uint32_t minMillivolts = 0;     // level of table value 0
  std::uint32_t periodMicroseconds = 1000;
  std::uint32_t noiseMillivolts = 0;  // 0 = no ripple
  std::uint32_t noisePeriodMicroseconds = 1000;
  std::uint32_t port = 0;  // the A/D pin's port register and bit, for its digital level
  std::uint8_t pinMask = 1;
  std::uint32_t channel = 0;
  std::uint32_t waveIndex = 0;  // 0 .. 399
  std::uint32_t stepCycles = 0;
  std::uint32_t nextStepCycle = 0;
  std::uint32_t noiseActive = 0;
  std::uint32_t noiseIndex = 0;  // 0 .. 39
  std::uint32_t noiseStepCycles = 0;
  std::uint32_t nextNoiseCycle = 0;
  std::int32_t noiseOffset = 0;  // the ripple value now added to the channel
};

struct AtdState {
  std::array<std::uint32_t, kAtdChannels> inputs{};  // 0 .. 1023 each

  // Converter settings.
  std::uint32_t resultBits = 8;
  std::uint32_t sequenceLength = 4;
  std::uint32_t rightJustified = 0;  // 9S12 DJM
  std::uint32_t signedResult = 0;    // 9S12 DSGN
  // Result register of conversion i (9S12: the high byte; the low byte follows).
  std::array<std::uint32_t, kAtdResultRegisters> resultRegisters{};

  // The sequence under way.
  std::uint32_t conversionActive = 0;
  std::uint32_t nextConversionCycle = 0;
  std::uint32_t startChannel = 0;
  std::uint32_t sequenceIndex = 0;
  std::uint32_t multiChannel = 0;

  AnalogSource source;
  std::uint32_t slidePotValue = 512;
};

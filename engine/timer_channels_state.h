// State of the engine's timer channels area; part of EngineState (engine/engine_state.h).
//
// The model knows no chip: a family's register handlers describe each channel by the simulated
// addresses of its registers and the masks of its bits, and the model reads and writes those
// registers raw. The request flags and vectors of these sources live with the interrupt system
// (engine/interrupts_state.h), where the step looks for them.
#pragma once

#include <array>
#include <cstdint>

struct OutputCompareChannel {
  std::uint32_t enabled = 0;
  std::uint32_t compareValue = 0;  // 16-bit value compared with the timer counter
  std::uint32_t compareRegister = 0;
  std::uint32_t controlRegister = 0;  // holds the OM and OL bits
  std::uint8_t omMask = 0;
  std::uint8_t olMask = 0;
  std::uint32_t flagRegister = 0;
  std::uint8_t flagMask = 0;
  std::uint32_t enableRegister = 0;
  std::uint8_t enableMask = 0;
  std::uint8_t pinMask = 0;
  std::uint32_t hasDirection = 0;  // 0: directionMask itself is the direction
  std::uint8_t directionMask = 0;
};

struct InputCaptureChannel {
  std::uint32_t enabled = 0;
  std::uint32_t captureRegister = 0;  // high byte; the low byte follows
  std::uint32_t edgeRegister = 0;
  std::uint8_t edgeBMask = 0;  // falling edges
  std::uint8_t edgeAMask = 0;  // rising edges
  std::uint32_t flagRegister = 0;
  std::uint8_t flagMask = 0;
  std::uint32_t enableRegister = 0;
  std::uint8_t enableMask = 0;
  std::uint8_t pinMask = 0;
};

struct RealTimeInterrupt {
  std::uint32_t enabled = 0;
  // The period as the chip's registers give it, in cycles of the derivative's own clock
  // (BaseCycleTime); periodCycles is derived from it for the current cycle time, so that a
  // clock change rescales it exactly once and never accumulates rounding.
  std::uint32_t basePeriodCycles = 0;
  std::uint32_t periodCycles = 0;
  std::uint32_t nextEventCycle = 0;  // an absolute CycleCounter value
  std::uint32_t enableRegister = 0;
  std::uint8_t enableMask = 0;
  std::uint32_t flagRegister = 0;
  std::uint8_t flagMask = 0;
};

inline constexpr std::size_t kTimerChannelCount = 8;

struct TimerChannelsState {
  std::array<OutputCompareChannel, kTimerChannelCount> outputCompare{};
  // Shared by the output compares; overwritten by every set-up that enables a channel.
  std::uint32_t ocCounterRegister = 0;
  std::uint32_t ocPort = 0;
  std::uint32_t ocDirectionRegister = 0;
  std::uint32_t anyOutputCompareEnabled = 0;

  std::array<InputCaptureChannel, kTimerChannelCount> inputCapture{};
  // Shared by the input captures; overwritten by every set-up that enables a channel.
  std::uint32_t icCounterRegister = 0;
  std::uint32_t icPort = 0;
  std::uint32_t anyInputCaptureEnabled = 0;

  RealTimeInterrupt rti;
};
